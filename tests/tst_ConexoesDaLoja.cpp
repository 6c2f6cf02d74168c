#include "ConexoesDaLoja.h"
#include "LeituraDasConexoes.h"
#include "LojaDeTeste.h"
#include "OperacaoDeContingencia.h"
#include "OperacaoEmTeste.h"
#include "RegraDoDesfecho.h"
#include "RelatorioGravado.h"
#include "SaidaDoPrograma.h"
#include "ServidorDeTeste.h"
#include "TextosDoDesfecho.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <vector>

namespace sdt = servidor_de_teste;

Q_DECLARE_METATYPE(Desfecho::Gravado)
Q_DECLARE_METATYPE(Desfecho::Operacao)

namespace {

const QString kAte = QStringLiteral("19/12/2030 10:00");
const QDateTime kFim(QDate(2030, 12, 19), QTime(10, 0));

// A login of the tests' own that is neither SYSDBA nor the owner of the shops' databases.
const QString kUsuario = QStringLiteral("ZOZURO_CONEXOES");
const QString kSenha = QStringLiteral("conexoes1");

// A terminal as the point-of-sale program holds one: a connection of its own, left open, and its number
// as the server knows it.
struct Terminal
{
    std::unique_ptr<ConexaoFirebird> conexao;
    qint64 id = 0;
};

Terminal AbrirTerminal(const LojaDeTeste &loja)
{
    Terminal terminal;
    terminal.conexao = loja.Conectar();
    terminal.conexao->IniciarTransacao(ModoDaTransacao::Leitura);
    terminal.id = terminal.conexao->ConsultarUmaLinha(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"),
                                                      {TipoDaColuna::Inteiro})
                      .value(0)
                      .toLongLong();
    terminal.conexao->Confirmar();
    return terminal;
}

QList<qint64> Ids(const ConexoesDaLoja &conexoes)
{
    QList<qint64> ids;
    for (const ConexaoDaLoja &conexao : conexoes.lista)
        ids << conexao.id;
    return ids;
}

void EscreverIni(const LojaDeTeste &loja, const QString &usuario, const QString &senha)
{
    QFile ini(loja.Ini());
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(QStringLiteral("[Loxenda]\r\nServidor=%1\r\nCaminho=%2\r\nUsuario=%3\r\nSenha=%4\r\n")
                  .arg(sdt::Servidor(), loja.Banco(), usuario, senha)
                  .toUtf8());
}

// The console program as a technician's script runs it.
Resultado Rodar(const QStringList &argumentos)
{
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char *nome : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        ambiente.remove(QString::fromLatin1(nome));
    processo.setProcessEnvironment(ambiente);
    processo.start(QStringLiteral(ZOZURO_PROGRAMA), argumentos);
    processo.closeWriteChannel();
    if (!processo.waitForFinished(120000))
        return {};
    return {processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1,
            Linhas(processo.readAllStandardOutput()), Linhas(processo.readAllStandardError())};
}

QJsonObject Objeto(const Resultado &r)
{
    return QJsonDocument::fromJson(r.saida.value(0).toUtf8()).object();
}

// The program file the test's own connections name: this test's.
QString NomeDoTeste()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

} // namespace

// After a switch the outcome names the connections that began before its first commit, whose programs
// keep the old mode until restarted, and never the program's own; a state query names every one. What
// the login or the server does not let be seen is said, and changes nothing else of the outcome.
class tst_ConexoesDaLoja : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void soAsAnterioresAoPrimeiroCommit_data();
    void soAsAnterioresAoPrimeiroCommit();
    void loginQueSoVeAsSuas();
    void monitoramentoRecusadoNaoMudaODesfecho();
    void textoEJsonDoPrograma();
    void variasLojas();
    void colunasDoServidor_data();
    void colunasDoServidor();
    void soDepoisDosCaixasComutados_data();
    void soDepoisDosCaixasComutados();
};

void tst_ConexoesDaLoja::initTestCase()
{
    QVERIFY2(!sdt::SenhaSysdba().isEmpty(), "senha do SYSDBA do servidor local não encontrada");
    LojaDeTeste usuarios(QStringLiteral("conexoes-usuario"), QString());
    QVERIFY(usuarios.Valida());
    // A legacy login, which the 2.5 client of the tests under Wine can use as well.
    usuarios.Consultar(QStringLiteral("CREATE OR ALTER USER %1 PASSWORD '%2' USING PLUGIN Legacy_UserManager; COMMIT")
                           .arg(kUsuario, kSenha));
}

void tst_ConexoesDaLoja::cleanupTestCase()
{
    LojaDeTeste usuarios(QStringLiteral("conexoes-usuario"), QString());
    usuarios.Consultar(QStringLiteral("DROP USER %1 USING PLUGIN Legacy_UserManager; COMMIT").arg(kUsuario));
}

void tst_ConexoesDaLoja::soAsAnterioresAoPrimeiroCommit_data()
{
    QTest::addColumn<QString>("dialeto"); // the DDL's first line
    QTest::addColumn<bool>("desativar");
    QTest::newRow("ativação") << QString() << false;
    QTest::newRow("desativação") << QString() << true;
    QTest::newRow("ativação num banco de dialeto 1") << QStringLiteral("SET SQL DIALECT 1;\n") << false;
}

// Two terminals connected before the switch, one after: the switch names the two (oldest first, each with
// when it began), and neither its own connection nor the server's workers; the state query then names the
// three.
void tst_ConexoesDaLoja::soAsAnterioresAoPrimeiroCommit()
{
    QFETCH(QString, dialeto);
    QFETCH(bool, desativar);
    LojaDeTeste loja(QStringLiteral("conexoes-antes"), dialeto + sdt::DdlDaLoja(3, 1));
    QVERIFY(loja.Valida());
    // The server counts whole seconds.
    const QDateTime inicio = QDateTime::currentDateTime().addSecs(-1);
    const Terminal primeiro = AbrirTerminal(loja);
    const Terminal segundo = AbrirTerminal(loja);

    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    RelatorioGravado relatorio;
    const Desfecho troca = operacao.Executar(desativar ? Desfecho::Operacao::Desativacao : Desfecho::Operacao::Ativacao,
                                             kFim, relatorio);
    const QDateTime fimDaTroca = QDateTime::currentDateTime();
    QCOMPARE(int(troca.tipo), int(Desfecho::Tipo::Sucesso));
    QVERIFY(troca.conexoes);
    QCOMPARE(int(troca.conexoes->vistas), int(ConexoesDaLoja::Vistas::Todas));
    QCOMPARE(Ids(*troca.conexoes), (QList<qint64> {primeiro.id, segundo.id}));
    QCOMPARE(troca.conexoes->total, 2);
    for (const ConexaoDaLoja &conexao : troca.conexoes->lista) {
        QVERIFY2(conexao.desde >= inicio && conexao.desde <= fimDaTroca, qPrintable(conexao.desde.toString(Qt::ISODate)));
        QCOMPARE(conexao.NomeDoPrograma(), NomeDoTeste());
        QVERIFY(!conexao.endereco.isEmpty());
        QCOMPARE(conexao.usuario, QStringLiteral("SYSDBA"));
    }
    QVERIFY(troca.conexoes->lista[0].desde <= troca.conexoes->lista[1].desde);
    // The window's card names each, one a line, below the outcome's own text.
    const QStringList cartao = TextoDoCartao(troca, Separadores()).split(QStringLiteral("\r\n"));
    QCOMPARE(cartao.mid(cartao.size() - 2), (QStringList {TextoDaConexao(troca.conexoes->lista[0], Separadores()),
                                                          TextoDaConexao(troca.conexoes->lista[1], Separadores())}));

    const Terminal depois = AbrirTerminal(loja);
    const Desfecho situacao = operacao.LerSituacao();
    QCOMPARE(int(situacao.tipo), int(Desfecho::Tipo::Sucesso));
    QCOMPARE(situacao.situacao.caixas, 3);
    QVERIFY(situacao.conexoes);
    QCOMPARE(Ids(*situacao.conexoes), (QList<qint64> {primeiro.id, segundo.id, depois.id}));
    // Each read counts a connection's start back from its own moment in whole seconds: within one.
    QVERIFY(situacao.conexoes->lista[2].desde >= troca.conexoes->lista[1].desde.addSecs(-1));
}

// A login that is neither SYSDBA nor the database's owner sees only its own login's connections: those
// are named, and the outcome says the others could not be seen, never that there are none.
void tst_ConexoesDaLoja::loginQueSoVeAsSuas()
{
    LojaDeTeste loja(QStringLiteral("conexoes-usuario-comum"), sdt::DdlDaLoja(3, 1));
    QVERIFY(loja.Valida());
    loja.Consultar(QStringLiteral("GRANT ALL ON msaut TO %1; GRANT ALL ON PADRAO TO %1; COMMIT").arg(kUsuario));
    const Terminal doSysdba = AbrirTerminal(loja);
    EscreverIni(loja, kUsuario, kSenha);
    Terminal doUsuario = AbrirTerminal(loja);

    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    RelatorioGravado relatorio;
    const Desfecho ativacao = operacao.Executar(Desfecho::Operacao::Ativacao, kFim, relatorio);
    QCOMPARE(int(ativacao.tipo), int(Desfecho::Tipo::Sucesso));
    QVERIFY(ativacao.conexoes);
    QCOMPARE(int(ativacao.conexoes->vistas), int(ConexoesDaLoja::Vistas::DoUsuario));
    QCOMPARE(Ids(*ativacao.conexoes), QList<qint64> {doUsuario.id});
    const QString linhas = LinhasDasConexoes(*ativacao.conexoes, true, Separadores()).join(u'\n');
    QVERIFY2(linhas.contains(QStringLiteral("do mesmo usuário")), qPrintable(linhas));
    QVERIFY2(linhas.contains(QStringLiteral("outros usuários não puderam ser vistas")), qPrintable(linhas));

    // With none of its own left, still not "none": the window's card says it too.
    doUsuario.conexao.reset();
    const Desfecho desativacao = operacao.Executar(Desfecho::Operacao::Desativacao, QDateTime(), relatorio);
    QCOMPARE(int(desativacao.tipo), int(Desfecho::Tipo::Sucesso));
    QVERIFY(desativacao.conexoes);
    QCOMPARE(desativacao.conexoes->total, 0);
    const QStringList semNenhuma = LinhasDasConexoes(*desativacao.conexoes, true, Separadores());
    QCOMPARE(semNenhuma, QStringList {TextoDasNaoVistas(*desativacao.conexoes, true)});
    QVERIFY(TextoDoCartao(desativacao, Separadores()).endsWith(semNenhuma.first()));
}

// A server without the monitoring tables, or refusing them: the read alone fails, inside the terminals'
// statement, and says so; the switch and the state query are as they would be without it.
void tst_ConexoesDaLoja::monitoramentoRecusadoNaoMudaODesfecho()
{
    LojaDeTeste loja(QStringLiteral("conexoes-recusadas"), sdt::DdlDaLoja(3, 1));
    QVERIFY(loja.Valida());
    const Terminal terminal = AbrirTerminal(loja);
    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    Dentro(operacao).LerConexoesDe(QStringLiteral("MON$NAO_EXISTE"));

    RelatorioGravado relatorio;
    const Desfecho ativacao = operacao.Executar(Desfecho::Operacao::Ativacao, kFim, relatorio);
    QCOMPARE(int(ativacao.tipo), int(Desfecho::Tipo::Sucesso));
    QCOMPARE(ativacao.linhasMsaut.value_or(-1), 3);
    QCOMPARE(ativacao.linhasPadrao.value_or(-1), 1);
    QCOMPARE(ativacao.mensagem, QString());
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")), QStringList {"3"});
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM PADRAO WHERE fimcontigencianfce IS NOT NULL")),
             QStringList {"1"});
    QVERIFY(ativacao.conexoes);
    QCOMPARE(int(ativacao.conexoes->vistas), int(ConexoesDaLoja::Vistas::Nenhuma));
    QVERIFY(ativacao.conexoes->codigoDoErro != 0);
    QCOMPARE(ativacao.conexoes->total, 0);
    const QStringList linhas = LinhasDasConexoes(*ativacao.conexoes, true, Separadores());
    QCOMPARE(linhas.size(), 1);
    QVERIFY2(linhas.first().startsWith(QStringLiteral("As conexões abertas antes da troca não puderam ser vistas")),
             qPrintable(linhas.first()));

    const Desfecho situacao = operacao.LerSituacao();
    QCOMPARE(int(situacao.tipo), int(Desfecho::Tipo::Sucesso));
    QCOMPARE(situacao.situacao.emContingencia, 3);
    QVERIFY(situacao.conexoes);
    QCOMPARE(int(situacao.conexoes->vistas), int(ConexoesDaLoja::Vistas::Nenhuma));
}

// What a technician reads: the JSON's array with each connection's whole path, the text's lines, and the
// state query's list with the note that the database keeps no moment of the last switch.
void tst_ConexoesDaLoja::textoEJsonDoPrograma()
{
    LojaDeTeste loja(QStringLiteral("conexoes-programa"), sdt::DdlDaLoja(3, 1));
    QVERIFY(loja.Valida());
    const Terminal primeiro = AbrirTerminal(loja);
    const Terminal segundo = AbrirTerminal(loja);
    const QString alvo = loja.Locais().primeiroArgumento;

    const Resultado ativacao = Rodar({QStringLiteral("--ativar"), QStringLiteral("--ate"), kAte, QStringLiteral("--json"), alvo});
    QCOMPARE(ativacao.status, 0);
    const QJsonObject objeto = Objeto(ativacao);
    QCOMPARE(objeto.value(QStringLiteral("conexoes_total")).toInt(), 2);
    QCOMPARE(objeto.value(QStringLiteral("conexoes_vistas")).toString(), QStringLiteral("todas"));
    const QJsonArray anteriores = objeto.value(QStringLiteral("conexoes_anteriores")).toArray();
    QCOMPARE(anteriores.size(), 2);
    QCOMPARE(anteriores.at(0).toObject().value(QStringLiteral("id")).toVariant().toLongLong(), primeiro.id);
    QCOMPARE(anteriores.at(1).toObject().value(QStringLiteral("id")).toVariant().toLongLong(), segundo.id);
    for (const QJsonValue &valor : anteriores) {
        const QJsonObject conexao = valor.toObject();
        QVERIFY(QDateTime::fromString(conexao.value(QStringLiteral("desde")).toString(), Qt::ISODate).isValid());
        // The whole path, with its folders.
        const QString programa = conexao.value(QStringLiteral("programa")).toString();
        QVERIFY2(programa.endsWith(NomeDoTeste()) && programa.size() > NomeDoTeste().size(), qPrintable(programa));
    }

    const Terminal depois = AbrirTerminal(loja);
    const Resultado situacao = Rodar({QStringLiteral("--situacao"), alvo});
    QCOMPARE(situacao.status, 0);
    const QString tudo = situacao.saida.join(u'\n');
    QVERIFY2(situacao.saida.contains(QStringLiteral("Conexões com o banco agora: 3")), qPrintable(tudo));
    QCOMPARE(situacao.saida.filter(QStringLiteral(", ") + NomeDoTeste() + QStringLiteral(", desde ")).size(), 3);
    QVERIFY2(tudo.contains(QStringLiteral("O banco não guarda o momento da última troca")), qPrintable(tudo));

    const Resultado desativacao = Rodar({QStringLiteral("--desativar"), QStringLiteral("--sim"), alvo});
    QCOMPARE(desativacao.status, 0);
    QVERIFY2(desativacao.saida.contains(QStringLiteral("Conexões abertas antes da troca e ainda ativas: 3")),
             qPrintable(desativacao.saida.join(u'\n')));
}

// A many-shop run: each shop's line has its count, the summary the sum and how many shops have any.
void tst_ConexoesDaLoja::variasLojas()
{
    LojaDeTeste comTerminais(QStringLiteral("conexoes-varias-0"), sdt::DdlDaLoja(3, 1));
    LojaDeTeste semTerminais(QStringLiteral("conexoes-varias-1"), sdt::DdlDaLoja(3, 1));
    QVERIFY(comTerminais.Valida() && semTerminais.Valida());
    const Terminal primeiro = AbrirTerminal(comTerminais);
    const Terminal segundo = AbrirTerminal(comTerminais);
    const QString alvo1 = comTerminais.Locais().primeiroArgumento;
    const QString alvo2 = semTerminais.Locais().primeiroArgumento;

    const Resultado texto = Rodar({QStringLiteral("--ativar"), QStringLiteral("--ate"), kAte, alvo1, alvo2});
    const QString tudo = texto.saida.join(u'\n');
    QCOMPARE(texto.status, 0);
    QCOMPARE(texto.saida.size(), 3);
    QVERIFY2(texto.saida.filter(alvo1 + QStringLiteral(": SUCESSO")).value(0).endsWith(
                 QStringLiteral(" Conexões abertas antes da troca: 2.")), qPrintable(tudo));
    QVERIFY2(texto.saida.filter(alvo2 + QStringLiteral(": SUCESSO")).value(0).endsWith(
                 QStringLiteral(" Conexões abertas antes da troca: 0.")), qPrintable(tudo));
    QVERIFY2(texto.saida.last().endsWith(QStringLiteral(
                 "não iniciada 0. Conexões abertas antes da troca e ainda ativas: 2 em 1 loja.")), qPrintable(tudo));

    const Resultado json = Rodar({QStringLiteral("--desativar"), QStringLiteral("--sim"), QStringLiteral("--json"), alvo1, alvo2});
    QCOMPARE(json.status, 0);
    const QJsonObject objeto = Objeto(json);
    const QJsonObject resumo = objeto.value(QStringLiteral("resumo_das_conexoes")).toObject();
    QCOMPARE(resumo, (QJsonObject {{"conexoes", 2}, {"lojas", 1}, {"lojas_sem_ver_todas", 0}}));
    const QJsonArray lojas = objeto.value(QStringLiteral("lojas")).toArray();
    QCOMPARE(lojas.at(0).toObject().value(QStringLiteral("conexoes_anteriores")).toArray().size(), 2);
    QCOMPARE(lojas.at(1).toObject().value(QStringLiteral("conexoes_total")).toInt(), 0);
}

void tst_ConexoesDaLoja::colunasDoServidor_data()
{
    QTest::addColumn<QByteArray>("lista");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("vistas"); // as the block says it
    QTest::addColumn<QStringList>("programas");
    QTest::addColumn<QString>("linhas"); // the text's lines, joined by '|'

    const QByteArray windows = "7\x1f" "125\x1f" "192.168.0.11\x1f" "C:\\ZozuroRAV\\ZozuroRAV.exe\x1f" "SYSDBA\x1f\x1e";
    const QByteArray latin1 = "9\x1f" "65\x1f" "192.168.0.12\x1f" "C:\\Vendas\\Caixa Bal\xe7\xe3" "o.exe\x1f" "SYSDBA\x1f" "CAIXA2\x1e";
    const QString cabecalho = QStringLiteral("Conexões abertas antes da troca e ainda ativas: ");
    QTest::newRow("caminhos do Windows, texto que não é UTF-8")
        << windows + latin1 << 2 << 2 << QStringList {"ZozuroRAV.exe", "Caixa Balção.exe"}
        << cabecalho + "2|  192.168.0.11, ZozuroRAV.exe, desde 17/12/2026 às 09:58:00|"
                       "  192.168.0.12 (CAIXA2), Caixa Balção.exe, desde 17/12/2026 às 09:59:00";
    QTest::newRow("mais do que coube") << windows << 5 << 2 << QStringList {"ZozuroRAV.exe"}
                                       << cabecalho + "5|  192.168.0.11, ZozuroRAV.exe, desde 17/12/2026 às 09:58:00|"
                                                      "  e mais 4 (a lista completa não coube na resposta do servidor).";
    QTest::newRow("nenhuma, como na janela") << QByteArray() << 0 << 2 << QStringList() << QString();
    QTest::newRow("recusadas") << QByteArray() << 0 << 0 << QStringList()
                               << "As conexões abertas antes da troca não puderam ser vistas: o servidor não permitiu ler "
                                  "as tabelas de monitoramento (código 335544569 do Firebird).";
}

// The block's columns as they come from the server, into connections and the operator's lines.
void tst_ConexoesDaLoja::colunasDoServidor()
{
    QFETCH(QByteArray, lista);
    QFETCH(int, total);
    QFETCH(int, vistas);
    QFETCH(QStringList, programas);
    const QDateTime lidoEm(QDate(2026, 12, 17), QTime(10, 0, 5));
    const ConexoesDaLoja conexoes =
        ConexoesDasColunas({lista, qlonglong(total), qlonglong(vistas), qlonglong(vistas == 0 ? 335544569 : 0)}, lidoEm);
    QStringList nomes;
    for (const ConexaoDaLoja &conexao : conexoes.lista)
        nomes << conexao.NomeDoPrograma();
    QCOMPARE(nomes, programas);
    QFETCH(QString, linhas);
    QCOMPARE(LinhasDasConexoes(conexoes, true, Separadores()).join(u'|'), linhas);
    // The window says something exactly when the text does.
    QCOMPARE(ParagrafoDasConexoes(conexoes, true, Separadores()).isEmpty(), linhas.isEmpty());
}

void tst_ConexoesDaLoja::soDepoisDosCaixasComutados_data()
{
    QTest::addColumn<Desfecho::Operacao>("operacao");
    QTest::addColumn<Desfecho::Gravado>("caixas");
    QTest::addColumn<bool>("lida"); // a state query's read went through
    QTest::addColumn<bool>("contadas");
    QTest::newRow("troca com os caixas comutados") << Desfecho::Operacao::Ativacao << Desfecho::Gravado::Sim << false << true;
    QTest::newRow("caixas não comutados") << Desfecho::Operacao::Desativacao << Desfecho::Gravado::Nao << false << false;
    QTest::newRow("caixas incertos") << Desfecho::Operacao::Ativacao << Desfecho::Gravado::Incerto << false << false;
    QTest::newRow("situação lida") << Desfecho::Operacao::Situacao << Desfecho::Gravado::Nao << true << true;
    QTest::newRow("situação que falhou") << Desfecho::Operacao::Situacao << Desfecho::Gravado::Nao << false << false;
}

// The connections are told once the terminals are switched in the database: only then do the programs
// connected before run another mode than the database says.
void tst_ConexoesDaLoja::soDepoisDosCaixasComutados()
{
    QFETCH(Desfecho::Operacao, operacao);
    QFETCH(Desfecho::Gravado, caixas);
    QFETCH(bool, lida);
    FatosDaOperacao fatos;
    fatos.operacao = operacao;
    fatos.conferencia = lida ? FatosDaOperacao::Conferencia::Lida : FatosDaOperacao::Conferencia::NaoFeita;
    fatos.conexoes = ConexoesDaLoja {};
    fatos.conexoes->total = 1;
    QTEST(ConexoesDoDesfecho(fatos, caixas).has_value(), "contadas");
}

QTEST_GUILESS_MAIN(tst_ConexoesDaLoja)
#include "tst_ConexoesDaLoja.moc"
