/*
 * Pins the fixed user-facing texts: the count line, success and error messages with their CR LF
 * paragraph breaks, the hint for each client state, the configuration detail and the window title.
 * It also pins TextoDaEspera, the waiting line shown while a step waits on the server.
 */
#include "Textos.h"

#include <QtTest>

class tst_Textos : public QObject
{
    Q_OBJECT

private slots:
    void textosDasSaidas();
    void esperaSoApareceDepoisDeDoisSegundos_data();
    void esperaSoApareceDepoisDeDoisSegundos();
};

void tst_Textos::textosDasSaidas()
{
    // The two counts are separated by three spaces, a pipe and three spaces.
    QCOMPARE(TextoContagem(0, 0), QStringLiteral("Caixas atualizados (MSAUT): 0   |   PADRAO: 0 registro(s)"));
    QCOMPARE(TextoContagem(12, 1), QStringLiteral("Caixas atualizados (MSAUT): 12   |   PADRAO: 1 registro(s)"));
    QCOMPARE(TextoSucesso(false), QStringLiteral("ATIVAÇÃO DE CONTINGÊNCIA CONCLUÍDA COM SUCESSO EM TODOS OS CAIXAS!"
                                                 "\r\n\r\nFECHE O ZOZURORAV E ABRA NOVAMENTE."));
    // The boolean selects deactivation; false gives the activation wording above.
    QCOMPARE(TextoSucesso(true), QStringLiteral("DESATIVAÇÃO DE CONTINGÊNCIA CONCLUÍDA COM SUCESSO EM TODOS OS CAIXAS!"
                                                "\r\n\r\nFECHE O ZOZURORAV E ABRA NOVAMENTE."));
    // The heading, the message and the hint are joined by blank lines (CR LF twice).
    QCOMPARE(TextoErro(false, QStringLiteral("msg"), DicaDoErro(EstadoDoCliente::NaoEncontrado)),
             QStringLiteral("ERRO AO ATIVAR A CONTINGÊNCIA!\r\n\r\nmsg\r\n\r\nfbclient.dll não encontrada ao lado do "
                            "executável nem na instalação do Firebird 2.5 (x86)."));
    QCOMPARE(TextoErro(true, QStringLiteral("msg"), DicaDoErro(EstadoDoCliente::Carregado)),
             QStringLiteral("ERRO AO DESATIVAR A CONTINGÊNCIA!\r\n\r\nmsg\r\n\r\nVerifique se o Firebird está em "
                            "execução no servidor e se o loxenda.ini aponta para o servidor e banco corretos."));
    // A library found but not loadable gets its own hint, distinct from the not-found one.
    QCOMPARE(DicaDoErro(EstadoDoCliente::NaoCarregou),
             QStringLiteral("fbclient.dll encontrada, mas não pôde ser carregada: use a do Firebird 2.5 de 32 bits."));
    QCOMPARE(TextoDetalheConfiguracao(QStringLiteral("i"), QStringLiteral("s"), QStringLiteral("c")),
             QStringLiteral("Configuração: i\r\nServidor: s   |   Banco: c"));
    QCOMPARE(kTituloAplicacao, QStringLiteral("Ridur Iduzodudidiz ZozuroRAV - CRAVIX SYSTEM"));
}

void tst_Textos::esperaSoApareceDepoisDeDoisSegundos_data()
{
    QTest::addColumn<int>("segundos");
    QTest::addColumn<int>("esperaMaxima");
    QTest::addColumn<QString>("texto");
    QTest::newRow("no começo") << 0 << 20 << QString();
    // Below two seconds the line stays empty.
    QTest::newRow("um segundo") << 1 << 20 << QString();
    QTest::newRow("dois segundos") << 2 << 20 << QStringLiteral("aguardando o servidor: 2 s de 20");
    QTest::newRow("no limite") << 20 << 20 << QStringLiteral("aguardando o servidor: 20 s de 20");
    // Seconds past the maximum are clamped to it: 21 of 20 shows 20.
    QTest::newRow("contada depois do fim do passo") << 21 << 20 << QStringLiteral("aguardando o servidor: 20 s de 20");
    // The maximum shown is the one passed in, so a shortened bound shows as "de 4".
    QTest::newRow("prazo encurtado") << 3 << 4 << QStringLiteral("aguardando o servidor: 3 s de 4");
    // A maximum of zero marks a step with no server wait, and nothing is shown regardless of the
    // seconds.
    QTest::newRow("passo sem servidor") << 9 << 0 << QString();
}

void tst_Textos::esperaSoApareceDepoisDeDoisSegundos()
{
    QFETCH(int, segundos);
    QFETCH(int, esperaMaxima);
    QFETCH(QString, texto);
    QCOMPARE(TextoDaEspera(segundos, esperaMaxima), texto);
}

QTEST_GUILESS_MAIN(tst_Textos)
#include "tst_Textos.moc"
