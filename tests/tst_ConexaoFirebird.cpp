#include "AcessoAoBanco.h"
#include "ClienteLocalizado.h"
#include "ConexaoFirebird.h"
#include "ErroFirebird.h"
#include "LojaDeTeste.h"
#include "Retransmissor.h"
#include "ServidorDeTeste.h"
#include "TextosDoBanco.h"

#include <QElapsedTimer>
#include <QtTest>

namespace sdt = servidor_de_teste;

// The connection layer on its own against the tests' server: transactions, statements and queries, a
// statement's failure, a connection given up on (what needs no server: tst_ConexaoSemServidor).
class tst_ConexaoFirebird : public QObject
{
    Q_OBJECT

private slots:
    void transacoesComandosEConsultas();
    void falhaDoComandoEhADeleSozinho_data();
    void falhaDoComandoEhADeleSozinho();
    void conexaoAbandonadaNoPrazoEncurtado();
};

void tst_ConexaoFirebird::transacoesComandosEConsultas()
{
    QVERIFY2(!sdt::SenhaSysdba().isEmpty(), "senha do SYSDBA do servidor dos testes não encontrada");
    LojaDeTeste loja(QStringLiteral("conexao"), sdt::DdlDaLoja(3, 1));
    QVERIFY(loja.Valida());
    const std::unique_ptr<ConexaoFirebird> aberta = loja.Conectar();
    ConexaoFirebird &conexao = *aberta;
    QVERIFY(conexao.Aberta());

    conexao.IniciarTransacao();
    QVERIFY_EXCEPTION_THROWN(conexao.IniciarTransacao(), EFirebird); // one at a time
    try {
        conexao.Executar(QStringLiteral("UPDATE PADRAO SET fimcontigencianfce = :FIM"));
        QFAIL("executou sem o valor do parâmetro");
    } catch (const EFirebird &erro) {
        QCOMPARE(erro.Message(), QStringLiteral("O comando tem 1 parâmetro(s), mas recebeu 0 valor(es)."));
    }
    QCOMPARE(conexao.Executar(QStringLiteral("UPDATE msaut SET emitircontigencia = 'Y' WHERE caixa <= 2")).linhas, 2);
    const QDateTime fim(QDate(2027, 1, 3), QTime(9, 5));
    QCOMPARE(conexao.Executar(QStringLiteral("UPDATE PADRAO SET fimcontigencianfce = :FIM"), {fim}, {TFieldType::ftTimeStamp}).linhas, 1);

    // Read back in the same transaction: counts as integers, timestamps as written, NULL as nothing.
    QCOMPARE(conexao.Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")),
             QList<QVariantList> {{qlonglong(2)}});
    QCOMPARE(conexao.Consultar(QStringLiteral("SELECT fimcontigencianfce FROM PADRAO")), QList<QVariantList> {{fim}});
    QCOMPARE(conexao.Consultar(QStringLiteral("SELECT CAST(NULL AS TIMESTAMP) FROM RDB$DATABASE")),
             QList<QVariantList> {{QVariant()}});
    // A column of a type no query of the program reads is refused, not misread.
    try {
        conexao.Consultar(QStringLiteral("SELECT emitircontigencia FROM msaut"));
        QFAIL("leu uma coluna de texto");
    } catch (const EFirebird &erro) {
        QVERIFY2(erro.Message().startsWith(QStringLiteral("Tipo de coluna não suportado")), qPrintable(erro.Message()));
    }

    // Closing with the transaction still open rolls it back: another connection sees nothing changed.
    conexao.Fechar();
    QVERIFY(!conexao.Aberta());
    QVERIFY(!conexao.TransacaoAtiva());
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")),
             QStringList {QStringLiteral("0")});
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM PADRAO WHERE fimcontigencianfce IS NULL")),
             QStringList {QStringLiteral("1")});
}

void tst_ConexaoFirebird::falhaDoComandoEhADeleSozinho_data()
{
    QTest::addColumn<QString>("dialeto"); // of the database: its SET SQL DIALECT line, or none
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("mensagem"); // what the server says of the statement run alone (as isql shows it)
    const QString d1 = QStringLiteral("SET SQL DIALECT 1;\n");
    const QString semTabela = QStringLiteral("Dynamic SQL Error\r\nSQL error code = -204\r\nTable unknown\r\nPADRAO2\r\n"
                                             "At line 1, column 8");
    QTest::newRow("tabela que falta") << QString() << "UPDATE PADRAO2 P SET P.fimcontigencianfce = NULL" << semTabela;
    QTest::newRow("tabela que falta, dialeto 1") << d1 << "UPDATE PADRAO2 P SET P.fimcontigencianfce = NULL" << semTabela;
    QTest::newRow("coluna que falta, na 2ª linha")
        << QString() << "UPDATE msaut M\nSET M.naoexiste = 'Y'"
        << "Dynamic SQL Error\r\nSQL error code = -206\r\nColumn unknown\r\nM.NAOEXISTE\r\nAt line 2, column 5";
    QTest::newRow("erro de sintaxe") << QString() << "UPDATE msaut M SET M.caixa = = 1"
                                     << "Dynamic SQL Error\r\nSQL error code = -104\r\nToken unknown - line 1, column 30\r\n=";
    QTest::newRow("erro ao executar")
        << QString() << "UPDATE msaut M SET M.caixa = M.caixa / 0"
        << "arithmetic exception, numeric overflow, or string truncation\r\nInteger divide by zero.  The code attempted "
           "to divide an integer value by an integer divisor of zero.";
}

// A statement runs inside a block of the connection's own; what it did and how it failed are still its own.
void tst_ConexaoFirebird::falhaDoComandoEhADeleSozinho()
{
    QFETCH(QString, dialeto);
    QFETCH(QString, sql);
    QFETCH(QString, mensagem);
    LojaDeTeste loja(QStringLiteral("falha-do-comando"), dialeto + sdt::DdlDaLoja(3, 1));
    QVERIFY(loja.Valida());
    const std::unique_ptr<ConexaoFirebird> conexao = loja.Conectar();
    conexao->IniciarTransacao();
    try {
        conexao->Executar(sql);
        QFAIL("o comando não falhou");
    } catch (const EFirebird &erro) {
        QCOMPARE(erro.Message(), mensagem);
    }
    // The failed statement changed nothing, and the transaction goes on.
    QCOMPARE(conexao->Executar(QStringLiteral("UPDATE msaut M SET M.emitircontigencia = 'Y'")).linhas, 3);
    conexao->Confirmar();
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")),
             QStringList {QStringLiteral("3")});
}

// An attach the server never completes is given up on at the deadline the calls have, a shortened one
// included, and says that deadline.
void tst_ConexaoFirebird::conexaoAbandonadaNoPrazoEncurtado()
{
    Retransmissor rele;
    LojaDeTeste loja(QStringLiteral("conexao-abandonada"), QString(), QStringLiteral("127.0.0.1/%1").arg(rele.Porta()));
    QVERIFY(loja.Valida());
    rele.SilenciarDepoisDe(1);
    Configuracao config;
    LerConfiguracao(loja.Locais(), SenhaPadrao(), config);
    ConexaoFirebird conexao;
    conexao.Configurar(ParametrosDaLoja(config, LocalizarFbClient(loja.Locais().pastaDoExecutavel)));
    conexao.EncurtarPrazoDeResposta(std::chrono::milliseconds(900));
    QElapsedTimer relogio;
    relogio.start();
    try {
        conexao.Abrir();
        QFAIL("conectou sem resposta do servidor");
    } catch (const EFirebird &erro) {
        QVERIFY2(erro.Message().startsWith(QStringLiteral("O servidor do banco de dados não respondeu em 1 segundo: "
                                                          "verifique se o servidor está ligado e se a rede até ele "
                                                          "funciona.\r\n")),
                 qPrintable(erro.Message()));
        QCOMPARE(erro.Origem(), OrigemDoErro::SemResposta);
    }
    QVERIFY2(relogio.elapsed() >= 850 && relogio.elapsed() < 1900, qPrintable(QString::number(relogio.elapsed())));
    QVERIFY(!conexao.Aberta());
    // The attach left on its thread ends once the relay forwards again, and lets go of what it got.
    rele.Retomar();
    QTRY_COMPARE_WITH_TIMEOUT(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0")),
                              QStringList {QStringLiteral("1")}, 15000);
}

QTEST_GUILESS_MAIN(tst_ConexaoFirebird)
#include "tst_ConexaoFirebird.moc"
