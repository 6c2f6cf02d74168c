/*
 * Runs the main window's database path against a live local Firebird server, using freshly created
 * test databases. Each test builds a database through servidor_de_teste and points a TfrmPrincipal
 * at it by setting the window's server, path, user and password fields. The test then calls
 * ConfigurarConexao before opening FDConnection1. ExecutarSQL returns the count of changed rows
 * and leaves no transaction active. The cases cover repeated activation, a failing second
 * statement, failed opens with their codes and time limits, a locked row, a silent server,
 * unusable client libraries, and a full run from a settings file.
 */
#include "ErroFirebird.h"
#include "EAvisoConfiguracao.h"
#include "ServidorDeTeste.h"
#include "uPrincipal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#ifndef _WIN32
#include <dlfcn.h>
#endif

namespace sdt = servidor_de_teste;

namespace {

// These are the four statements the window runs, setting or clearing the terminals' contingency
// flag and the end moment in PADRAO. None has a WHERE clause, so each one changes every row of its
// table.
const QString kAtivarMsaut = QStringLiteral("UPDATE msaut M SET M.emitircontigencia = 'Y'");
const QString kAtivarPadrao = QStringLiteral("UPDATE PADRAO P SET P.fimcontigencianfce = :FIM");
const QString kDesativarMsaut = QStringLiteral("UPDATE msaut M SET M.emitircontigencia = 'N'");
const QString kDesativarPadrao = QStringLiteral("UPDATE PADRAO P SET P.fimcontigencianfce = NULL");

// A window whose settings point at `banco` on the local server, as if read from loxenda.ini.
void Apontar(TfrmPrincipal &janela, const QString &banco, const QString &servidor = QStringLiteral("localhost"))
{
    janela.FServidor = servidor;
    janela.FCaminho = banco;
    janela.FUsuario = QStringLiteral("SYSDBA");
    janela.FSenha = sdt::SenhaSysdba();
}

// Runs the two activation statements in order and returns the msaut count. The PADRAO count is
// written through linhasPadrao, and the end moment is bound to :FIM as a timestamp.
int Ativar(TfrmPrincipal &janela, const QDateTime &fim, int *linhasPadrao)
{
    const int msaut = janela.ExecutarSQL(kAtivarMsaut);
    *linhasPadrao = janela.ExecutarSQL(kAtivarPadrao, {fim}, {TFieldType::ftTimeStamp});
    return msaut;
}

// Opening must fail with an EFirebird; returns its message.
QString FalhaAoAbrir(TfrmPrincipal &janela, fb::Status *codigo = nullptr)
{
    // Returns an empty string when opening succeeds, which callers treat as a failure. The code is
    // written only when the error is an EFirebird.
    try {
        janela.FDConnection1.Abrir();
    } catch (const EFirebird &erro) {
        if (codigo)
            *codigo = erro.Codigo();
        return erro.Message();
    }
    return QString();
}

// Gets a free port by listening briefly and returns its number. Once the server is destroyed
// nothing listens there, so a connection to that port is refused.
int PortaFechada()
{
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost);
    return servidor.serverPort(); // closed again when it goes out of scope
}

} // namespace

class tst_Banco : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void comandosMudamTodasAsLinhas_data();
    void comandosMudamTodasAsLinhas();
    void falhaDoSegundoComandoDesfazSoEle_data();
    void falhaDoSegundoComandoDesfazSoEle();
    void abrirFalhaComAMensagemDoServidor_data();
    void abrirFalhaComAMensagemDoServidor();
    void servidorComPortaDepoisDaBarra();
    void linhaPresaFalhaNoTempoLimite();
    void servidorMudoFalhaNoTempoLimiteDeConexao();
    void bibliotecaQueNaoServeFalhaSemQuebrar();
    void ativacaoCompletaPelaJanela();

private:
    // Search places with no settings file: an empty first place and two subfolders of m_pasta that
    // nothing here creates.
    LocaisDeBusca m_semIni;
    QTemporaryDir m_pasta;
};

void tst_Banco::initTestCase()
{
    // Every test needs the local server's SYSDBA password, so without it the whole run stops here.
    QVERIFY2(!sdt::SenhaSysdba().isEmpty(), "senha do SYSDBA do servidor local não encontrada");
    QVERIFY(m_pasta.isValid());
    // The first place is left empty. ativacaoCompletaPelaJanela later fills it with a folder
    // holding loxenda.ini and keeps the other two places.
    m_semIni = {QString(), m_pasta.filePath(QStringLiteral("exe/")), m_pasta.filePath(QStringLiteral("fixa/"))};
}

void tst_Banco::comandosMudamTodasAsLinhas_data()
{
    QTest::addColumn<int>("terminais");
    QTest::addColumn<int>("padroes");
    // Each row gives the msaut and PADRAO row counts. The update counts must equal them, including
    // zero for empty tables.
    QTest::newRow("loja com três caixas") << 3 << 1;
    QTest::newRow("tabelas vazias") << 0 << 0;
    QTest::newRow("vários padrões") << 7 << 2;
}

void tst_Banco::comandosMudamTodasAsLinhas()
{
    QFETCH(int, terminais);
    QFETCH(int, padroes);
    const QString banco = sdt::CriarBanco(QStringLiteral("linhas"), sdt::DdlDaLoja(terminais, padroes));
    QVERIFY(!banco.isEmpty());

    TfrmPrincipal janela(m_semIni);
    Apontar(janela, banco);
    janela.ConfigurarConexao();
    janela.FDConnection1.Abrir();
    QVERIFY(janela.FDConnection1.Aberta());

    const QDateTime fim(QDate(2026, 12, 19), QTime(10, 0));
    for (int vez = 0; vez < 2; ++vez) { // the same operation twice changes the same rows again
        int linhasPadrao = -1;
        QCOMPARE(Ativar(janela, fim, &linhasPadrao), terminais);
        QCOMPARE(linhasPadrao, padroes);
        // No transaction remains after ExecutarSQL, so each change is already committed when it
        // returns.
        QVERIFY(!janela.FDConnection1.TransacaoAtiva());
    }
    // Another connection sees the committed values; the stored moment has zero seconds.
    QCOMPARE(sdt::Consultar(banco, QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")),
             QStringList {QString::number(terminais)});
    // The literal has zero seconds and fractions, so it matches only if the bound moment was
    // stored with nothing added.
    QCOMPARE(sdt::Consultar(banco, QStringLiteral("SELECT COUNT(*) FROM PADRAO WHERE fimcontigencianfce = "
                                                  "TIMESTAMP '2026-12-19 10:00:00.0000'")),
             QStringList {QString::number(padroes)});

    QCOMPARE(janela.ExecutarSQL(kDesativarMsaut), terminais);
    QCOMPARE(janela.ExecutarSQL(kDesativarPadrao), padroes);
    // The checks run after closing and use another connection. The cleared values must therefore
    // have been committed by ExecutarSQL itself.
    janela.FDConnection1.Fechar();
    QVERIFY(!janela.FDConnection1.Aberta());
    QCOMPARE(sdt::Consultar(banco, QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'N'")),
             QStringList {QString::number(terminais)});
    QCOMPARE(sdt::Consultar(banco, QStringLiteral("SELECT COUNT(*) FROM PADRAO WHERE fimcontigencianfce IS NULL")),
             QStringList {QString::number(padroes)});
}

void tst_Banco::falhaDoSegundoComandoDesfazSoEle_data()
{
    QTest::addColumn<QString>("ddl");
    QTest::addColumn<QString>("trecho");
    // These tables hold two terminals and nothing else. Each row then breaks the PADRAO statement
    // by lacking either the table or the column, and trecho is the name the server's message must
    // contain.
    const QString msaut = QStringLiteral("CREATE TABLE msaut (caixa INTEGER, emitircontigencia CHAR(1));\n"
                                         "INSERT INTO msaut VALUES (1, 'N');\nINSERT INTO msaut VALUES (2, 'N');\n");
    QTest::newRow("sem a tabela PADRAO") << msaut << "PADRAO";
    QTest::newRow("sem a coluna") << msaut + QStringLiteral("CREATE TABLE PADRAO (id INTEGER);\n")
                                  << "FIMCONTIGENCIANFCE";
}

void tst_Banco::falhaDoSegundoComandoDesfazSoEle()
{
    QFETCH(QString, ddl);
    QFETCH(QString, trecho);
    const QString banco = sdt::CriarBanco(QStringLiteral("falha"), ddl);
    QVERIFY(!banco.isEmpty());

    TfrmPrincipal janela(m_semIni);
    Apontar(janela, banco);
    janela.ConfigurarConexao();
    janela.FDConnection1.Abrir();

    // The server's own words for the failure, taken straight from the connection.
    QString direto;
    // The statement is first run by hand in its own transaction to capture the server's message.
    // It is then rolled back, so the database is unchanged before the real run.
    janela.FDConnection1.IniciarTransacao();
    try {
        janela.FDConnection1.Executar(kAtivarPadrao, {QDateTime::currentDateTime()}, {TFieldType::ftTimeStamp});
    } catch (const EFirebird &erro) {
        direto = erro.Message();
    }
    janela.FDConnection1.Desfazer();
    QVERIFY(direto.contains(trecho));

    // The msaut update changes both rows. The PADRAO update then raises, and the window's message
    // must equal the server's unchanged.
    QCOMPARE(janela.ExecutarSQL(kAtivarMsaut), 2);
    try {
        janela.ExecutarSQL(kAtivarPadrao, {QDateTime::currentDateTime()}, {TFieldType::ftTimeStamp});
        QFAIL("o segundo comando não falhou");
    } catch (const EFirebird &erro) {
        QCOMPARE(erro.Message(), direto);
    }
    // After the failure no transaction remains and the connection stays open. The committed msaut
    // change survives, so the rollback touched only the second statement.
    QVERIFY(!janela.FDConnection1.TransacaoAtiva());
    QVERIFY(janela.FDConnection1.Aberta());
    janela.FDConnection1.Fechar();
    QCOMPARE(sdt::Consultar(banco, QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")),
             QStringList {QStringLiteral("2")});
}

void tst_Banco::abrirFalhaComAMensagemDoServidor_data()
{
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<qlonglong>("codigo"); // 0: any code

    // abrir.fdb is recreated by the test method before each open, so the wrong-password and
    // closed-port rows target a database that exists.
    const QString banco = sdt::PastaDeBancos() + QStringLiteral("/abrir.fdb");
    QTest::newRow("senha errada") << "localhost" << banco << "errada" << qlonglong(fb::kIscLogin);
    QTest::newRow("banco que não existe") << "localhost" << sdt::PastaDeBancos() + QStringLiteral("/nao-existe.fdb")
                                          << "" << qlonglong(0);
    // PortaFechada runs while the rows are built, so nothing is listening on that port when the
    // test opens.
    QTest::newRow("nenhum servidor na porta") << QStringLiteral("127.0.0.1/%1").arg(PortaFechada()) << banco << ""
                                              << qlonglong(fb::kIscNetworkError);
}

void tst_Banco::abrirFalhaComAMensagemDoServidor()
{
    QFETCH(QString, servidor);
    QFETCH(QString, caminho);
    QFETCH(QString, senha);
    QFETCH(qlonglong, codigo);
    QVERIFY(!sdt::CriarBanco(QStringLiteral("abrir"), sdt::DdlDaLoja(1, 1)).isEmpty());

    TfrmPrincipal janela(m_semIni);
    Apontar(janela, caminho, servidor);
    if (!senha.isEmpty())
        janela.FSenha = senha;
    janela.ConfigurarConexao();
    fb::Status obtido = 0;
    QElapsedTimer relogio;
    relogio.start();
    const QString mensagem = FalhaAoAbrir(janela, &obtido);
    QVERIFY2(!mensagem.isEmpty(), "abriu quando devia falhar");
    // Each failure must come back within five seconds, not wait on a long network timeout.
    QVERIFY(relogio.elapsed() < 5000);
    if (codigo != 0)
        QCOMPARE(qlonglong(obtido), codigo);
    QVERIFY(!janela.FDConnection1.Aberta());
}

void tst_Banco::servidorComPortaDepoisDaBarra()
{
    const QString banco = sdt::CriarBanco(QStringLiteral("porta"), sdt::DdlDaLoja(2, 1));
    QVERIFY(!banco.isEmpty());
    TfrmPrincipal janela(m_semIni);
    // The port after the slash is split off the server name and passed as the connection's Port
    // parameter.
    Apontar(janela, banco, QStringLiteral("127.0.0.1/3050"));
    janela.ConfigurarConexao();
    QCOMPARE(janela.FDConnection1.Parametro(QStringLiteral("Port")), QStringLiteral("3050"));
    janela.FDConnection1.Abrir();
    QCOMPARE(janela.ExecutarSQL(kDesativarMsaut), 2);
}

void tst_Banco::linhaPresaFalhaNoTempoLimite()
{
    const QString banco = sdt::CriarBanco(QStringLiteral("presa"), sdt::DdlDaLoja(3, 1));
    QVERIFY(!banco.isEmpty());
    // A second window plays another terminal. Its open, uncommitted update holds terminal 2's row.
    TfrmPrincipal outroCaixa(m_semIni);
    Apontar(outroCaixa, banco);
    outroCaixa.ConfigurarConexao();
    outroCaixa.FDConnection1.Abrir();
    outroCaixa.FDConnection1.IniciarTransacao();
    outroCaixa.FDConnection1.Executar(QStringLiteral("UPDATE msaut SET emitircontigencia = 'X' WHERE caixa = 2"));

    TfrmPrincipal janela(m_semIni);
    Apontar(janela, banco);
    janela.ConfigurarConexao();
    janela.FDConnection1.Abrir();
    QElapsedTimer relogio;
    relogio.start();
    fb::Status codigo = 0;
    try {
        // The update touches every row, so it reaches the held row. It must wait for the lock time
        // limit and then fail with one of the lock or conflict codes.
        janela.ExecutarSQL(kAtivarMsaut);
        QFAIL("a linha presa não fez o comando falhar");
    } catch (const EFirebird &erro) {
        codigo = erro.Codigo();
    }
    const qint64 ms = relogio.elapsed();
    qInfo("linha presa: falhou em %lld ms (código %lld)", ms, qlonglong(codigo));
    QVERIFY(codigo == fb::kIscLockConflict || codigo == fb::kIscDeadlock || codigo == fb::kIscUpdateConflict
            || codigo == fb::kIscLockTimeout);
    QVERIFY(ms >= (ConexaoFirebird::kTempoLimiteBloqueioSegundos - 3) * 1000); // the server counts in whole seconds
    QVERIFY(ms < (ConexaoFirebird::kTempoLimiteBloqueioSegundos + 5) * 1000);
    // The failed statement leaves no transaction behind, so the same connection can be reused for
    // the retry.
    QVERIFY(!janela.FDConnection1.TransacaoAtiva());

    // Once the other terminal lets go, the same statement goes through.
    outroCaixa.FDConnection1.Desfazer();
    // After the other terminal rolls back, all three rows change.
    QCOMPARE(janela.ExecutarSQL(kAtivarMsaut), 3);
}

void tst_Banco::servidorMudoFalhaNoTempoLimiteDeConexao()
{
    // Listening is enough: the system completes the handshake and nobody ever answers.
    QTcpServer mudo;
    QVERIFY(mudo.listen(QHostAddress::LocalHost));
    TfrmPrincipal janela(m_semIni);
    Apontar(janela, QStringLiteral("/qualquer.fdb"), QStringLiteral("127.0.0.1/%1").arg(mudo.serverPort()));
    janela.ConfigurarConexao();
    QElapsedTimer relogio;
    relogio.start();
    const QString mensagem = FalhaAoAbrir(janela);
    const qint64 ms = relogio.elapsed();
    qInfo("servidor mudo: falhou em %lld ms: %s", ms, qPrintable(mensagem));
    QVERIFY(!mensagem.isEmpty());
    // The open must give up within the connection time limit plus slack, rather than hang on the
    // silent peer.
    QVERIFY(ms < (ConexaoFirebird::kTempoLimiteConexaoSegundos + 5) * 1000);
    QVERIFY(!janela.FDConnection1.Aberta());
}

void tst_Banco::bibliotecaQueNaoServeFalhaSemQuebrar()
{
    TfrmPrincipal janela(m_semIni);
    Apontar(janela, QStringLiteral("/qualquer.fdb"));
    janela.ConfigurarConexao();

    // A text file named fbclient.dll, set as VendorLib, must make opening fail with a message that
    // starts by naming that file.
    const QString texto = m_pasta.filePath(QStringLiteral("fbclient.dll"));
    QFile arquivo(texto);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("isto não é uma biblioteca\n");
    arquivo.close();
    janela.FDPhysFBDriverLink1.VendorLib = texto;
    QString mensagem = FalhaAoAbrir(janela);
    QVERIFY2(mensagem.startsWith(QStringLiteral("Não foi possível carregar a biblioteca cliente do Firebird \"")
                                 + texto),
             qPrintable(mensagem));

#ifndef _WIN32
    // A real library that is not Firebird's: the C library itself.
    Dl_info info {};
    // dladdr reports the file that holds printf, which gives the path of a real shared library.
    QVERIFY(dladdr(reinterpret_cast<void *>(&std::printf), &info) != 0);
    janela.FDPhysFBDriverLink1.VendorLib = QString::fromLocal8Bit(info.dli_fname);
    mensagem = FalhaAoAbrir(janela);
    // That library loads, but the message must say the isc_attach_database entry point is missing.
    QVERIFY2(mensagem.contains(QStringLiteral("falta a função isc_attach_database")), qPrintable(mensagem));
#endif
    QVERIFY(!janela.FDConnection1.Aberta());
}

void tst_Banco::ativacaoCompletaPelaJanela()
{
    const QString banco = sdt::CriarBanco(QStringLiteral("janela"), sdt::DdlDaLoja(4, 1));
    QVERIFY(!banco.isEmpty());
    QTemporaryDir loja;
    QFile ini(loja.filePath(QStringLiteral("loxenda.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[Loxenda]\r\nServidor=localhost\r\nCaminho=%1\r\nUsuario=SYSDBA\r\nSenha=%2\r\n")
                  .arg(banco, sdt::SenhaSysdba())
                  .toUtf8());
    ini.close();

    // Without a settings file the fields keep the defaults and name no file.
    TfrmPrincipal perdida(m_semIni);
    // With no settings file found, CarregarConfiguracao must raise EAvisoConfiguracao while the
    // fields keep their defaults.
    try {
        perdida.CarregarConfiguracao();
        QFAIL("sem aviso");
    } catch (const EAvisoConfiguracao &) {
    }
    QCOMPARE(perdida.FServidor, QStringLiteral("localhost"));
    QVERIFY(perdida.FIniUsado.isEmpty());

    // The folder holding loxenda.ini is searched first, and the other two places stay as in
    // m_semIni.
    TfrmPrincipal janela({loja.path(), m_semIni.pastaDoExecutavel, m_semIni.pastaPadrao});
    QList<qint64> tempos;
    // Fifteen full rounds are timed in microseconds. The median is only logged and is not a pass
    // condition.
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        janela.CarregarConfiguracao();
        janela.ConfigurarConexao();
        janela.FDConnection1.Abrir();
        int linhasPadrao = 0;
        QCOMPARE(Ativar(janela, QDateTime(QDate(2027, 1, 2), QTime(10, 0)), &linhasPadrao), 4);
        QCOMPARE(linhasPadrao, 1);
        janela.FDConnection1.Fechar();
        tempos << relogio.nsecsElapsed() / 1000;
    }
    QCOMPARE(janela.FIniUsado, loja.filePath(QStringLiteral("loxenda.ini")));
    QVERIFY(janela.FDllUsada.isEmpty()); // no fbclient.dll here: the system's client library was used
    std::sort(tempos.begin(), tempos.end());
    qInfo("ativação completa (configuração, busca, conexão, dois comandos, desconexão): mediana %lld µs, "
          "mín %lld µs, máx %lld µs",
          tempos[tempos.size() / 2], tempos.first(), tempos.last());
}

QTEST_MAIN(tst_Banco)
#include "tst_Banco.moc"
