/*
 * Drives RodarLojas and TrabalhoDasLojas over empty temporary folders, so every shop ends at once
 * with a configuration warning and no server is needed. Anotado records each begin and end through
 * the AcompanhamentoDasLojas callbacks and tracks how many shops run at once. The test checks the
 * order of events, the parallel limit, and which indices are returned unbegun once the
 * interruption check turns true. It also checks that a job with no shops signals its end once, and
 * only after Iniciar has returned.
 */
#include "ExecucaoDasLojas.h"

#include <QtTest>

// The run of several shops as one job: in order, at most N at a time, none begun once interrupted, and
// one end. No server: every shop's folder holds no settings, so each ends at once with a warning.
class tst_ExecucaoDasLojas : public QObject
{
    Q_OBJECT

private slots:
    void distribuiAsLojas_data();
    void distribuiAsLojas();
    void semLojasTerminaDepoisDeIniciar();
};

namespace {

// What the run told, in order: "+n" a shop begun, "=n" a shop ended.
class Anotado : public AcompanhamentoDasLojas
{
public:
    QStringList eventos;
    // Counts shops begun but not yet ended, with the highest value that count reached; the peak
    // must never pass the parallel limit.
    int emCurso = 0;
    int maisEmCurso = 0;
    int comecadas = 0;

    void Comecou(int loja) override
    {
        eventos << QStringLiteral("+%1").arg(loja);
        ++comecadas;
        maisEmCurso = std::max(maisEmCurso, ++emCurso);
    }
    void Concluiu(int loja, const Desfecho &desfecho) override
    {
        eventos << QStringLiteral("=%1").arg(loja);
        --emCurso;
        // Every folder is empty, so each shop must end with the configuration-warning outcome; any
        // other outcome means a shop got further.
        QCOMPARE(desfecho.tipo, Desfecho::Tipo::AvisoDeConfiguracao);
    }
    void Repetiu(int loja, int) override { eventos << QStringLiteral("r%1").arg(loja); }
};

} // namespace

void tst_ExecucaoDasLojas::distribuiAsLojas_data()
{
    QTest::addColumn<int>("lojas");
    QTest::addColumn<int>("paralelo");
    QTest::addColumn<int>("interromperApos"); // interrupted once this many began; -1 never
    QTest::addColumn<int>("comecadas");
    QTest::addColumn<QList<int>>("naoIniciadas");
    QTest::newRow("uma de cada vez") << 3 << 1 << -1 << 3 << QList<int> {};
    QTest::newRow("duas de cada vez") << 5 << 2 << -1 << 5 << QList<int> {};
    QTest::newRow("mais vagas que lojas") << 2 << 8 << -1 << 2 << QList<int> {};
    QTest::newRow("interrompida, uma de cada vez") << 4 << 1 << 1 << 1 << QList<int> {1, 2, 3};
    // Shops 0 and 1 begin, the check then sees two begun and stops the run, so indices 2, 3 and 4
    // come back unbegun.
    QTest::newRow("interrompida, duas de cada vez") << 5 << 2 << 2 << 2 << QList<int> {2, 3, 4};
    // With 0 the check is already true before the first shop, so none begins and all three are
    // returned.
    QTest::newRow("interrompida antes de todas") << 3 << 2 << 0 << 0 << QList<int> {0, 1, 2};
}

void tst_ExecucaoDasLojas::distribuiAsLojas()
{
    QFETCH(int, lojas);
    QFETCH(int, paralelo);
    QFETCH(int, interromperApos);
    QFETCH(int, comecadas);
    QFETCH(QList<int>, naoIniciadas);
    QTemporaryDir pasta;
    QStringList alvos;
    QList<int> indices;
    for (int i = 0; i < lojas; ++i) {
        const QString alvo = pasta.filePath(QString::number(i));
        QVERIFY(QDir().mkpath(alvo));
        alvos << alvo;
        indices << i;
    }
    Anotado anotado;
    const PedidoDasLojas pedido {Desfecho::Operacao::Desativacao, QDateTime(), paralelo, pasta.path(), pasta.path()};
    const QList<int> restantes = RodarLojas(
        alvos, indices, pedido, [&] { return interromperApos >= 0 && anotado.comecadas >= interromperApos; }, anotado);

    QCOMPARE(restantes, naoIniciadas);
    QCOMPARE(anotado.comecadas, comecadas);
    QVERIFY2(anotado.maisEmCurso <= paralelo, qPrintable(anotado.eventos.join(u' ')));
    QCOMPARE(anotado.emCurso, 0);
    // Each shop begun began once, in order, and ended once after it began.
    QStringList comecos;
    for (int i = 0; i < comecadas; ++i) {
        comecos << QStringLiteral("+%1").arg(i);
        QCOMPARE(anotado.eventos.count(QStringLiteral("=%1").arg(i)), 1);
        QVERIFY(anotado.eventos.indexOf(QStringLiteral("+%1").arg(i)) < anotado.eventos.indexOf(QStringLiteral("=%1").arg(i)));
    }
    QStringList vistos;
    for (const QString &evento : anotado.eventos) {
        if (evento.startsWith(u'+'))
            vistos << evento;
    }
    QCOMPARE(vistos, comecos);
    // With one shop at a time, the events must pair up as +i directly followed by =i.
    if (paralelo == 1)
        for (int i = 0; i + 1 < anotado.eventos.size(); i += 2)
            QCOMPARE(anotado.eventos[i + 1], QStringLiteral("=") + anotado.eventos[i].mid(1));
}

void tst_ExecucaoDasLojas::semLojasTerminaDepoisDeIniciar()
{
    Anotado anotado;
    TrabalhoDasLojas trabalho({}, {}, PedidoDasLojas {}, [] { return false; }, anotado);
    QSignalSpy terminou(&trabalho, &TrabalhoDasLojas::Terminou);
    trabalho.Iniciar();
    // Iniciar must not emit Terminou before it returns; the signal comes from the event loop that
    // wait runs.
    QCOMPARE(terminou.count(), 0);
    QVERIFY(terminou.wait(5000));
    QCOMPARE(terminou.count(), 1);
    QVERIFY(anotado.eventos.isEmpty());
}

QTEST_GUILESS_MAIN(tst_ExecucaoDasLojas)
#include "tst_ExecucaoDasLojas.moc"
