/*
 * Runs Qt Test cases, without a GUI, for SepararServidor and ParametrosDaLoja, driven by data
 * rows. The rows show a server value split at its first slash into host and port, either part left
 * empty when missing. They also show the settings mapped into connection parameters, with the
 * client library path passed through.
 */
#include "AcessoAoBanco.h"
#include "Configuracao.h"

#include <QtTest>

class tst_AcessoAoBanco : public QObject
{
    Q_OBJECT

private slots:
    void separaServidorNaPrimeiraBarra_data();
    void separaServidorNaPrimeiraBarra();
    void parametrosDaLoja_data();
    void parametrosDaLoja();
};

void tst_AcessoAoBanco::separaServidorNaPrimeiraBarra_data()
{
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("porta");

    QTest::newRow("só host") << "srv" << "srv" << "";
    QTest::newRow("host e porta") << "192.168.0.10/3051" << "192.168.0.10" << "3051";
    QTest::newRow("barra no fim") << "srv/" << "srv" << "";
    QTest::newRow("começa com barra") << "/3051" << "" << "3051";
    // Only the first slash splits; the rest, slash included, is the port.
    QTest::newRow("duas barras") << "srv/3051/x" << "srv" << "3051/x";
    // A colon is kept as part of the host.
    QTest::newRow("dois pontos não separam") << "srv:3051" << "srv:3051" << "";
}

void tst_AcessoAoBanco::separaServidorNaPrimeiraBarra()
{
    QFETCH(QString, servidor);
    QFETCH(QString, host);
    QFETCH(QString, porta);
    const ServidorEPorta partes = SepararServidor(servidor);
    QCOMPARE(partes.host, host);
    QCOMPARE(partes.porta, porta);
}

void tst_AcessoAoBanco::parametrosDaLoja_data()
{
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("dll");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("porta");

    QTest::newRow("host e porta") << "srv/3051" << "/x/fbclient.dll" << "srv" << "3051";
    QTest::newRow("barra sem porta") << "srv/" << "" << "srv" << "";
    QTest::newRow("só host") << "192.168.0.10" << "" << "192.168.0.10" << "";
}

void tst_AcessoAoBanco::parametrosDaLoja()
{
    QFETCH(QString, servidor);
    QFETCH(QString, dll);
    // The ini path is last; the database path, user and password come back unchanged below.
    const Configuracao config {servidor, QStringLiteral("D:\\B.FDB"), QStringLiteral("SYSDBA"), QStringLiteral("s3nh@"),
                               QStringLiteral("C:\\loja\\loxenda.ini")};
    const ParametrosDaConexao parametros = ParametrosDaLoja(config, dll);
    // The library path is passed through as given, even when empty.
    QCOMPARE(parametros.driver.VendorLib, dll);
    // TCP/IP is expected for every row, with or without a port.
    QCOMPARE(parametros.protocolo, ParametrosDaConexao::Protocolo::TcpIp);
    QCOMPARE(parametros.banco, QStringLiteral("D:\\B.FDB"));
    QCOMPARE(parametros.usuario, QStringLiteral("SYSDBA"));
    QCOMPARE(parametros.senha, QStringLiteral("s3nh@"));
    // QTEST reads the expected host and port from the current row's columns.
    QTEST(parametros.servidor, "host");
    QTEST(parametros.porta, "porta");
}

QTEST_GUILESS_MAIN(tst_AcessoAoBanco)
#include "tst_AcessoAoBanco.moc"
