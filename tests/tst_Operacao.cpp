/*
 * Runs OperacaoDeContingencia against a real Firebird test server, each case on a throwaway shop
 * database that LojaDeTeste builds from DDL. A case calls Executar or LerSituacao, then checks
 * three things: the report RelatorioGravado collected, the Desfecho returned, and the rows as
 * counted over the loja's own connection. Dentro(operacao) exposes the operation's configuration
 * and connection. The tests use it to confirm the connection was closed and to drive single steps
 * such as loading the configuration or opening. Small helpers provide a port with no listener, row
 * counts and the raw error of a failed opening.
 */
#include "ComandosSql.h"
#include "EAvisoConfiguracao.h"
#include "ErroFirebird.h"
#include "LojaDeTeste.h"
#include "MomentoEscrito.h"
#include "OperacaoDeContingencia.h"
#include "OperacaoEmTeste.h"
#include "RelatorioGravado.h"
#include "ServidorDeTeste.h"
#include "Textos.h"
#include "TextosDoBanco.h"
#include "TextosDoDesfecho.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibrary>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>


namespace sdt = servidor_de_teste;

namespace {

// Opening must fail with an EFirebird; returns it.
EFirebird FalhaAoAbrir(OperacaoDeContingencia &operacao)
{
    // Configures and opens the connection directly, outside Executar, so the raw EFirebird and its
    // code can be reached. The configuration must already be loaded, as the caller does with
    // CarregarConfiguracao. When nothing is thrown, an EFirebird with an empty message comes back.
    try {
        Dentro(operacao).ConfigurarConexao();
        Dentro(operacao).Conexao().Abrir();
    } catch (const EFirebird &erro) {
        return erro;
    }
    return EFirebird(QString());
}

// Letting the system choose gives a port that was free a moment ago; once the listener is gone,
// nothing answers there.
int PortaFechada()
{
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost);
    return servidor.serverPort(); // closed again when it goes out of scope
}

// Counts rows of the given table and WHERE text through the loja's connection, not the
// operation's, so only committed rows are seen.
QStringList Contar(const LojaDeTeste &loja, const QString &onde)
{
    return loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM ") + onde);
}

} // namespace

class tst_Operacao : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ativarEDesativarMudamTodasAsLinhas_data();
    void ativarEDesativarMudamTodasAsLinhas();
    void fimNoPassadoNaoLeNemEscreve();
    void semArquivoDeConfiguracaoAvisa();
    void semCaixasNadaMuda();
    void padraoVaziaNaoGuardaOFim();
    void colunaSoDeData_data();
    void colunaSoDeData();
    void falhaDoSegundoComandoEhParcial_data();
    void falhaDoSegundoComandoEhParcial();
    void semATabelaPadraoNadaMuda();
    void dicaDoErroDizSeOClienteCarregou();
    void abrirFalhaComAMensagemDoServidor_data();
    void abrirFalhaComAMensagemDoServidor();
    void caminhoAlemDoAsciiNaMensagem();
    void servidorComPortaDepoisDaBarra();
    void linhaPresaFalhaNoTempoLimite();
    void servidorMudoFalhaNoTempoLimiteDeConexao();
    void situacaoLeSemEsperarNemEscrever();
};

void tst_Operacao::initTestCase()
{
    // Stops the whole run early, since the cases that reach the server log in with this password.
    QVERIFY2(!sdt::SenhaSysdba().isEmpty(), "senha do SYSDBA do servidor dos testes não encontrada");
}

// Each row gives how many msaut and PADRAO rows the DDL creates; every one of them must change,
// not just the first.
void tst_Operacao::ativarEDesativarMudamTodasAsLinhas_data()
{
    QTest::addColumn<int>("terminais");
    QTest::addColumn<int>("padroes");
    QTest::newRow("loja com três caixas") << 3 << 1;
    QTest::newRow("vários padrões") << 7 << 2;
}

void tst_Operacao::ativarEDesativarMudamTodasAsLinhas()
{
    QFETCH(int, terminais);
    QFETCH(int, padroes);
    LojaDeTeste loja(QStringLiteral("linhas"), sdt::DdlDaLoja(terminais, padroes));
    QVERIFY(loja.Valida());
    // AgoraDoSistema is the operation's clock here; colunaSoDeData passes a fixed one instead.
    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);

    // Three days ahead at 10:00 keeps the end in the future at any hour the test runs, with the
    // zero seconds that the stored value will have.
    const QDateTime fim = QDateTime(QDate::currentDate().addDays(3), QTime(10, 0));
    const QString gravando = MomentoEscrito(fim, false);
    for (int vez = 0; vez < 2; ++vez) { // the same operation twice changes the same rows again
        RelatorioGravado relatorio;
        relatorio.Anotar(operacao.Executar(Desfecho::Operacao::Ativacao, fim, relatorio));
        // The steps must come in this order: configuration read, an empty detail, the
        // file/server/database detail, connect, switch the terminals, write the end, disconnect.
        // The success line gives the operation (0 for activation, 1 for deactivation below), then
        // the msaut rows, then the PADRAO rows.
        QCOMPARE(relatorio.entradas,
                 (QStringList {QStringLiteral("progresso: ") + kStatusLendoConfiguracao, QStringLiteral("detalhe: "),
                               QStringLiteral("detalhe: Configuração: %1\r\nServidor: %2   |   Banco: %3").arg(loja.Ini(), sdt::Servidor(), loja.Banco()),
                               QStringLiteral("progresso: ") + kStatusConectando,
                               QStringLiteral("progresso: ") + kStatusAtivando,
                               QStringLiteral("progresso: Gravando fim da contingência: ") + gravando + QStringLiteral("..."),
                               QStringLiteral("progresso: ") + kStatusDesconectando,
                               QStringLiteral("sucesso: 0 %1 %2").arg(terminais).arg(padroes)}));
        // The connection is closed after every run, a successful one included.
        QVERIFY(!Dentro(operacao).Conexao().Aberta());
    }
    // Another connection sees the committed values; the stored moment has zero seconds.
    QCOMPARE(Contar(loja, QStringLiteral("msaut WHERE emitircontigencia = 'Y'")), QStringList {QString::number(terminais)});
    QCOMPARE(Contar(loja, QStringLiteral("PADRAO WHERE fimcontigencianfce = '") + fim.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                              + QStringLiteral("'")),
             QStringList {QString::number(padroes)});

    RelatorioGravado relatorio;
    relatorio.Anotar(operacao.Executar(Desfecho::Operacao::Desativacao, QDateTime(), relatorio));
    // mid(2) drops reading the configuration and connecting, leaving the deactivation's own steps.
    QCOMPARE(relatorio.progresso.mid(2), (QStringList {kStatusDesativando, kStatusLimpandoFim, kStatusDesconectando}));
    QCOMPARE(relatorio.entradas.last(), QStringLiteral("sucesso: 1 %1 %2").arg(terminais).arg(padroes));
    QCOMPARE(Contar(loja, QStringLiteral("msaut WHERE emitircontigencia = 'N'")), QStringList {QString::number(terminais)});
    QCOMPARE(Contar(loja, QStringLiteral("PADRAO WHERE fimcontigencianfce IS NULL")), QStringList {QString::number(padroes)});
}

void tst_Operacao::fimNoPassadoNaoLeNemEscreve()
{
    LojaDeTeste loja(QStringLiteral("passado"), sdt::DdlDaLoja(2, 1));
    QVERIFY(loja.Valida());
    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    const QDateTime agora = QDateTime::currentDateTime();
    // The current time cut to whole minutes is never after now, so it is refused as an end that is
    // not in the future.
    const QDateTime esteMinuto(agora.date(), QTime(agora.time().hour(), agora.time().minute()));
    RelatorioGravado relatorio;
    relatorio.Anotar(operacao.Executar(Desfecho::Operacao::Ativacao, esteMinuto, relatorio));
    QCOMPARE(relatorio.desfecho, QStringLiteral("fim_nao_futuro"));
    QVERIFY(relatorio.mensagem.startsWith(QStringLiteral("DATA/HORA INVÁLIDA!\r\n")));
    QVERIFY(relatorio.progresso.isEmpty()); // the settings were not even read
    // An empty iniUsado confirms the refusal came before any settings file was looked for.
    QVERIFY(Dentro(operacao).Config().iniUsado.isEmpty());
    QCOMPARE(Contar(loja, QStringLiteral("msaut WHERE emitircontigencia = 'N'")), QStringList {QStringLiteral("2")});
}

void tst_Operacao::semArquivoDeConfiguracaoAvisa()
{
    QTemporaryDir pasta;
    // Of the three locations, one is empty and the other two are folders never created, so no
    // loxenda.ini can be found and the run stops at reading the configuration.
    OperacaoDeContingencia operacao({QString(), pasta.filePath(QStringLiteral("exe/")), pasta.filePath(QStringLiteral("fixa/"))},
                                    AgoraDoSistema);
    RelatorioGravado relatorio;
    relatorio.Anotar(operacao.Executar(Desfecho::Operacao::Desativacao, QDateTime(), relatorio));
    QCOMPARE(relatorio.desfecho, QStringLiteral("aviso_de_configuracao"));
    QVERIFY(relatorio.mensagem.startsWith(QStringLiteral("PASTA DO DROGAVIX NÃO ENCONTRADA!\r\n")));
    QCOMPARE(relatorio.progresso, QStringList {kStatusLendoConfiguracao});
    // The fields keep the defaults and name no file.
    QCOMPARE(Dentro(operacao).Config().servidor, QStringLiteral("localhost"));
    QVERIFY(Dentro(operacao).Config().iniUsado.isEmpty());
}

// An empty msaut is most likely another database than the shop's: no success, and its defaults stay.
void tst_Operacao::semCaixasNadaMuda()
{
    // Zero msaut rows and one PADRAO row.
    LojaDeTeste loja(QStringLiteral("sem-caixas"), sdt::DdlDaLoja(0, 1));
    QVERIFY(loja.Valida());
    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    // Both operations must give the same configuration warning, raised after the switching step
    // began, and leave the connection closed.
    for (const Desfecho::Operacao qual : {Desfecho::Operacao::Ativacao, Desfecho::Operacao::Desativacao}) {
        const bool desativar = qual == Desfecho::Operacao::Desativacao;
        RelatorioGravado relatorio;
        const Desfecho desfecho =
            relatorio.Anotar(operacao.Executar(qual, QDateTime::currentDateTime().addDays(1), relatorio));
        QCOMPARE(desfecho.tipo, Desfecho::Tipo::AvisoDeConfiguracao);
        QCOMPARE(desfecho.mensagem,
                 QStringLiteral("NENHUM CAIXA CADASTRADO NA TABELA MSAUT!\r\n\r\nO banco de dados %1 no servidor "
                                "%2 não tem nenhum caixa na tabela msaut: provavelmente não é o banco da "
                                "loja.\r\n\r\nConfira o Caminho e o Servidor em %3 e execute novamente.")
                     .arg(loja.Banco(), sdt::Servidor(), loja.Ini()));
        QCOMPARE(relatorio.progresso.last(), desativar ? kStatusDesativando : kStatusAtivando);
        QVERIFY(!Dentro(operacao).Conexao().Aberta());
    }
    QCOMPARE(Contar(loja, QStringLiteral("PADRAO WHERE fimcontigencianfce IS NULL")), QStringList {QStringLiteral("1")});
}

// A PADRAO without rows stores no end moment: the terminals switched alone are not a success, as the same
// state read back after a lost answer is not; a deactivation has nothing to clear.
void tst_Operacao::padraoVaziaNaoGuardaOFim()
{
    // Two terminals and no PADRAO row.
    LojaDeTeste loja(QStringLiteral("padrao-vazia"), sdt::DdlDaLoja(2, 0));
    QVERIFY(loja.Valida());
    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    RelatorioGravado relatorio;
    const Desfecho ativou =
        relatorio.Anotar(operacao.Executar(Desfecho::Operacao::Ativacao, QDateTime::currentDateTime().addDays(1), relatorio));
    QCOMPARE(relatorio.desfecho, QStringLiteral("parcial"));
    QCOMPARE(ativou.caixasNoBanco, Desfecho::Gravado::Sim);
    QCOMPARE(ativou.fimNoBanco, Desfecho::Gravado::Nao);
    // value_or(-1) makes an absent count fail the comparison instead of reading as zero.
    QCOMPARE(ativou.linhasMsaut.value_or(-1), 2);
    QCOMPARE(ativou.linhasPadrao.value_or(-1), 0);
    QCOMPARE(ativou.mensagem, QStringLiteral("A tabela PADRAO não tem nenhum registro: o fim da contingência não tem "
                                             "onde ser gravado. Confira se o loxenda.ini aponta para o banco da loja."));
    // Repeating the activation cannot store it: the advice does not say to.
    QVERIFY2(!TextoIncompleto(ativou).contains(QStringLiteral("Repita a ativação")), qPrintable(TextoIncompleto(ativou)));
    QCOMPARE(Contar(loja, QStringLiteral("msaut WHERE emitircontigencia = 'Y'")), QStringList {QStringLiteral("2")});

    RelatorioGravado desativacao;
    desativacao.Anotar(operacao.Executar(Desfecho::Operacao::Desativacao, QDateTime(), desativacao));
    // Deactivation succeeds with 2 msaut rows and 0 PADRAO rows, since clearing the end needs no
    // row.
    QCOMPARE(desativacao.entradas.last(), QStringLiteral("sucesso: 1 2 0"));
}

void tst_Operacao::colunaSoDeData_data()
{
    QTest::addColumn<int>("dias");       // the end moment's day, from today
    QTest::addColumn<QString>("desfecho");
    QTest::newRow("amanhã: o dia guardado é o fim") << 1 << "sucesso";
    QTest::newRow("hoje: o dia guardado já começou") << 0 << "parcial";
}

// A DATE column (dialect 3) keeps the day alone: the outcome names the moment stored, never the one asked
// for, and one that would be stored already past is not written.
void tst_Operacao::colunaSoDeData()
{
    QFETCH(int, dias);
    QFETCH(QString, desfecho);
    // The operation's own clock: "today" stays the same day however long the test takes, at any hour.
    const QDateTime agora(QDate(2031, 3, 10), QTime(12, 0));
    // With the clock at 2031-03-10 12:00, today's end at 23:59 is still ahead, but its stored day,
    // 2031-03-10 00:00, has already passed, so the outcome is partial. Tomorrow at 10:00 is stored
    // as 2031-03-11 00:00, still ahead, so the outcome is success.
    const QDateTime fim(agora.date().addDays(dias), dias == 0 ? QTime(23, 59) : QTime(10, 0));
    // A minimal schema whose end column is DATE rather than a timestamp, with one terminal and one
    // PADRAO row.
    const QString ddl = QStringLiteral("CREATE TABLE msaut (caixa INTEGER, emitircontigencia CHAR(1));\n"
                                       "CREATE TABLE PADRAO (id INTEGER, fimcontigencianfce DATE);\n"
                                       "INSERT INTO msaut VALUES (1, 'N');\nINSERT INTO PADRAO VALUES (1, NULL);\n");
    LojaDeTeste loja(QStringLiteral("coluna-data"), ddl);
    QVERIFY(loja.Valida());
    // The lambda holds its own copy of the fixed moment, so every reading of the operation's clock
    // returns 2031-03-10 12:00.
    OperacaoDeContingencia operacao(loja.Locais(), [agora] { return agora; });
    RelatorioGravado relatorio;
    const Desfecho d = relatorio.Anotar(operacao.Executar(Desfecho::Operacao::Ativacao, fim, relatorio));

    QCOMPARE(relatorio.desfecho, desfecho);
    // In both rows d.fim must be midnight of the end's day, the value a DATE column holds.
    const QDateTime guardado(fim.date(), QTime(0, 0));
    QCOMPARE(d.fim, guardado);
    // The terminal is switched in both rows; only the end's write depends on the day.
    QCOMPARE(Contar(loja, QStringLiteral("msaut WHERE emitircontigencia = 'Y'")), QStringList {QStringLiteral("1")});
    if (desfecho == QLatin1String("sucesso")) {
        QCOMPARE(loja.Consultar(QStringLiteral("SELECT fimcontigencianfce FROM PADRAO")),
                 QStringList {guardado.toString(QStringLiteral("yyyy-MM-dd"))});
        return;
    }
    QCOMPARE(d.fimGravado, Desfecho::Gravado::Nao);
    QCOMPARE(d.mensagem, QStringLiteral("A coluna PADRAO.fimcontigencianfce guarda só a data: o fim da contingência "
                                        "ficaria %1, que já passou. Escolha um dia a partir de amanhã.")
                             .arg(MomentoEscrito(guardado, true)));
    // The refused moment leaves the PADRAO row NULL.
    QCOMPARE(Contar(loja, QStringLiteral("PADRAO WHERE fimcontigencianfce IS NULL")), QStringList {QStringLiteral("1")});
}

void tst_Operacao::falhaDoSegundoComandoEhParcial_data()
{
    QTest::addColumn<QString>("ddl");
    QTest::addColumn<QString>("trecho");
    const QString msaut = QStringLiteral("CREATE TABLE msaut (caixa INTEGER, emitircontigencia CHAR(1));\n"
                                         "INSERT INTO msaut VALUES (1, 'N');\nINSERT INTO msaut VALUES (2, 'N');\n");
    // PADRAO exists without the end column, so the terminals' statement succeeds and the end's
    // fails, with a server message naming the column.
    QTest::newRow("sem a coluna") << msaut + QStringLiteral("CREATE TABLE PADRAO (id INTEGER);\n") << "FIMCONTIGENCIANFCE";
}

// The terminals' statement is committed before the end moment's runs: when the second fails, the outcome
// says that half is in the database, with the database's own message.
void tst_Operacao::falhaDoSegundoComandoEhParcial()
{
    QFETCH(QString, ddl);
    QFETCH(QString, trecho);
    LojaDeTeste loja(QStringLiteral("falha"), ddl);
    QVERIFY(loja.Valida());
    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    RelatorioGravado relatorio;
    const Desfecho desfecho = relatorio.Anotar(operacao.Executar(Desfecho::Operacao::Ativacao, QDateTime::currentDateTime().addDays(1), relatorio));
    QCOMPARE(relatorio.desfecho, QStringLiteral("parcial"));
    QVERIFY2(relatorio.mensagem.contains(trecho), qPrintable(relatorio.mensagem));
    QCOMPARE(desfecho.linhasMsaut.value_or(-1), 2);
    QCOMPARE(desfecho.linhasPadrao.value_or(-1), 0);
    QCOMPARE(desfecho.caixasGravados, Desfecho::Gravado::Sim);
    QCOMPARE(desfecho.fimGravado, Desfecho::Gravado::Nao);
    QVERIFY(!desfecho.conferido); // nothing was in doubt: no second connection
    QCOMPARE(desfecho.iniUsado, loja.Ini());
    // After the failure, no transaction is left open and the connection is closed.
    QVERIFY(!Dentro(operacao).Conexao().TransacaoAtiva());
    QVERIFY(!Dentro(operacao).Conexao().Aberta());
    // Both terminal rows stay switched, since their commit came before the failing statement.
    QCOMPARE(Contar(loja, QStringLiteral("msaut WHERE emitircontigencia = 'Y'")), QStringList {QStringLiteral("2")});
}

// Without the PADRAO table the terminals' statement, which reads it too, fails as a whole: no database
// without the end moment's table is left half-switched.
void tst_Operacao::semATabelaPadraoNadaMuda()
{
    // Only msaut exists, with one terminal.
    LojaDeTeste loja(QStringLiteral("sem-padrao"), QStringLiteral("CREATE TABLE msaut (caixa INTEGER, emitircontigencia CHAR(1));\n"
                                                                  "INSERT INTO msaut VALUES (1, 'N');\n"));
    QVERIFY(loja.Valida());
    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    RelatorioGravado relatorio;
    const Desfecho desfecho =
        relatorio.Anotar(operacao.Executar(Desfecho::Operacao::Ativacao, QDateTime::currentDateTime().addDays(1), relatorio));
    QCOMPARE(relatorio.desfecho, QStringLiteral("erro"));
    // The server's own text, line break included, is carried into the message.
    QVERIFY2(relatorio.mensagem.contains(QStringLiteral("Table unknown\r\nPADRAO")), qPrintable(relatorio.mensagem));
    QCOMPARE(desfecho.caixasGravados, Desfecho::Gravado::Nao);
    // No terminal was switched.
    QCOMPARE(Contar(loja, QStringLiteral("msaut WHERE emitircontigencia = 'Y'")), QStringList {QStringLiteral("0")});
}

// Which client library situation an error came with picks the hint under it: a fbclient.dll beside the
// executable that does not load is "found, yet no client", never "none found" nor the server's hint.
void tst_Operacao::dicaDoErroDizSeOClienteCarregou()
{
    QTemporaryDir raiz;
    QDir(raiz.path()).mkpath(QStringLiteral("loja"));
    QDir(raiz.path()).mkpath(QStringLiteral("exe"));
    QFile ini(raiz.filePath(QStringLiteral("loja/loxenda.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The ini names a port with no listener, so the second run gets a network failure rather than
    // a login.
    ini.write(QStringLiteral("[Loxenda]\r\nServidor=127.0.0.1/%1\r\n").arg(PortaFechada()).toUtf8());
    ini.close();
    QFile quebrada(raiz.filePath(QStringLiteral("exe/fbclient.dll")));
    QVERIFY(quebrada.open(QIODevice::WriteOnly));
    quebrada.write("não é uma biblioteca");
    quebrada.close();
    // The three locations are the shop folder, the executable folder (with a trailing slash) and a
    // fixed folder that is never created.
    OperacaoDeContingencia operacao({raiz.filePath(QStringLiteral("loja")), raiz.filePath(QStringLiteral("exe/")),
                                     raiz.filePath(QStringLiteral("fixa/"))},
                                    AgoraDoSistema);
    const QDateTime fim = QDateTime::currentDateTime().addDays(1);

    RelatorioGravado semCliente;
    // The file beside the executable is tried and does not load, so the outcome carries
    // NaoCarregou and DllUsada names that file.
    const Desfecho naoCarregou = semCliente.Anotar(operacao.Executar(Desfecho::Operacao::Ativacao, fim, semCliente));
    QCOMPARE(naoCarregou.tipo, Desfecho::Tipo::Erro);
    QCOMPARE(naoCarregou.cliente, EstadoDoCliente::NaoCarregou);
    QCOMPARE(Dentro(operacao).DllUsada(), quebrada.fileName());
    // The error line is "erro: 0", then the outcome's message, " | ", and the hint for a client
    // found but not loaded.
    QCOMPARE(semCliente.entradas.last(), QStringLiteral("erro: 0 ") + naoCarregou.mensagem
                                             + QStringLiteral(" | fbclient.dll encontrada, mas não pôde ser carregada: use a "
                                                              "do Firebird 2.5 de 32 bits."));

    // No candidate at all, but the system's client loads and the server does not answer: the server hint.
    QVERIFY(quebrada.remove());
#ifdef _WIN32
    // On Windows the case is skipped when no system client loads. Elsewhere one is expected to be
    // there.
    if (!QLibrary(QStringLiteral("fbclient")).load())
        QSKIP("nenhuma biblioteca cliente do Firebird instalada neste Windows");
#endif
    RelatorioGravado comCliente;
    const Desfecho carregado = comCliente.Anotar(operacao.Executar(Desfecho::Operacao::Ativacao, fim, comCliente));
    QCOMPARE(carregado.cliente, EstadoDoCliente::Carregado);
    // With no candidate beside the executable, DllUsada stays empty.
    QVERIFY(Dentro(operacao).DllUsada().isEmpty());
    QVERIFY2(comCliente.entradas.last().endsWith(QStringLiteral(" | Verifique se o Firebird está em execução no servidor e "
                                                                "se o loxenda.ini aponta para o servidor e banco corretos.")),
             qPrintable(comCliente.entradas.last()));
}

void tst_Operacao::abrirFalhaComAMensagemDoServidor_data()
{
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("caminho"); // empty: the shop's own database
    // kIscLogin and kIscNetworkError below are the codes the raw opening must raise; 0 skips that
    // check.
    QTest::addColumn<qlonglong>("codigo"); // 0: any code
    QTest::addColumn<QString>("mensagem"); // the whole message; empty: the client's, whatever it is

    QTest::newRow("senha errada") << sdt::Servidor() << "errada" << QString() << qlonglong(fb::kIscLogin) << QString();
    QTest::newRow("banco que não existe") << sdt::Servidor() << QString() << sdt::PastaDeBancos() + QStringLiteral("/nao-existe.fdb")
                                          << qlonglong(0) << QString();
    QTest::newRow("nenhum servidor na porta") << QStringLiteral("127.0.0.1/%1").arg(PortaFechada()) << QString() << QString()
                                              << qlonglong(fb::kIscNetworkError) << QString();
    // A 256-character password is over the 255-byte limit and must come back with the layer's own
    // message.
    QTest::newRow("senha longa demais") << sdt::Servidor() << QString(256, u'x') << QString() << qlonglong(0)
                                        << "Senha longa demais para o Firebird (mais de 255 bytes).";
}

void tst_Operacao::abrirFalhaComAMensagemDoServidor()
{
    QFETCH(QString, servidor);
    QFETCH(QString, senha);
    QFETCH(QString, caminho);
    QFETCH(qlonglong, codigo);
    QFETCH(QString, mensagem);
    LojaDeTeste loja(QStringLiteral("abrir"), sdt::DdlDaLoja(1, 1), servidor);
    QVERIFY(loja.Valida());
    // An empty senha keeps the ini LojaDeTeste wrote; otherwise the ini is rewritten with the
    // given password.
    if (!senha.isEmpty())
        loja.EscreverIni(servidor, senha);
    // A caminho replaces the whole ini, pointing Caminho at that database file while keeping the
    // right password.
    if (!caminho.isEmpty()) {
        QFile ini(loja.Ini());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Loxenda]\r\nServidor=%1\r\nCaminho=%2\r\nSenha=%3\r\n").arg(servidor, caminho, sdt::SenhaSysdba()).toUtf8());
    }
    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    QElapsedTimer relogio;
    relogio.start();
    RelatorioGravado relatorio;
    relatorio.Anotar(operacao.Executar(Desfecho::Operacao::Desativacao, QDateTime(), relatorio));
    QCOMPARE(relatorio.desfecho, QStringLiteral("erro"));
    QVERIFY(!relatorio.mensagem.isEmpty());
    if (!mensagem.isEmpty())
        QCOMPARE(relatorio.mensagem, mensagem);
    // Every failure here must come back within 5 seconds, without sitting out a timeout.
    QVERIFY(relogio.elapsed() < 5000);
    // The last step reported is connecting: nothing after the opening ran.
    QCOMPARE(relatorio.progresso.last(), kStatusConectando);
    QVERIFY(!Dentro(operacao).Conexao().Aberta());
    if (codigo != 0) {
        // The opening is repeated by hand, after loading the configuration FalhaAoAbrir needs, to
        // compare the error code.
        Dentro(operacao).CarregarConfiguracao();
        QCOMPARE(qlonglong(FalhaAoAbrir(operacao).Codigo()), codigo);
    }
    QCOMPARE(Contar(loja, QStringLiteral("msaut WHERE emitircontigencia = 'N'")), QStringList {QStringLiteral("1")});
}

void tst_Operacao::caminhoAlemDoAsciiNaMensagem()
{
    // The server quotes the path it got (in UTF-8) in its message: it must read as written.
    const QString caminho = sdt::PastaDeBancos() + QStringLiteral("/São João/Ação €.fdb");
    // No DDL: only the ini is used, and it points at a path where no database exists.
    LojaDeTeste loja(QStringLiteral("acentos"), QString());
    QFile ini(loja.Ini());
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The ini starts with a byte-order mark and is written in UTF-8. The path holds accented
    // letters and a euro sign, all outside ASCII.
    ini.write(QStringLiteral("\xFEFF[Loxenda]\r\nServidor=%1\r\nCaminho=%2\r\nSenha=%3\r\n")
                  .arg(sdt::Servidor(), caminho, sdt::SenhaSysdba())
                  .toUtf8());
    ini.close();
    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    RelatorioGravado relatorio;
    relatorio.Anotar(operacao.Executar(Desfecho::Operacao::Desativacao, QDateTime(), relatorio));
    QCOMPARE(relatorio.desfecho, QStringLiteral("erro"));
    // The path must show up in the message unchanged, character for character.
    QVERIFY2(relatorio.mensagem.contains(caminho), qPrintable(relatorio.mensagem));
}

void tst_Operacao::servidorComPortaDepoisDaBarra()
{
    // The server is written as host/port, the form the operation must split.
    LojaDeTeste loja(QStringLiteral("porta"), sdt::DdlDaLoja(2, 1), QStringLiteral("127.0.0.1/%1").arg(sdt::Porta()));
    QVERIFY(loja.Valida());
    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    Dentro(operacao).CarregarConfiguracao();
    Dentro(operacao).ConfigurarConexao();
    // After the configuration steps, the port taken from after the slash must be the test
    // server's.
    QCOMPARE(Dentro(operacao).Conexao().Parametros().porta, QString::number(sdt::Porta()));
    RelatorioGravado relatorio;
    relatorio.Anotar(operacao.Executar(Desfecho::Operacao::Desativacao, QDateTime(), relatorio));
    // A full deactivation through that port then succeeds, with 2 terminals and 1 PADRAO row.
    QCOMPARE(relatorio.entradas.last(), QStringLiteral("sucesso: 1 2 1"));
}

void tst_Operacao::linhaPresaFalhaNoTempoLimite()
{
    LojaDeTeste loja(QStringLiteral("presa"), sdt::DdlDaLoja(3, 1));
    QVERIFY(loja.Valida());
    // Another terminal holds one row in an open transaction.
    const auto outroCaixa = loja.OutroCaixaSegurando(QStringLiteral("UPDATE msaut SET emitircontigencia = 'X' WHERE caixa = 2"));

    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    QElapsedTimer relogio;
    relogio.start();
    RelatorioGravado relatorio;
    relatorio.Anotar(operacao.Executar(Desfecho::Operacao::Ativacao, QDateTime::currentDateTime().addDays(1), relatorio));
    const qint64 ms = relogio.elapsed();
    qInfo("linha presa: falhou em %lld ms", ms);
    QCOMPARE(relatorio.desfecho, QStringLiteral("erro"));
    // The message starts with the busy-rows text and a CR-LF; further detail follows.
    QVERIFY2(relatorio.mensagem.startsWith(TextoLinhasOcupadas() + kCrLf), qPrintable(relatorio.mensagem));
    QVERIFY(ms >= (ConexaoFirebird::kTempoLimiteBloqueioSegundos - 3) * 1000); // the server counts in whole seconds
    // The upper bound leaves room for connecting and reporting around the lock timeout.
    QVERIFY(ms < (ConexaoFirebird::kTempoLimiteBloqueioSegundos + 5) * 1000);

    // Once the other terminal lets go, the same operation goes through.
    outroCaixa->Desfazer();
    RelatorioGravado segunda;
    segunda.Anotar(operacao.Executar(Desfecho::Operacao::Ativacao, QDateTime::currentDateTime().addDays(1), segunda));
    // The same operation object, run again, switches all 3 terminals and the 1 PADRAO row.
    QCOMPARE(segunda.entradas.last(), QStringLiteral("sucesso: 0 3 1"));
}

void tst_Operacao::servidorMudoFalhaNoTempoLimiteDeConexao()
{
    // Listening is enough: the system completes the handshake and nobody ever answers.
    QTcpServer mudo;
    QVERIFY(mudo.listen(QHostAddress::LocalHost));
    LojaDeTeste loja(QStringLiteral("mudo"), QString(), QStringLiteral("127.0.0.1/%1").arg(mudo.serverPort()));
    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    QElapsedTimer relogio;
    relogio.start();
    RelatorioGravado relatorio;
    relatorio.Anotar(operacao.Executar(Desfecho::Operacao::Desativacao, QDateTime(), relatorio));
    const qint64 ms = relogio.elapsed();
    qInfo("servidor mudo: falhou em %lld ms: %s", ms, qPrintable(relatorio.mensagem));
    QCOMPARE(relatorio.desfecho, QStringLiteral("erro"));
    // A 3.0 client (one with the 3.0 API's entry point) gives up after its connect timeout; a 2.5 client
    // (the shops') applies that timeout to the TCP connection only, so the layer's own deadline ends the wait.
    const QString biblioteca = Dentro(operacao).Conexao().BibliotecaCarregada();
    QVERIFY(!biblioteca.isEmpty());
    QLibrary cliente(biblioteca);
    const bool cliente30 = cliente.resolve("fb_get_master_interface") != nullptr;
    // A 3.0 client's wait is bounded by kTempoLimiteConexaoSegundos and a 2.5 client's by
    // kPrazoDeRespostaSegundos; the message must name the one that applied.
    const int segundos = cliente30 ? ConexaoFirebird::kTempoLimiteConexaoSegundos : ConexaoFirebird::kPrazoDeRespostaSegundos;
    QVERIFY2(relatorio.mensagem.startsWith(TextoServidorSemResposta(segundos) + kCrLf), qPrintable(relatorio.mensagem));
    // Up to five seconds past the deadline are allowed for the rest of the run.
    QVERIFY(ms < (segundos + 5) * 1000);
    QVERIFY(!Dentro(operacao).Conexao().Aberta());
}

void tst_Operacao::situacaoLeSemEsperarNemEscrever()
{
    // Four terminals, three of them switched on, and two PADRAO rows, of which only id 1 gets an
    // end. The other stays NULL.
    LojaDeTeste loja(QStringLiteral("situacao"),
                     sdt::DdlDaLoja(4, 2) + QStringLiteral("UPDATE msaut SET emitircontigencia = 'Y' WHERE caixa <= 3;\n"
                                                          "UPDATE PADRAO SET fimcontigencianfce = '2030-01-02 10:00' WHERE id = 1;\n"));
    QVERIFY(loja.Valida());
    // A terminal holds a row: a reader that waited for locks would wait here.
    const auto outroCaixa = loja.OutroCaixaSegurando(QStringLiteral("UPDATE msaut SET emitircontigencia = 'N' WHERE caixa = 1"));

    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    QElapsedTimer relogio;
    relogio.start();
    const Desfecho lido = operacao.LerSituacao();
    QCOMPARE(lido.tipo, Desfecho::Tipo::Sucesso);
    const SituacaoDosCaixas &situacao = lido.situacao;
    // LerSituacao must return in under 3 seconds even though another transaction holds a row it
    // reads.
    QVERIFY(relogio.elapsed() < 3000);
    QCOMPARE(situacao.caixas, 4);
    QCOMPARE(situacao.emContingencia, 3); // what is committed
    // Only the one non-null end is listed.
    QCOMPARE(situacao.fins, QList<QDateTime> {QDateTime(QDate(2030, 1, 2), QTime(10, 0))});
    QVERIFY(!Dentro(operacao).Conexao().Aberta());
    outroCaixa->Desfazer();
    // After the hold is released, the three switched terminals are still 'Y': reading wrote
    // nothing.
    QCOMPARE(Contar(loja, QStringLiteral("msaut WHERE emitircontigencia = 'Y'")), QStringList {QStringLiteral("3")});
}

QTEST_GUILESS_MAIN(tst_Operacao)
#include "tst_Operacao.moc"
