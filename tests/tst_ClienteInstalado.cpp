#include "LojaDeTeste.h"
#include "SaidaDoPrograma.h"
#include "ServidorDeTeste.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace sdt = servidor_de_teste;

// Windows only: the console twin alone in a folder, with no fbclient.dll beside it, finds the client that
// a Firebird 2.5 installation put under %ProgramFiles%, or, with none anywhere, says the client is missing.
class tst_ClienteInstalado : public QObject
{
    Q_OBJECT

private slots:
    void clienteDaInstalacao_data();
    void clienteDaInstalacao();
};

namespace {

QString PastaDaInstalacao()
{
    return QDir::fromNativeSeparators(qEnvironmentVariable("ProgramFiles"))
           + QStringLiteral("/Firebird/Firebird_2_5/bin");
}

// A client library that a program just loaded may stay mapped for a moment after the program's end is
// reported, and cannot be removed until it is not: tries again for a few seconds.
void Desinstalar(const QString &instalacao)
{
    QDeadlineTimer prazo(10000);
    while (!QDir(instalacao).removeRecursively() && !prazo.hasExpired())
        QTest::qWait(100);
}

} // namespace

void tst_ClienteInstalado::clienteDaInstalacao_data()
{
    QTest::addColumn<bool>("instalado");
    QTest::addColumn<bool>("naPastaAtual"); // a working client in the folder the program is started from
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("caixasY");
    QTest::newRow("instalado em ProgramFiles") << true << false << 0 << "3";
    QTest::newRow("nenhum em lugar algum") << false << false << 1 << "0";
    // The current folder is no place to load a DLL from: whatever is there, nobody put it there for us.
    QTest::newRow("um só na pasta atual") << false << true << 1 << "0";
}

void tst_ClienteInstalado::clienteDaInstalacao()
{
    QFETCH(bool, instalado);
    QFETCH(bool, naPastaAtual);
    QFETCH(int, status);
    QFETCH(QString, caixasY);
    const QString cliente = QCoreApplication::applicationDirPath() + QStringLiteral("/fbclient.dll");
    QVERIFY2(QFile::exists(cliente), "fbclient.dll do Windows ausente ao lado dos testes");
    QVERIFY(!qEnvironmentVariable("ProgramFiles").isEmpty());

    LojaDeTeste loja(QStringLiteral("cliente-instalado"), sdt::DdlDaLoja(3, 1));
    QVERIFY(loja.Valida());
    QTemporaryDir sozinho;
    const QString programa = sozinho.filePath(QStringLiteral("RedevUzerurovodivZozuroRAV.com"));
    QVERIFY(QFile::copy(QStringLiteral(ZOZURO_CONSOLE), programa));

    const QString instalacao = PastaDaInstalacao();
    const auto desinstalar = qScopeGuard([&] { Desinstalar(instalacao); });
    QVERIFY2(!QFile::exists(instalacao + QStringLiteral("/fbclient.dll")), "um cliente já estava instalado");
    if (instalado) {
        QVERIFY(QDir().mkpath(instalacao));
        QVERIFY(QFile::copy(cliente, instalacao + QStringLiteral("/fbclient.dll")));
    }

    QTemporaryDir atual;
    if (naPastaAtual)
        QVERIFY(QFile::copy(cliente, atual.filePath(QStringLiteral("fbclient.dll"))));

    QProcess processo;
    processo.setWorkingDirectory(atual.path());
    processo.start(programa, {QStringLiteral("--ativar"), loja.Locais().primeiroArgumento});
    QVERIFY(processo.waitForFinished(60000));
    const QString erros = SaidaDoPrograma(processo.readAllStandardError());
    QCOMPARE(processo.exitCode(), status);
    if (!instalado)
        QVERIFY2(erros.contains(QStringLiteral("fbclient.dll não encontrada ao lado do executável nem na instalação do "
                                               "Firebird 2.5 (x86).")),
                 qPrintable(erros));
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")),
             QStringList {caixasY});
}

QTEST_GUILESS_MAIN(tst_ClienteInstalado)
#include "tst_ClienteInstalado.moc"
