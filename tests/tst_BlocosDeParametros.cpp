/*
 * Checks the bytes of the attach parameter block and the transaction parameter block against
 * hand-built arrays. It also checks that an over-long login field raises a local EFirebird with a
 * fixed message. Each `_data` slot lists rows that its twin fetches and compares as spaced hex
 * text.
 */
#include "ApiFirebird.h"
#include "BlocosDeParametros.h"
#include "ErroFirebird.h"
#include "TextosDoBanco.h"

#include <QtTest>

// The attach's and the transactions' parameter blocks, byte by byte as the client reads them.
class tst_BlocosDeParametros : public QObject
{
    Q_OBJECT

private slots:
    void blocoDeConexao_data();
    void blocoDeConexao();
    void loginLongoDemaisFalha_data();
    void loginLongoDemaisFalha();
    void blocoDeTransacao_data();
    void blocoDeTransacao();
};

namespace {

// Each int is cut to one char, so values up to 255 (such as a length of 255) fit as single bytes.
QByteArray Bytes(std::initializer_list<int> valores)
{
    QByteArray bytes;
    for (const int valor : valores)
        bytes.append(char(valor));
    return bytes;
}

} // namespace

void tst_BlocosDeParametros::blocoDeConexao_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<int>("segundos");
    QTest::addColumn<QByteArray>("esperado");
    // Every expected attach block ends with the UTF-8 file-name tag followed by a zero length.
    const QByteArray fim = Bytes({fb::kDpbUtf8Filename, 0});
    // Layout: the version byte, then tag, one-byte length and value for the user and the password,
    // then the timeout as a four-byte value.
    QTest::newRow("o login de sempre")
        << "SYSDBA" << "masterkey" << 10
        << QByteArray(Bytes({fb::kDpbVersion1, fb::kDpbUserName, 6}) + "SYSDBA" + Bytes({fb::kDpbPassword, 9}) + "masterkey"
               + Bytes({fb::kDpbConnectTimeout, 4, 10, 0, 0, 0}) + fim);
    // The length counts bytes: "ç" is two of them in UTF-8.
    QTest::newRow("acentos em UTF-8, senha vazia")
        << QStringLiteral("JOÃO") << "" << 10
        << QByteArray(Bytes({fb::kDpbVersion1, fb::kDpbUserName, 5}) + QStringLiteral("JOÃO").toUtf8()
               + Bytes({fb::kDpbPassword, 0, fb::kDpbConnectTimeout, 4, 10, 0, 0, 0}) + fim);
    // 0x01020304 is laid out as 04 03 02 01, lowest byte first.
    QTest::newRow("o tempo em quatro bytes, o mais baixo primeiro")
        << "u" << "s" << 0x01020304
        << QByteArray(Bytes({fb::kDpbVersion1, fb::kDpbUserName, 1, 'u', fb::kDpbPassword, 1, 's', fb::kDpbConnectTimeout, 4, 4, 3,
                  2, 1})
               + fim);
    // 255 is the largest length one byte can hold, so this is the longest name accepted.
    QTest::newRow("255 bytes ainda cabem")
        << QString(255, u'U') << "s" << 10
        << QByteArray(Bytes({fb::kDpbVersion1, fb::kDpbUserName, 255}) + QByteArray(255, 'U')
               + Bytes({fb::kDpbPassword, 1, 's', fb::kDpbConnectTimeout, 4, 10, 0, 0, 0}) + fim);
}

void tst_BlocosDeParametros::blocoDeConexao()
{
    QFETCH(QString, usuario);
    QFETCH(QString, senha);
    QFETCH(int, segundos);
    QFETCH(QByteArray, esperado);
    // Comparing spaced hex text makes a failure show which byte differs.
    QCOMPARE(BlocoDeConexao(usuario, senha, segundos).toHex(' '), esperado.toHex(' '));
}

void tst_BlocosDeParametros::loginLongoDemaisFalha_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("usuário de 256 bytes")
        << QString(256, u'U') << "s" << "Nome de usuário longo demais para o Firebird (mais de 255 bytes).";
    // The check counts encoded bytes rather than characters: 128 letters that take two UTF-8 bytes
    // each make 256 bytes.
    QTest::newRow("senha de 128 letras, 256 bytes")
        << "SYSDBA" << QString(128, QChar(0xE7)) << "Senha longa demais para o Firebird (mais de 255 bytes).";
}

void tst_BlocosDeParametros::loginLongoDemaisFalha()
{
    QFETCH(QString, usuario);
    QFETCH(QString, senha);
    QFETCH(QString, mensagem);
    try {
        // The returned block is not used; only the throw matters, and QFAIL catches the case where
        // nothing is thrown.
        BlocoDeConexao(usuario, senha, 10);
        QFAIL("um campo de mais de 255 bytes passou");
    } catch (const EFirebird &e) {
        QCOMPARE(e.Message(), mensagem);
        // The error must be marked Local, since it comes from building the block and not from a
        // server reply.
        QCOMPARE(e.Origem(), OrigemDoErro::Local);
    }
}

void tst_BlocosDeParametros::blocoDeTransacao_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<int>("segundos");
    QTest::addColumn<QByteArray>("esperado");
    // Writing waits for locked rows, with the lock timeout in four bytes, lowest byte first.
    QTest::newRow("escrita espera pelas linhas presas")
        << int(ModoDaTransacao::Escrita) << 10
        << Bytes({fb::kTpbVersion3, fb::kTpbWrite, fb::kTpbReadCommitted, fb::kTpbRecVersion, fb::kTpbWait,
                  fb::kTpbLockTimeout, 4, 10, 0, 0, 0});
    // Reading takes no wait tag, so no lock timeout follows and the seconds are unused.
    QTest::newRow("leitura não espera nada")
        << int(ModoDaTransacao::Leitura) << 10
        << Bytes({fb::kTpbVersion3, fb::kTpbRead, fb::kTpbReadCommitted, fb::kTpbRecVersion, fb::kTpbNoWait});
    // Compared with Leitura, this mode swaps rec_version for no_rec_version and adds a wait with a
    // timeout.
    QTest::newRow("leitura do que assentou espera o que não assentou")
        << int(ModoDaTransacao::LeituraDoQueAssentou) << 5
        << Bytes({fb::kTpbVersion3, fb::kTpbRead, fb::kTpbReadCommitted, fb::kTpbNoRecVersion, fb::kTpbWait,
                  fb::kTpbLockTimeout, 4, 5, 0, 0, 0});
}

void tst_BlocosDeParametros::blocoDeTransacao()
{
    QFETCH(int, modo);
    QFETCH(int, segundos);
    QFETCH(QByteArray, esperado);
    // The mode travels as an int column and is cast back to ModoDaTransacao here.
    QCOMPARE(BlocoDeTransacao(ModoDaTransacao(modo), segundos).toHex(' '), esperado.toHex(' '));
}

QTEST_GUILESS_MAIN(tst_BlocosDeParametros)
#include "tst_BlocosDeParametros.moc"
