#include "ConexaoFirebird.h"
#include "LojaDeTeste.h"
#include "OperacaoDeContingencia.h"
#include "OperacaoEmTeste.h"
#include "RelatorioGravado.h"
#include "ServidorDeTeste.h"
#include "TextosDoDesfecho.h"
#include "FimDaContingencia.h"
#include "Textos.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

namespace sdt = servidor_de_teste;

Q_DECLARE_METATYPE(EstadoDoCliente)

namespace {

// A login of the tests' own, with only the permissions each case grants it.
const QString kUsuario = QStringLiteral("ZOZURO_RECUSA");
const QString kSenha = QStringLiteral("recusa1");

const QString kVerifiqueOServidor = QStringLiteral("Verifique se o Firebird está em execução no servidor");

void EscreverIni(const LojaDeTeste &loja, const QString &servidor, const QString &usuario, const QString &senha)
{
    QFile ini(loja.Ini());
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(QStringLiteral("[Loxenda]\r\nServidor=%1\r\nCaminho=%2\r\nUsuario=%3\r\nSenha=%4\r\n")
                  .arg(servidor, loja.Banco(), usuario, senha)
                  .toUtf8());
}

QString Contar(const LojaDeTeste &loja, const QString &onde)
{
    return loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM ") + onde).value(0);
}

// gfix on the test's database, as SYSDBA; the password goes through the environment (only the rows of
// Linux run it).
bool Gfix(const LojaDeTeste &loja, const QStringList &argumentos)
{
    QProcess gfix;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    ambiente.insert(QStringLiteral("ISC_PASSWORD"), sdt::SenhaSysdba());
    gfix.setProcessEnvironment(ambiente);
    gfix.start(QStringLiteral("gfix"), argumentos + QStringList {sdt::Servidor() + u':' + loja.Banco()});
    return gfix.waitForFinished(30000) && gfix.exitStatus() == QProcess::NormalExit && gfix.exitCode() == 0;
}

#ifndef _WIN32
// What isql-fb itself says when it cannot attach `conexao`: its lines, each without the "-" it puts before
// the second and later ones.
QStringList TextoDoIsql(const QString &conexao)
{
    QProcess isql;
    isql.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                           QStringLiteral("-password"), QStringLiteral("x"), conexao});
    isql.closeWriteChannel();
    if (!isql.waitForFinished(30000))
        return {};
    QStringList linhas;
    for (QString linha : QString::fromUtf8(isql.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts)) {
        if (linha.startsWith(QStringLiteral("Statement failed")) || linha.startsWith(QStringLiteral("Use CONNECT")))
            continue;
        if (linha.startsWith(u'-'))
            linha.remove(0, 1);
        linhas << linha.trimmed();
    }
    return linhas;
}
#endif

} // namespace

// Each outcome says what happened as it happened. The server answers, and refuses: the outcome says what
// was refused and what would lift the refusal, never that the server may not be running, and a partial
// never says that repeating as it is would complete it. The end moment that passes while a statement
// waits is said to have passed, not blamed on the column.
class tst_TextosDoBanco : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void recusaDizOQueFalta_data();
    void recusaDizOQueFalta();
    void dicaSegueQuemRespondeu_data();
    void dicaSegueQuemRespondeu();
    void fimQuePassaNaEsperaNaoCulpaAColuna();
    void servidorOcupadoNaoEhMudo();
#ifndef _WIN32
    void textoDaConexaoEhODoCliente_data();
    void textoDaConexaoEhODoCliente();
#endif
};

void tst_TextosDoBanco::initTestCase()
{
    LojaDeTeste usuarios(QStringLiteral("recusas-usuario"), QString());
    QVERIFY(usuarios.Valida());
    // A legacy login, which the 2.5 client of the tests under Wine can use as well.
    usuarios.Consultar(QStringLiteral("CREATE OR ALTER USER %1 PASSWORD '%2' USING PLUGIN Legacy_UserManager; COMMIT")
                           .arg(kUsuario, kSenha));
}

void tst_TextosDoBanco::cleanupTestCase()
{
    LojaDeTeste usuarios(QStringLiteral("recusas-usuario"), QString());
    usuarios.Consultar(QStringLiteral("DROP USER %1 USING PLUGIN Legacy_UserManager; COMMIT").arg(kUsuario));
}

void tst_TextosDoBanco::recusaDizOQueFalta_data()
{
    QTest::addColumn<QString>("preparo");   // run as SYSDBA once the shop's tables are in
    QTest::addColumn<QStringList>("gfix");  // then gfix with these options, when any
    QTest::addColumn<bool>("comoUsuario");  // the ini names the tests' own login instead of SYSDBA
    QTest::addColumn<QString>("desfecho");
    QTest::addColumn<QString>("inicio");    // how the message begins
    QTest::addColumn<QString>("caixasY");   // terminals in contingency afterwards
    const QString semUpdateNoPadrao = QStringLiteral("GRANT SELECT, UPDATE ON msaut TO %1; GRANT SELECT ON PADRAO TO %1; COMMIT")
                                          .arg(kUsuario);
    const QString semUpdateNoMsaut = QStringLiteral("GRANT SELECT ON msaut TO %1; GRANT ALL ON PADRAO TO %1; COMMIT").arg(kUsuario);
    QTest::newRow("sem UPDATE em PADRAO")
        << semUpdateNoPadrao << QStringList() << true << "parcial"
        << QStringLiteral("O usuário %1 não tem permissão de UPDATE na tabela PADRAO no banco de dados: quem administra o "
                          "banco precisa executar nele GRANT UPDATE ON PADRAO TO %1; até lá, repetir a operação não "
                          "adianta.\r\nno permission for UPDATE access to TABLE PADRAO")
               .arg(kUsuario)
        << "3";
    QTest::newRow("sem UPDATE em msaut")
        << semUpdateNoMsaut << QStringList() << true << "erro"
        << QStringLiteral("O usuário %1 não tem permissão de UPDATE na tabela MSAUT no banco de dados: quem administra o "
                          "banco precisa executar nele GRANT UPDATE ON MSAUT TO %1; até lá, repetir a operação não "
                          "adianta.\r\nno permission for UPDATE access to TABLE MSAUT")
               .arg(kUsuario)
        << "0";
    // The end moment could not be checked once written: the login is refused before anything is committed.
    const QString semSelectNoPadrao = QStringLiteral("GRANT ALL ON msaut TO %1; GRANT UPDATE ON PADRAO TO %1; COMMIT")
                                          .arg(kUsuario);
    QTest::newRow("sem SELECT em PADRAO")
        << semSelectNoPadrao << QStringList() << true << "erro"
        << QStringLiteral("O usuário %1 não tem permissão de SELECT na tabela PADRAO no banco de dados: quem administra o "
                          "banco precisa executar nele GRANT SELECT ON PADRAO TO %1; até lá, repetir a operação não "
                          "adianta.\r\nno permission for SELECT access to TABLE PADRAO")
               .arg(kUsuario)
        << "0";
    QTest::newRow("gatilho que recusa")
        << QStringLiteral("CREATE EXCEPTION CAIXA_TRAVADO 'caixa travado pela matriz'; COMMIT;\n"
                          "SET TERM ^;\nCREATE TRIGGER MSAUT_TRAVADO FOR msaut BEFORE UPDATE AS BEGIN "
                          "EXCEPTION CAIXA_TRAVADO; END^\nSET TERM ;^\nCOMMIT")
        << QStringList() << false << "erro"
        << QStringLiteral("Um gatilho (trigger) do banco de dados recusou a alteração, com a mensagem abaixo: é uma regra "
                          "do próprio banco da loja, e repetir a operação não adianta enquanto ela valer.\r\nexception ")
        << "0";
#ifndef _WIN32
    QTest::newRow("banco só de leitura")
        << QString() << QStringList {QStringLiteral("-mode"), QStringLiteral("read_only")} << false << "erro"
        << QStringLiteral("O banco de dados está marcado como somente leitura no servidor: nada pode ser gravado nele até "
                          "que quem o administra o libere para gravação (gfix -mode read_write).\r\nattempted update on "
                          "read-only database")
        << "0";
    QTest::newRow("banco desligado")
        << QString() << QStringList {QStringLiteral("-shut"), QStringLiteral("full"), QStringLiteral("-force"), QStringLiteral("0")}
        << false << "erro"
        << QStringLiteral("O banco de dados está desligado (shutdown) no servidor: ninguém pode usá-lo até que quem o "
                          "administra o religue (gfix -online).\r\n")
        << "0";
#endif
}

void tst_TextosDoBanco::recusaDizOQueFalta()
{
    QFETCH(QString, preparo);
    QFETCH(QStringList, gfix);
    QFETCH(bool, comoUsuario);
    QFETCH(QString, desfecho);
    QFETCH(QString, inicio);
    QFETCH(QString, caixasY);

    static int rodada = 0;
    LojaDeTeste loja(QStringLiteral("recusa-%1").arg(++rodada), sdt::DdlDaLoja(3, 1));
    QVERIFY(loja.Valida());
    if (!preparo.isEmpty())
        loja.Consultar(preparo);
    if (comoUsuario)
        EscreverIni(loja, sdt::Servidor(), kUsuario, kSenha);
    if (!gfix.isEmpty())
        QVERIFY(Gfix(loja, gfix));
    // The database back to normal before it is counted, and on every way out.
    const auto religar = [&] {
        if (!gfix.isEmpty())
            Gfix(loja, {gfix.first() == QStringLiteral("-mode") ? QStringLiteral("-mode") : QStringLiteral("-online"),
                        gfix.first() == QStringLiteral("-mode") ? QStringLiteral("read_write") : QStringLiteral("normal")});
    };
    auto religarNaSaida = qScopeGuard(religar);
    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    RelatorioGravado relatorio;
    const Desfecho d = relatorio.Anotar(
        operacao.Executar(Desfecho::Operacao::Ativacao, QDateTime(QDate::currentDate().addDays(2), QTime(10, 0)), relatorio));

    qInfo("%s", qPrintable(relatorio.entradas.last()));
    QCOMPARE(relatorio.desfecho, desfecho);
    QVERIFY2(d.mensagem.startsWith(inicio), qPrintable(d.mensagem));
    QCOMPARE(d.cliente, EstadoDoCliente::Recusado);
    QVERIFY(!DicaDoErro(d.cliente).startsWith(kVerifiqueOServidor));
    if (desfecho == QStringLiteral("parcial")) {
        const QString texto = TextoIncompleto(d);
        QVERIFY2(texto.endsWith(QStringLiteral("\r\n\r\nRepetir agora não adianta: corrija antes o motivo acima; depois, "
                                               "repita a ativação (os dois comandos podem ser repetidos sem risco).")),
                 qPrintable(texto));
    }
    religarNaSaida.dismiss();
    religar();
    QCOMPARE(Contar(loja, QStringLiteral("msaut WHERE emitircontigencia = 'Y'")), caixasY);
    QCOMPARE(Contar(loja, QStringLiteral("PADRAO WHERE fimcontigencianfce IS NOT NULL")), QStringLiteral("0"));
}

void tst_TextosDoBanco::dicaSegueQuemRespondeu_data()
{
    QTest::addColumn<QString>("servidor"); // the ini's Servidor, "" for the shop's own
    QTest::addColumn<QString>("senha");    // the ini's Senha, "" for the right one
    QTest::addColumn<QString>("banco");    // the ini's Caminho, "" for the shop's own
    QTest::addColumn<EstadoDoCliente>("cliente");
    QTcpServer porta;
    QVERIFY(porta.listen(QHostAddress::LocalHost));
    const quint16 fechada = porta.serverPort();
    porta.close();
    QTest::newRow("porta fechada") << QStringLiteral("127.0.0.1/%1").arg(fechada) << "" << "" << EstadoDoCliente::Carregado;
    QTest::newRow("senha errada") << "" << "nao-eh-esta" << "" << EstadoDoCliente::ConexaoRecusada;
    QTest::newRow("banco que não existe") << "" << "" << "/tmp/nao-existe/loja.fdb" << EstadoDoCliente::ConexaoRecusada;
}

// Where the server never answered (a closed port answers at once), the hint is to check that it runs;
// where it answered and refused the connection, to check the settings.
void tst_TextosDoBanco::dicaSegueQuemRespondeu()
{
    QFETCH(QString, servidor);
    QFETCH(QString, senha);
    QFETCH(QString, banco);
    QFETCH(EstadoDoCliente, cliente);
    LojaDeTeste loja(QStringLiteral("recusa-dica"), sdt::DdlDaLoja(3, 1));
    QVERIFY(loja.Valida());
    QFile ini(loja.Ini());
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(QStringLiteral("[Loxenda]\r\nServidor=%1\r\nCaminho=%2\r\nUsuario=SYSDBA\r\nSenha=%3\r\n")
                  .arg(servidor.isEmpty() ? sdt::Servidor() : servidor, banco.isEmpty() ? loja.Banco() : banco,
                       senha.isEmpty() ? sdt::SenhaSysdba() : senha)
                  .toUtf8());
    ini.close();
    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    RelatorioGravado relatorio;
    const Desfecho d = relatorio.Anotar(operacao.Executar(Desfecho::Operacao::Desativacao, QDateTime(), relatorio));
    qInfo("%s", qPrintable(relatorio.entradas.last()));
    QCOMPARE(relatorio.desfecho, QStringLiteral("erro"));
    QCOMPARE(d.cliente, cliente);
    QCOMPARE(DicaDoErro(d.cliente).startsWith(kVerifiqueOServidor), cliente == EstadoDoCliente::Carregado);
}

// The end moment is a few seconds ahead when the activation starts; the defaults row is held by another
// terminal until the operation's clock has passed it: once it is let go, the moment stored would already be
// past. The column keeps the whole moment, so it is the wait that is named.
void tst_TextosDoBanco::fimQuePassaNaEsperaNaoCulpaAColuna()
{
    LojaDeTeste loja(QStringLiteral("recusa-fim-na-espera"), sdt::DdlDaLoja(3, 1));
    QVERIFY(loja.Valida());
    auto outroCaixa = loja.OutroCaixaSegurando(QStringLiteral("UPDATE PADRAO SET fimcontigencianfce = NULL"));
    const QDateTime inicio = QDateTime::currentDateTime();
    const QDateTime fim = inicio.addSecs(2);
    std::atomic<bool> passou {false};
    const Relogio relogio = [&] { return passou ? fim.addSecs(2) : inicio; };
    std::thread soltar([&] {
        // The end moment's statement waits on the row: the moment passes, then the row is let go.
        sdt::EsperarInstrucaoEmCurso(loja.Banco(), QStringLiteral("SET P.fimcontigencianfce"));
        passou = true;
        outroCaixa->Desfazer();
    });
    OperacaoDeContingencia operacao(loja.Locais(), relogio);
    RelatorioGravado relatorio;
    const Desfecho d = relatorio.Anotar(operacao.Executar(Desfecho::Operacao::Ativacao, fim, relatorio));
    soltar.join();

    QCOMPARE(relatorio.desfecho, QStringLiteral("parcial"));
    QCOMPARE(d.fimGravado, Desfecho::Gravado::Nao);
    QCOMPARE(d.mensagem, QStringLiteral("O fim da contingência (%1) passou enquanto o comando esperava a vez no servidor, "
                                        "e por isso não foi gravado. Escolha um fim no futuro.")
                             .arg(FormatarMomento(fim, Separadores::DoLocal(QLocale::system()), true)));
    QCOMPARE(Contar(loja, QStringLiteral("msaut WHERE emitircontigencia = 'Y'")), QStringLiteral("3"));
    QCOMPARE(Contar(loja, QStringLiteral("PADRAO WHERE fimcontigencianfce IS NOT NULL")), QStringLiteral("0"));
}

// The defaults row held past the step's bound (shorter here than the server's own wait for held rows):
// the server is there, waiting, and answers the request to cancel. Busy, not silent; and the attachment,
// whole, is closed the ordinary way.
void tst_TextosDoBanco::servidorOcupadoNaoEhMudo()
{
    LojaDeTeste loja(QStringLiteral("recusa-ocupado"), sdt::DdlDaLoja(3, 1));
    QVERIFY(loja.Valida());
    const auto outroCaixa = loja.OutroCaixaSegurando(QStringLiteral("UPDATE PADRAO SET fimcontigencianfce = NULL"));
    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    Dentro(operacao).Conexao().EncurtarPrazoDeResposta(std::chrono::seconds(4));
    RelatorioGravado relatorio;
    const Desfecho d = relatorio.Anotar(
        operacao.Executar(Desfecho::Operacao::Ativacao, QDateTime(QDate::currentDate().addDays(2), QTime(10, 0)), relatorio));

    QCOMPARE(relatorio.desfecho, QStringLiteral("parcial"));
    static const QRegularExpression ocupado(QStringLiteral(
        "^O servidor do banco de dados está ligado, mas não concluiu o comando em (1 segundo|[2-4] segundos): ele estava "
        "ocupado, esperando outra coisa no banco \\(uma linha presa por outro caixa ou programa, um gatilho demorado\\). "
        "O comando foi cancelado; aguarde um momento e tente novamente.\r\noperation was cancelled"));
    QVERIFY2(ocupado.match(d.mensagem).hasMatch(), qPrintable(d.mensagem));
    QVERIFY2(TextoIncompleto(d).endsWith(QStringLiteral("Repita a ativação: os dois comandos podem ser repetidos sem risco.")),
             qPrintable(TextoIncompleto(d)));
    QVERIFY(!Dentro(operacao).Conexao().Aberta());
    QCOMPARE(Contar(loja, QStringLiteral("msaut WHERE emitircontigencia = 'Y'")), QStringLiteral("3"));
    QCOMPARE(Contar(loja, QStringLiteral("PADRAO WHERE fimcontigencianfce IS NOT NULL")), QStringLiteral("0"));
    // Only the other terminal's attachment and the count's own are left: this one was detached.
    QCOMPARE(Contar(loja, QStringLiteral("MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0")), QStringLiteral("2"));
}

#ifndef _WIN32
void tst_TextosDoBanco::textoDaConexaoEhODoCliente_data()
{
    QTest::addColumn<QString>("servidor");
    QTcpServer porta;
    QVERIFY(porta.listen(QHostAddress::LocalHost));
    const quint16 fechada = porta.serverPort();
    porta.close();
    // The server listens on IPv4 only (or the machine has no IPv6): the attach fails at once either way.
    QTest::newRow("IPv6") << "[::1]";
    QTest::newRow("porta fechada") << QStringLiteral("127.0.0.1/%1").arg(fechada);
}

// The attach's error is the client's own text, the same as isql-fb's for the same server, every time (it
// is read on the thread that attached, while the strings it points at still exist).
void tst_TextosDoBanco::textoDaConexaoEhODoCliente()
{
    QFETCH(QString, servidor);
    LojaDeTeste loja(QStringLiteral("recusa-conexao"), QString(), servidor);
    QVERIFY(loja.Valida());
    const QStringList doIsql = TextoDoIsql(servidor + u':' + loja.Banco());
    QVERIFY2(doIsql.size() >= 2, qPrintable(doIsql.join(u'|')));
    QVERIFY2(doIsql.first().contains(QStringLiteral("host")), qPrintable(doIsql.join(u'|')));
    for (int vez = 0; vez < 5; ++vez) {
        OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
        RelatorioGravado relatorio;
        const Desfecho d = relatorio.Anotar(operacao.Executar(Desfecho::Operacao::Desativacao, QDateTime(), relatorio));
        QCOMPARE(relatorio.desfecho, QStringLiteral("erro"));
        if (vez == 0)
            qInfo("%s", qPrintable(d.mensagem));
        QCOMPARE(d.mensagem.split(QStringLiteral("\r\n")), doIsql);
    }
}
#endif

QTEST_GUILESS_MAIN(tst_TextosDoBanco)
#include "tst_TextosDoBanco.moc"
