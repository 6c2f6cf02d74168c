/*
 * Tests ConexaoFirebird and ParametrosDaConexao without a server: the connection text built from
 * protocol, host, port and database, and calls on a connection that was never opened.
 */
#include "ConexaoFirebird.h"
#include "ErroFirebird.h"

#include <QtTest>

// The connection where no server is reached: the text that names the database to the client, and misuse
// refused before anything is sent.
class tst_ConexaoSemServidor : public QObject
{
    Q_OBJECT

private slots:
    void textoDeConexao_data();
    void textoDeConexao();
    void foraDeOrdemFalhaSemServidor();
};

void tst_ConexaoSemServidor::textoDeConexao_data()
{
    QTest::addColumn<int>("protocolo");
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("porta");
    QTest::addColumn<QString>("texto");
    // The protocol travels through the rows as an int, because the column is declared as int, and
    // it is cast back before use.
    const int tcp = int(ParametrosDaConexao::Protocolo::TcpIp);
    // Example: TCP/IP with host "srv" and port "3051" puts "srv/3051:" before the database. With
    // no port the slash goes too, and Local ignores host and port and gives the database alone.
    QTest::newRow("host e porta") << tcp << "srv" << "3051" << "srv/3051:D:\\B.FDB";
    QTest::newRow("host sem porta") << tcp << "192.168.0.10" << "" << "192.168.0.10:D:\\B.FDB";
    QTest::newRow("local: só o banco") << int(ParametrosDaConexao::Protocolo::Local) << "srv" << "3051" << "D:\\B.FDB";
}

void tst_ConexaoSemServidor::textoDeConexao()
{
    QFETCH(int, protocolo);
    QFETCH(QString, servidor);
    QFETCH(QString, porta);
    ParametrosDaConexao parametros;
    parametros.protocolo = ParametrosDaConexao::Protocolo(protocolo);
    parametros.servidor = servidor;
    parametros.porta = porta;
    parametros.banco = QStringLiteral("D:\\B.FDB");
    QTEST(parametros.TextoDeConexao(), "texto");
}

void tst_ConexaoSemServidor::foraDeOrdemFalhaSemServidor()
{
    // A newly built connection is not open and has no client library loaded; starting a
    // transaction, running a statement and committing each throw EFirebird.
    ConexaoFirebird conexao;
    QVERIFY(!conexao.Aberta());
    QVERIFY(!conexao.ClienteCarregado());
    try {
        conexao.IniciarTransacao();
        QFAIL("começou uma transação sem conexão");
    } catch (const EFirebird &erro) {
        QCOMPARE(erro.Message(), QStringLiteral("A conexão com o banco de dados não está aberta."));
    }
    QVERIFY_EXCEPTION_THROWN(conexao.Executar(QStringLiteral("UPDATE msaut SET emitircontigencia = 'Y'")), EFirebird);
    QVERIFY_EXCEPTION_THROWN(conexao.Confirmar(), EFirebird);
    conexao.Fechar(); // closing what is not open is no error
    // Fechar on a connection that was never opened loads no client either.
    QVERIFY(!conexao.ClienteCarregado());
}

QTEST_GUILESS_MAIN(tst_ConexaoSemServidor)
#include "tst_ConexaoSemServidor.moc"
