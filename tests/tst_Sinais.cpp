#include "LojaDeTeste.h"
#include "ServidorDeTeste.h"
#include "Textos.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <csignal>

namespace sdt = servidor_de_teste;

// The program ends when the system tells it to, also after the Firebird client has been used (the client
// puts handlers of its own in place at its first attach).
class tst_Sinais : public QObject
{
    Q_OBJECT

private slots:
    void terminaDepoisDeUmaOperacao_data();
    void terminaDepoisDeUmaOperacao();
};

void tst_Sinais::terminaDepoisDeUmaOperacao_data()
{
    QTest::addColumn<int>("sinal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void tst_Sinais::terminaDepoisDeUmaOperacao()
{
    QFETCH(int, sinal);
    LojaDeTeste loja(QStringLiteral("sinais"), sdt::DdlDaLoja(4, 1));
    QVERIFY(loja.Valida());

    QProcess programa;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    programa.setProcessEnvironment(ambiente);
    programa.start(QStringLiteral(ZOZURO_JANELA_DE_TESTE), {loja.Locais().primeiroArgumento});
    QVERIFY(programa.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(programa.canReadLine() || programa.state() == QProcess::NotRunning, 30000);
    const QString linha = QString::fromUtf8(programa.readLine()).trimmed();
    QVERIFY2(linha.startsWith(QStringLiteral("pronto: Contingência ATIVADA")), qPrintable(linha));

    QElapsedTimer relogio;
    relogio.start();
    ::kill(pid_t(programa.processId()), sinal);
    QVERIFY(programa.waitForFinished(5000));
    const qint64 ms = relogio.elapsed();
    qInfo("do sinal %d ao fim do programa: %lld ms", sinal, ms);
    QVERIFY(ms < 2000);
    QCOMPARE(programa.exitStatus(), QProcess::NormalExit); // closed as by its close box, not killed
    QCOMPARE(programa.exitCode(), 0);
}

QTEST_GUILESS_MAIN(tst_Sinais)
#include "tst_Sinais.moc"
