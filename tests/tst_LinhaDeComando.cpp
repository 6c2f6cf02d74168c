#include "ComandosSql.h"
#include "LojaDeTeste.h"
#include "ServidorDeTeste.h"
#include "Textos.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace sdt = servidor_de_teste;

namespace {

struct Resultado
{
    int status = -1;
    QStringList saida;
    QStringList erros;
};

QStringList Linhas(const QByteArray &bytes)
{
    QStringList linhas = QString::fromUtf8(bytes).split(u'\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

// The program itself, as a script would run it: no display, no windowing platform.
Resultado Rodar(const QStringList &argumentos)
{
    QProcess programa;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char *nome : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        ambiente.remove(QString::fromLatin1(nome));
    programa.setProcessEnvironment(ambiente);
    programa.start(QStringLiteral(ZOZURO_PROGRAMA), argumentos);
    if (!programa.waitForFinished(60000))
        return {};
    return {programa.exitStatus() == QProcess::NormalExit ? programa.exitCode() : -1,
            Linhas(programa.readAllStandardOutput()), Linhas(programa.readAllStandardError())};
}

QString Momento(const QDateTime &momento, bool comAs)
{
    return FormatarMomento(momento, Separadores::DoLocal(QLocale::system()), comAs);
}

} // namespace

class tst_LinhaDeComando : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ativarComEsemAte_data();
    void ativarComEsemAte();
    void desativarPedeConfirmacao();
    void situacaoDeCadaEstado_data();
    void situacaoDeCadaEstado();
    void semConfiguracaoAvisa_data();
    void semConfiguracaoAvisa();
    void senhaErradaFalhaSemMostrarASenha();
    void errosDeUso_data();
    void errosDeUso();

private:
    std::unique_ptr<LojaDeTeste> m_loja;
};

void tst_LinhaDeComando::initTestCase()
{
    QVERIFY2(!sdt::SenhaSysdba().isEmpty(), "senha do SYSDBA do servidor local não encontrada");
}

void tst_LinhaDeComando::ativarComEsemAte_data()
{
    QTest::addColumn<QStringList>("ate");
    QTest::addColumn<QDateTime>("fim");
    const QDateTime escolhido(QDate::currentDate().addDays(9), QTime(18, 30));
    QTest::newRow("com --ate") << QStringList {QStringLiteral("--ate"), escolhido.toString(QStringLiteral("dd/MM/yyyy HH:mm"))}
                               << escolhido;
    QTest::newRow("sem --ate") << QStringList() << QDateTime(QDate::currentDate().addDays(4), QTime(10, 0));
}

void tst_LinhaDeComando::ativarComEsemAte()
{
    QFETCH(QStringList, ate);
    QFETCH(QDateTime, fim);
    LojaDeTeste loja(QStringLiteral("linha-ativar"), sdt::DdlDaLoja(4, 1));
    QVERIFY(loja.Valida());
    const Resultado r = Rodar(QStringList {QStringLiteral("--ativar")} + ate + QStringList {loja.Locais().primeiroArgumento});
    QCOMPARE(r.erros, QStringList());
    QCOMPARE(r.status, 0);
    const QStringList esperado = QStringList {kStatusLendoConfiguracao}
                                 + TextoDetalheConfiguracao(loja.Ini(), QStringLiteral("localhost"), loja.Banco()).split(kCrLf)
                                 + QStringList {kStatusConectando, kStatusAtivando,
                                                TextoGravandoFim(fim, Separadores::DoLocal(QLocale::system())),
                                                kStatusDesconectando, TextoContagem(4, 1),
                                                QStringLiteral("Contingência ATIVADA até ") + Momento(fim, true)}
                                 + TextoSucesso(false).split(kCrLf);
    QCOMPARE(r.saida, esperado);
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")), QStringList {"4"});
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT fimcontigencianfce FROM PADRAO")),
             QStringList {fim.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz0"))});
}

void tst_LinhaDeComando::desativarPedeConfirmacao()
{
    LojaDeTeste loja(QStringLiteral("linha-desativar"),
                     sdt::DdlDaLoja(3, 1) + QStringLiteral("UPDATE msaut SET emitircontigencia = 'Y';\n"
                                                          "UPDATE PADRAO SET fimcontigencianfce = '2030-01-01 10:00';\n"));
    QVERIFY(loja.Valida());
    const QString alvo = loja.Ini(); // the settings file itself, this time

    const Resultado semSim = Rodar({QStringLiteral("--desativar"), alvo});
    QCOMPARE(semSim.status, 3);
    QCOMPARE(semSim.saida, QStringList());
    QVERIFY2(semSim.erros.last().contains(QStringLiteral("--sim")), qPrintable(semSim.erros.join(u'\n')));
    QCOMPARE(semSim.erros.first(), kPerguntaDesativar);
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")), QStringList {"3"});

    const Resultado comSim = Rodar({QStringLiteral("--desativar"), QStringLiteral("--sim"), alvo});
    QCOMPARE(comSim.erros, QStringList());
    QCOMPARE(comSim.status, 0);
    QCOMPARE(comSim.saida.mid(comSim.saida.indexOf(kStatusDesativando)),
             QStringList({kStatusDesativando, kStatusLimpandoFim, kStatusDesconectando, TextoContagem(3, 1), kStatusDesativado})
                 + TextoSucesso(true).split(kCrLf));
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'N'")), QStringList {"3"});
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM PADRAO WHERE fimcontigencianfce IS NULL")), QStringList {"1"});
}

void tst_LinhaDeComando::situacaoDeCadaEstado_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("linha");
    const QDateTime futuro(QDate::currentDate().addDays(4), QTime(10, 0));
    const QDateTime passado(QDate::currentDate().addDays(-1), QTime(10, 0));
    const auto fim = [](const QDateTime &m) {
        return QStringLiteral("UPDATE PADRAO SET fimcontigencianfce = '%1';\n").arg(m.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    };
    QTest::newRow("todos ativos") << QStringLiteral("UPDATE msaut SET emitircontigencia = 'Y';\n") + fim(futuro)
                                  << QStringLiteral("Contingência ATIVA em 4 de 4 caixas, até ") + Momento(futuro, true);
    QTest::newRow("todos desativados") << QString() << QStringLiteral("Contingência DESATIVADA em todos os 4 caixas");
    QTest::newRow("misto") << QStringLiteral("UPDATE msaut SET emitircontigencia = 'Y' WHERE caixa > 2;\n") + fim(futuro)
                           << QStringLiteral("Contingência ATIVA em 2 de 4 caixas, até ") + Momento(futuro, true);
    QTest::newRow("fim já passou") << QStringLiteral("UPDATE msaut SET emitircontigencia = 'Y';\n") + fim(passado)
                                   << QStringLiteral("Contingência ATIVA em 4 de 4 caixas, mas o fim da contingência (")
                                          + Momento(passado, true) + QStringLiteral(") já passou");
}

void tst_LinhaDeComando::situacaoDeCadaEstado()
{
    QFETCH(QString, sql);
    QFETCH(QString, linha);
    LojaDeTeste loja(QStringLiteral("linha-situacao"), sdt::DdlDaLoja(4, 1) + sql);
    QVERIFY(loja.Valida());
    const QStringList antes = loja.Consultar(QStringLiteral("SELECT caixa, emitircontigencia FROM msaut ORDER BY caixa"));
    const Resultado r = Rodar({QStringLiteral("--situacao"), loja.Locais().primeiroArgumento});
    QCOMPARE(r.erros, QStringList());
    QCOMPARE(r.status, 0);
    QCOMPARE(r.saida, QStringList {linha});
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT caixa, emitircontigencia FROM msaut ORDER BY caixa")), antes);
}

void tst_LinhaDeComando::semConfiguracaoAvisa_data()
{
    QTest::addColumn<QString>("modo");
    QTest::newRow("--ativar") << "--ativar";
    QTest::newRow("--desativar --sim") << "--desativar";
    QTest::newRow("--situacao") << "--situacao";
}

void tst_LinhaDeComando::semConfiguracaoAvisa()
{
    QFETCH(QString, modo);
    QTemporaryDir vazia;
    QStringList argumentos {modo, vazia.path()};
    if (modo == QStringLiteral("--desativar"))
        argumentos << QStringLiteral("--sim");
    const Resultado r = Rodar(argumentos);
    QCOMPARE(r.status, 2);
    QCOMPARE(r.erros.value(0), kStatusAtencao);
    QCOMPARE(r.erros.value(1), QStringLiteral("PASTA DO DROGAVIX NÃO ENCONTRADA!"));
}

void tst_LinhaDeComando::senhaErradaFalhaSemMostrarASenha()
{
    LojaDeTeste loja(QStringLiteral("linha-senha"), sdt::DdlDaLoja(2, 1));
    QVERIFY(loja.Valida());
    const QString senha = QStringLiteral("Errada-5e9f");
    loja.EscreverIni(QStringLiteral("localhost"), senha);
    for (const QString &modo : {QStringLiteral("--ativar"), QStringLiteral("--situacao")}) {
        const Resultado r = Rodar({modo, loja.Locais().primeiroArgumento});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.erros.value(0), kStatusFalha);
        QVERIFY(!(r.saida + r.erros).join(u'\n').contains(senha));
    }
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'N'")), QStringList {"2"});
}

void tst_LinhaDeComando::errosDeUso_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("primeira");
    const QDateTime passado(QDate::currentDate().addDays(-1), QTime(10, 0));
    QTest::newRow("opção desconhecida") << QStringList {"--ativar", "--ja"} << "Opção desconhecida: --ja";
    QTest::newRow("data malformada") << QStringList {"--ativar", "--ate", "amanhã"} << "Data/hora inválida em --ate: \"amanhã\" (use DD/MM/AAAA HH:MM).";
    QTest::newRow("fim no passado") << QStringList {"--ativar", "--ate", passado.toString(QStringLiteral("dd/MM/yyyy HH:mm"))}
                                    << kStatusAtencao;
}

void tst_LinhaDeComando::errosDeUso()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, primeira);
    QTemporaryDir vazia; // nothing would be found anyway: a usage error comes before the search
    const Resultado r = Rodar(argumentos << vazia.path());
    QCOMPARE(r.status, 3);
    QCOMPARE(r.saida, QStringList());
    QCOMPARE(r.erros.value(0), primeira);
    if (primeira == kStatusAtencao)
        QVERIFY(r.erros.value(1).startsWith(QStringLiteral("DATA/HORA INVÁLIDA!")));
    else
        QCOMPARE(r.erros.value(1), QStringLiteral("Uso:"));
}

QTEST_GUILESS_MAIN(tst_LinhaDeComando)
#include "tst_LinhaDeComando.moc"
