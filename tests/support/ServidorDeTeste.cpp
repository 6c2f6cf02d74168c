#include "ServidorDeTeste.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QtDebug>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

// The resources of a static library are linked in only when asked for by name, outside any namespace.
static void CarregarTabelasDaLoja()
{
    Q_INIT_RESOURCE(loja);
}

namespace servidor_de_teste {
namespace {

// The folder the fixture started the server in; the same path under Wine (drive Z: is the Linux root).
QString PastaDoServidor()
{
    const QString pasta = qEnvironmentVariable("ZOZURO_FB_SERVIDOR_DE_TESTE");
    if (pasta.isEmpty())
        qWarning("ZOZURO_FB_SERVIDOR_DE_TESTE não está definida: rode o teste pelo ctest, que inicia o servidor");
    return pasta;
}

// One line the fixture wrote into the server's folder.
QString LerDoServidor(const QString &nome)
{
    QFile arquivo(PastaDoServidor() + QLatin1Char('/') + nome);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        qWarning() << "servidor Firebird dos testes sem" << arquivo.fileName() << "(o ctest o inicia)";
        return QString();
    }
    return QString::fromUtf8(arquivo.readAll()).trimmed();
}

// Under Wine the tests are Windows programs that start the Linux isql-fb by its Linux path.
QString ProgramaIsql()
{
    const QString doAmbiente = qEnvironmentVariable("ZOZURO_ISQL");
    return doAmbiente.isEmpty() ? QStringLiteral("isql-fb") : doAmbiente;
}

// The login as isql reads it from its environment: a command line is visible to every user of the machine.
// Its client reads the server's settings, not the machine's (which may refuse the legacy login).
QProcessEnvironment AmbienteComLogin()
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("FIREBIRD"), PastaDoServidor() + QStringLiteral("/conf"));
    ambiente.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    ambiente.insert(QStringLiteral("ISC_PASSWORD"), SenhaSysdba());
    return ambiente;
}

// Runs `programa` with no standard streams in `ambiente` and waits up to a minute; false when it did not
// end in time.
bool RodarSemFluxos(const QString &programa, const QStringList &argumentos, const QProcessEnvironment &ambiente)
{
#ifdef _WIN32
    // The tests under Wine start the Linux isql-fb. Wine cannot wait on a Linux child's process handle, so
    // a Linux shell runs it and then writes a file, which this side waits for. No argument here holds a
    // single quote.
    const QString fim = PastaDeBancos() + QStringLiteral("/fim-")
                        + QString::number(QRandomGenerator::global()->generate64(), 16);
    QString roteiro = QLatin1Char('\'') + programa + QLatin1Char('\'');
    for (const QString &argumento : argumentos)
        roteiro += QStringLiteral(" '") + argumento + QLatin1Char('\'');
    roteiro += QStringLiteral("; echo $? > '") + fim + QLatin1Char('\'');
    std::wstring comando = QStringLiteral("\"Z:\\bin\\sh\" -c \"%1\"").arg(roteiro).toStdWString();
    // Wine hands the environment on to the Linux shell and so to isql.
    std::wstring bloco;
    for (const QString &variavel : ambiente.toStringList())
        bloco += variavel.toStdWString() + L'\0';
    bloco += L'\0';
    STARTUPINFOW inicio {};
    inicio.cb = sizeof inicio;
    PROCESS_INFORMATION processo {};
    if (!CreateProcessW(nullptr, comando.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT, bloco.data(),
                        nullptr, &inicio, &processo)) {
        qWarning() << programa << "não iniciou: erro" << GetLastError();
        return false;
    }
    CloseHandle(processo.hThread);
    CloseHandle(processo.hProcess);
    QElapsedTimer espera;
    espera.start();
    while (!QFile::exists(fim) && espera.elapsed() < 60000)
        QThread::msleep(20);
    QThread::msleep(20); // the status written, the file closed
    return QFile::remove(fim);
#else
    QProcess processo;
    processo.setStandardInputFile(QProcess::nullDevice());
    processo.setStandardOutputFile(QProcess::nullDevice());
    processo.setStandardErrorFile(QProcess::nullDevice());
    processo.setProcessEnvironment(ambiente);
    processo.start(programa, argumentos);
    if (!processo.waitForStarted(10000)) {
        qWarning() << programa << "não iniciou:" << processo.errorString();
        return false;
    }
    return processo.waitForFinished(60000);
#endif
}

// The script and the report go through files in the databases' folder, whose path both sides spell
// alike: under Wine the pipes of a Windows program do not reach a Linux program's input.
QString RodarIsql(const QString &script, const QStringList &argumentos = {})
{
    const QString base = PastaDeBancos() + QStringLiteral("/isql-")
                         + QString::number(QRandomGenerator::global()->generate64(), 16);
    const QString entrada = base + QStringLiteral(".sql");
    const QString relatorio = base + QStringLiteral(".txt");
    const auto apagar = qScopeGuard([&] {
        QFile::remove(entrada);
        QFile::remove(relatorio);
    });
    QFile arquivo(entrada);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(script.toUtf8()) < 0) {
        qWarning() << "roteiro do isql-fb não foi escrito:" << entrada;
        return QString();
    }
    arquivo.close();
    if (!RodarSemFluxos(ProgramaIsql(), QStringList {QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("-o"),
                                                     relatorio, QStringLiteral("-i"), entrada}
                                             + argumentos,
                        AmbienteComLogin()))
        qWarning() << "isql-fb não terminou em 60 s";
    QFile lido(relatorio);
    const QString saida = lido.open(QIODevice::ReadOnly) ? QString::fromUtf8(lido.readAll()) : QString();
    if (saida.contains(QStringLiteral("Statement failed"))
        || saida.contains(QStringLiteral("SQLSTATE")))
        qWarning().noquote() << "isql-fb:" << saida;
    return saida;
}

// The tables as the file built in from sql/ creates them.
QString TabelasDaLoja()
{
    CarregarTabelasDaLoja();
    QFile arquivo(QStringLiteral(":/sql/loja.sql"));
    if (!arquivo.open(QIODevice::ReadOnly)) {
        qWarning() << "tabelas da loja não encontradas:" << arquivo.fileName();
        return QString();
    }
    return QString::fromUtf8(arquivo.readAll());
}

} // namespace

QString SenhaSysdba()
{
    return LerDoServidor(QStringLiteral("senha"));
}

quint16 Porta()
{
    return LerDoServidor(QStringLiteral("porta")).toUShort();
}

QString Servidor()
{
    return QStringLiteral("127.0.0.1/") + QString::number(Porta());
}

QString PastaDeBancos()
{
    // A folder per test program: two running at once never reuse each other's database names.
    const QString programa = QCoreApplication::applicationName();
    const QString pasta = PastaDoServidor() + QStringLiteral("/bancos/")
                          + (programa.isEmpty() ? QStringLiteral("comum") : programa);
    QDir().mkpath(pasta);
    return pasta;
}

QString CriarBanco(const QString &nome, const QString &ddl)
{
    const QString caminho = PastaDeBancos() + QLatin1Char('/') + nome + QStringLiteral(".fdb");
    // The dialect goes before the database is created.
    const QString dialeto1 = QStringLiteral("SET SQL DIALECT 1;\n");
    const QString antes = ddl.startsWith(dialeto1) ? dialeto1 : QString();
    const QString script = antes + QStringLiteral("CREATE DATABASE '%1:%2' USER 'SYSDBA' PASSWORD '%3';\n%4\nCOMMIT;\n")
                                       .arg(Servidor(), caminho, SenhaSysdba(), ddl.mid(antes.size()));
    // The same name a previous case left attached (a connection cut that the server has not seen go yet)
    // is refused as in use until the server lets it go: tried again for up to 10 s.
    QElapsedTimer espera;
    espera.start();
    for (;;) {
        QFile::remove(caminho);
        const QString saida = RodarIsql(script);
        if (QFile::exists(caminho) || !saida.contains(QStringLiteral("is in use")) || espera.elapsed() > 10000)
            break;
        QThread::msleep(200);
    }
    if (!QFile::exists(caminho)) {
        qWarning() << "banco de teste não foi criado:" << caminho;
        return QString();
    }
    return caminho;
}

QStringList Consultar(const QString &banco, const QString &sql)
{
    const QString script = QStringLiteral("SET HEADING OFF;\n%1;\n").arg(sql);
    const QString saida = RodarIsql(script, {Servidor() + QLatin1Char(':') + banco});
    QStringList linhas;
    for (const QString &linha : saida.split(QLatin1Char('\n'))) {
        const QString limpa = linha.trimmed();
        if (!limpa.isEmpty())
            linhas << limpa;
    }
    return linhas;
}

bool EsperarInstrucaoEmCurso(const QString &banco, const QString &trecho, int ms)
{
    // MON$STATE 1: running (a statement waiting on a lock is running); our own query is left out.
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 "
                                       "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING '%1'")
                            .arg(trecho);
    QElapsedTimer espera;
    espera.start();
    do {
        const QStringList linhas = Consultar(banco, sql);
        if (!linhas.isEmpty() && linhas.last().toInt() > 0)
            return true;
        QThread::msleep(20);
    } while (espera.elapsed() < ms);
    qWarning() << "nenhuma instrução com" << trecho << "em curso em" << banco << "após" << ms << "ms";
    return false;
}

QString DdlDaLoja(int terminais, int padroes)
{
    QString ddl = TabelasDaLoja();
    for (int i = 1; i <= terminais; ++i)
        ddl += QStringLiteral("INSERT INTO msaut (caixa, descricao, emitircontigencia) VALUES (%1, 'CAIXA %2', 'N');\n")
                   .arg(i)
                   .arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 1; i <= padroes; ++i)
        ddl += QStringLiteral("INSERT INTO PADRAO (id, fimcontigencianfce) VALUES (%1, NULL);\n").arg(i);
    return ddl;
}

} // namespace servidor_de_teste
