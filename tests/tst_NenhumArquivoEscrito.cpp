#include "LojaDeTeste.h"
#include "Retransmissor.h"
#include "ServidorDeTeste.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace sdt = servidor_de_teste;

// The program writes nothing but the shop's two tables: not even when the connection drops in the middle
// of a statement and the client library, closing what is left of it, would note the failure in its log
// (firebird.log: on Linux the server's own, in the system's log folder).
class tst_NenhumArquivoEscrito : public QObject
{
    Q_OBJECT

private slots:
    void conexaoQueCaiNaoEscreveArquivo_data();
    void conexaoQueCaiNaoEscreveArquivo();
};

namespace {

// The files the traced processes opened for writing, from strace's lines.
QStringList AbertosParaEscrita(const QString &rastro)
{
    static const QRegularExpression abertura(
        QStringLiteral("(open|openat|creat)\\((?:AT_FDCWD, )?\"([^\"]*)\", ([A-Z_|]+)"));
    QStringList abertos;
    for (const QString &linha : rastro.split(u'\n')) {
        const QRegularExpressionMatch m = abertura.match(linha);
        if (!m.hasMatch())
            continue;
        const QString modo = m.captured(3);
        if (m.captured(1) == QStringLiteral("creat") || modo.contains(QStringLiteral("O_WRONLY"))
            || modo.contains(QStringLiteral("O_RDWR")) || modo.contains(QStringLiteral("O_CREAT"))
            || modo.contains(QStringLiteral("O_APPEND")))
            abertos << linha.trimmed();
    }
    return abertos;
}

QString EstadoDaLoja(const LojaDeTeste &loja)
{
    return loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")).value(0);
}

} // namespace

void tst_NenhumArquivoEscrito::conexaoQueCaiNaoEscreveArquivo_data()
{
    QTest::addColumn<bool>("fecharAsPontas"); // the connection closed at both ends, or silent until the deadline
    QTest::newRow("conexão derrubada") << true;
    QTest::newRow("conexão muda até o prazo") << false;
}

void tst_NenhumArquivoEscrito::conexaoQueCaiNaoEscreveArquivo()
{
    QFETCH(bool, fecharAsPontas);
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    QVERIFY2(!strace.isEmpty(), "strace é preciso para ver o que o programa abre");
    Retransmissor rele;
    LojaDeTeste loja(QStringLiteral("nenhum-arquivo"), sdt::DdlDaLoja(3, 1));
    QVERIFY(loja.Valida());
    // Another terminal holds the defaults row, straight to the server; the program goes through the relay.
    const auto outroCaixa = loja.OutroCaixaSegurando(QStringLiteral("UPDATE PADRAO SET fimcontigencianfce = NULL"));
    loja.EscreverIni(QStringLiteral("127.0.0.1/%1").arg(rele.Porta()), sdt::SenhaSysdba());

    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString rastro = pasta.filePath(QStringLiteral("rastro.txt"));
    QProcess programa;
    programa.setProcessChannelMode(QProcess::SeparateChannels);
    programa.start(strace, {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-e"),
                            QStringLiteral("trace=open,openat,creat"), QStringLiteral("-o"), rastro,
                            QStringLiteral(ZOZURO_PROGRAMA), QStringLiteral("--ativar"), QFileInfo(loja.Ini()).path()});
    QVERIFY(programa.waitForStarted(10000));
    // The terminals' statement committed: the defaults statement now waits for the row held.
    QElapsedTimer espera;
    espera.start();
    while (EstadoDaLoja(loja) != QStringLiteral("3") && espera.elapsed() < 15000)
        QThread::msleep(100);
    QCOMPARE(EstadoDaLoja(loja), QStringLiteral("3"));
    QVERIFY(sdt::EsperarInstrucaoEmCurso(loja.Banco(), QStringLiteral("SET P.fimcontigencianfce")));
    // The network drops: both ends of the program's connection closed; or nothing flows any more, and the
    // program cuts its side at the deadline.
    if (fecharAsPontas) {
        rele.Silenciar();
        rele.RetomarSemAsConexoesDoSilencio();
    } else {
        rele.CongelarAsConexoesAbertas();
    }
    QVERIFY(programa.waitForFinished(60000));
    const QString saida = QString::fromUtf8(programa.readAllStandardOutput() + programa.readAllStandardError());
    qInfo("status %d:\n%s", programa.exitCode(), qPrintable(saida));
    QCOMPARE(programa.exitStatus(), QProcess::NormalExit);
    // The terminals committed, the end moment's statement never got its commit: partial, and known to be.
    QVERIFY2(programa.exitCode() == 4, qPrintable(saida));

    QFile lido(rastro);
    QVERIFY(lido.open(QIODevice::ReadOnly));
    const QStringList abertos = AbertosParaEscrita(QString::fromUtf8(lido.readAll()));
    QVERIFY2(abertos.isEmpty(), qPrintable(abertos.join(u'\n')));
}

QTEST_GUILESS_MAIN(tst_NenhumArquivoEscrito)
#include "tst_NenhumArquivoEscrito.moc"
