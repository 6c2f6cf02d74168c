#include "LojaDeTeste.h"
#include "SaidaDoPrograma.h"
#include "ServidorDeTeste.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace sdt = servidor_de_teste;

// Windows only: the Firebird 2.5 client appends to a firebird.log in its root folder on any network error,
// and without a configuration of its own that root is the folder above the program's, beside the
// management system's. The program, copied as a shop has it (the client beside it, in a folder of a
// folder), writes no such file on the most common fault, a server that is off; a firebird.conf that
// someone put where the client looks (above the program's folder, or in the installation the registry
// names) is still read.
class tst_LogDoCliente : public QObject
{
    Q_OBJECT

private slots:
    void clienteSoEscreveOndeHaConfiguracao_data();
    void clienteSoEscreveOndeHaConfiguracao();
};

namespace {

const QString kInstancias = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Firebird Project\\Firebird Server\\Instances");

// Every firebird.log under `pasta` written since `desde`.
QStringList LogsDesde(const QString &pasta, const QDateTime &desde)
{
    QStringList logs;
    QDirIterator it(pasta, {QStringLiteral("firebird.log")}, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().lastModified() >= desde)
            logs << it.filePath();
    }
    return logs;
}

} // namespace

void tst_LogDoCliente::clienteSoEscreveOndeHaConfiguracao_data()
{
    QTest::addColumn<QString>("configuracao"); // where a firebird.conf naming the server's port goes
    QTest::addColumn<bool>("portaFechada");    // the ini names a port nobody listens on, else no port
    QTest::addColumn<int>("status");
    QTest::newRow("servidor desligado") << "" << true << 1;
    QTest::newRow("configuração acima do programa") << "acima" << false << 0;
    QTest::newRow("configuração da instalação registrada") << "registro" << false << 0;
}

void tst_LogDoCliente::clienteSoEscreveOndeHaConfiguracao()
{
    QFETCH(QString, configuracao);
    QFETCH(bool, portaFechada);
    QFETCH(int, status);
    const QString cliente = QCoreApplication::applicationDirPath() + QStringLiteral("/fbclient.dll");
    QVERIFY2(QFile::exists(cliente), "fbclient.dll do Windows ausente ao lado dos testes");
    QVERIFY2(!QSettings(kInstancias, QSettings::NativeFormat).contains(QStringLiteral("DefaultInstance")),
             "uma instalação do Firebird já está registrada");

    LojaDeTeste loja(QStringLiteral("log-do-cliente"), sdt::DdlDaLoja(3, 1));
    QVERIFY(loja.Valida());
    QTcpServer porta;
    QVERIFY(porta.listen(QHostAddress::LocalHost));
    const quint16 fechada = porta.serverPort();
    porta.close();
    // Without a port in the ini the client takes its configuration's, the one way to see it was read.
    loja.EscreverIni(portaFechada ? QStringLiteral("127.0.0.1/%1").arg(fechada) : QStringLiteral("127.0.0.1"),
                     sdt::SenhaSysdba());

    QTemporaryDir sistema; // the management system's folder's parent, as at a shop
    QVERIFY(sistema.isValid());
    const QString pastaDoPrograma = sistema.filePath(QStringLiteral("DROGAVIX"));
    QVERIFY(QDir().mkpath(pastaDoPrograma));
    const QString programa = pastaDoPrograma + QStringLiteral("/RedevUzerurovodivZozuroRAV.com");
    QVERIFY(QFile::copy(QStringLiteral(ZOZURO_CONSOLE), programa));
    QVERIFY(QFile::copy(cliente, pastaDoPrograma + QStringLiteral("/fbclient.dll")));

    QTemporaryDir instalacao;
    const auto desregistrar = qScopeGuard([] { QSettings(kInstancias, QSettings::NativeFormat).remove(QString()); });
    const QString pastaDaConfiguracao = configuracao == QStringLiteral("acima") ? sistema.path() : instalacao.path();
    if (!configuracao.isEmpty()) {
        QFile conf(pastaDaConfiguracao + QStringLiteral("/firebird.conf"));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral("RemoteServicePort = %1\r\n").arg(sdt::Porta()).toLatin1());
    }
    if (configuracao == QStringLiteral("registro")) {
        const QString raiz = QDir::toNativeSeparators(instalacao.path()) + QLatin1Char('\\');
        QSettings(kInstancias, QSettings::NativeFormat).setValue(QStringLiteral("DefaultInstance"), raiz);
    }

    const QDateTime inicio = QDateTime::currentDateTime().addSecs(-2);
    QProcess processo;
    // As a shop starts it: FIREBIRD is not set there (this test's own client may have set it here).
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("FIREBIRD"));
    processo.setProcessEnvironment(ambiente);
    processo.start(programa, {QStringLiteral("--situacao"), loja.Ini()});
    QVERIFY(processo.waitForFinished(60000));
    const QString erros = SaidaDoPrograma(processo.readAllStandardError());
    QVERIFY2(processo.exitCode() == status, qPrintable(erros));
    // The client's own words still reach the user.
    if (portaFechada)
        QVERIFY2(erros.contains(QStringLiteral("Unable to complete network request to host \"127.0.0.1\"")), qPrintable(erros));

    // The folders here, and the whole drive but its users' folders, where Wine links the Linux home.
    QStringList logs = LogsDesde(sistema.path(), inicio) + LogsDesde(instalacao.path(), inicio);
    if (QFileInfo::exists(QStringLiteral("C:/firebird.log")))
        logs << QStringLiteral("C:/firebird.log");
    for (const QString &pasta : QDir(QStringLiteral("C:/")).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        if (pasta.compare(QStringLiteral("users"), Qt::CaseInsensitive) != 0)
            logs += LogsDesde(QStringLiteral("C:/") + pasta, inicio);
    QVERIFY2(logs.isEmpty(), qPrintable(logs.join(u'\n')));
}

QTEST_GUILESS_MAIN(tst_LogDoCliente)
#include "tst_LogDoCliente.moc"
