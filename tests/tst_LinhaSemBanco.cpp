#include "SaidaDoPrograma.h"
#include "Textos.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QtTest>

// The command line where no shop is reached: usage errors, help and version, an end moment already past.
// The program runs as a child process, as a script runs it; no server is needed.
class tst_LinhaSemBanco : public QObject
{
    Q_OBJECT

private slots:
    void errosDeUso_data();
    void errosDeUso();
    void fimNoPassadoNaoAltera();
    void ajudaEVersao_data();
    void ajudaEVersao();
};

namespace {

Resultado Rodar(const QStringList &argumentos)
{
    return RodarComoScript(QStringLiteral(ZOZURO_PROGRAMA), argumentos);
}

} // namespace

void tst_LinhaSemBanco::errosDeUso_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("erro"); // the one line on standard error
    const QString uso = QStringLiteral(" Para ver o uso: RedevUzerurovodivZozuroRAV --ajuda");
    const QString aspas = QStringLiteral("use --ate \"DD/MM/AAAA HH:MM\", com a data e a hora entre aspas");
    QTest::newRow("opção desconhecida") << QStringList {"--ativar", "--ja"} << "Opção desconhecida: --ja." + uso;
    QTest::newRow("maiúsculas") << QStringList {"--ATIVAR"} << "Opção desconhecida: --ATIVAR." + uso;
    QTest::newRow("data malformada") << QStringList {"--ativar", "--ate", "amanhã"}
                                     << "Data/hora inválida em --ate: \"amanhã\" (" + aspas + ")." + uso;
    QTest::newRow("data e hora sem aspas") << QStringList {"--ativar", "--ate", "19/12/2030", "10:00"}
                                           << "A hora de --ate veio separada da data (" + aspas + ")." + uso;
}

void tst_LinhaSemBanco::errosDeUso()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, erro);
    QTemporaryDir vazia; // nothing would be found anyway: a usage error comes before the search
    const Resultado r = Rodar(argumentos << vazia.path());
    QCOMPARE(r.status, 3);
    QCOMPARE(r.saida, QStringList());
    QCOMPARE(r.erros, QStringList {erro});
}

// The end moment is checked before anything is read: no shop is needed to see it refused.
void tst_LinhaSemBanco::fimNoPassadoNaoAltera()
{
    QTemporaryDir vazia;
    const QDateTime passado(QDate::currentDate().addDays(-1), QTime(10, 0));
    const Resultado r = Rodar({QStringLiteral("--ativar"), QStringLiteral("--ate"),
                               passado.toString(QStringLiteral("dd/MM/yyyy HH:mm")), vazia.path()});
    QCOMPARE(r.status, 3);
    QCOMPARE(r.saida, QStringList());
    QCOMPARE(r.erros.value(0), kStatusAtencao);
    QVERIFY(r.erros.value(1).startsWith(QStringLiteral("DATA/HORA INVÁLIDA!")));
    QCOMPARE(r.erros.last(), kNadaAlterado);
}

void tst_LinhaSemBanco::ajudaEVersao_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("primeira");
    for (const char *ajuda : {"--ajuda", "--help", "-h", "-?", "/?"})
        QTest::newRow(ajuda) << QStringList {QString::fromLatin1(ajuda)} << "Uso:";
#ifdef _WIN32
    QTest::newRow("o console sem opção") << QStringList() << "Uso:"; // the console twin has no window to open
#endif
    QTest::newRow("--versao") << QStringList {"--versao"} << "RedevUzerurovodivZozuroRAV 1.0.0.0";
}

void tst_LinhaSemBanco::ajudaEVersao()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, primeira);
    const Resultado r = Rodar(argumentos);
    QCOMPARE(r.status, 0);
    QCOMPARE(r.erros, QStringList());
    QCOMPARE(r.saida.value(0), primeira);
    // The usage is true for the executable that prints it.
    if (primeira == QStringLiteral("Uso:")) {
#ifdef _WIN32
        const QString semOpcao = QStringLiteral("Drogavix. Sem nenhuma opção, mostra este texto.");
#else
        const QString semOpcao = QStringLiteral("Drogavix. Sem nenhuma opção, o programa abre a janela.");
#endif
        QVERIFY2(r.saida.contains(semOpcao), qPrintable(r.saida.join(u'\n')));
    }
}

QTEST_GUILESS_MAIN(tst_LinhaSemBanco)
#include "tst_LinhaSemBanco.moc"
