/*
 * Checks the pure functions that turn a failed Firebird call or connect attempt into an EFirebird,
 * with no client or server involved. ConexaoPerdida, ClassificarFalha and ErroDaChamada cover a
 * failed call, EFirebird::OrigemDoCodigo covers the origin read from a bare code, and
 * LigacaoSemResposta, ErroDaLigacao and ErroDaLigacaoSemFim cover connecting. Each *_data slot
 * adds rows whose columns its matching slot fetches by name, so the column names and types must
 * match the QFETCH lines. Every expected message is either the client's text alone or an
 * explanation, CRLF, then the client's text.
 */
#include "ClassificacaoDoErro.h"
#include "TextosDoBanco.h"

#include <QtTest>

using namespace std::chrono_literals;

// A failed call's status code and what the watchdog did, to the kind of failure, the text before the
// client's own and the origin the outcome reads: the whole decision, without a client or a server.
class tst_ClassificacaoDoErro : public QObject
{
    Q_OBJECT

private slots:
    void falhaDaChamada_data();
    void falhaDaChamada();
    void origemDoCodigo_data();
    void origemDoCodigo();
    void ligacao_data();
    void ligacao();
    void ligacaoSemFim();
};

// Registers OrigemDoErro as a metatype so it can serve as an addColumn type and be read back with
// QFETCH; without it those lines do not compile.
Q_DECLARE_METATYPE(OrigemDoErro)

namespace {

// Stands for the client library's own message. Every expected message ends with it, so whatever
// precedes it is exactly what the classification added.
const QString kCliente = QStringLiteral("Texto do cliente");

} // namespace

void tst_ClassificacaoDoErro::falhaDaChamada_data()
{
    QTest::addColumn<qlonglong>("codigo");
    QTest::addColumn<bool>("estourou");
    QTest::addColumn<bool>("interrompeu");
    QTest::addColumn<bool>("caiu");        // nothing more goes through the attachment
    QTest::addColumn<QString>("antes");    // the text before the client's; empty: the client's alone
    QTest::addColumn<OrigemDoErro>("origem");
    // The 7 is the same seconds value handed to ErroDaChamada below, so the expected text and the
    // one built there name the same wait.
    const QString semResposta = TextoServidorSemResposta(7);
    QTest::newRow("o prazo passou") << qlonglong(fb::kIscNetReadErr) << true << true << true << semResposta
                                    << OrigemDoErro::SemResposta;
    // Past the deadline, whatever the code: the attachment was cut.
    QTest::newRow("o prazo passou numa espera por linhas")
        << qlonglong(fb::kIscLockConflict) << true << false << true << semResposta << OrigemDoErro::SemResposta;
    // Cancelled while our interrupt was pending, but without the deadline passing, reads as a busy
    // server, and the attachment still stands.
    QTest::newRow("cancelado quando pedido: ocupado") << qlonglong(fb::kIscCancelled) << false << true << false
                                                      << TextoServidorOcupado(7) << OrigemDoErro::Ocupado;
    // The same code with no interrupt of ours gets no explanation and counts as a plain refusal.
    QTest::newRow("cancelado sem pedido nosso") << qlonglong(fb::kIscCancelled) << false << false << false << QString()
                                                << OrigemDoErro::Recusa;
    QTest::newRow("linhas presas") << qlonglong(fb::kIscLockConflict) << false << false << false
                                   << TextoLinhasOcupadas() << OrigemDoErro::Ocupado;
    QTest::newRow("espera por linhas esgotada") << qlonglong(fb::kIscLockTimeout) << false << false << false
                                                << TextoLinhasOcupadas() << OrigemDoErro::Ocupado;
    QTest::newRow("impasse, após o pedido de parada") << qlonglong(fb::kIscDeadlock) << false << true << false
                                                      << TextoLinhasOcupadas() << OrigemDoErro::Ocupado;
    QTest::newRow("a rede caiu sem o prazo passar") << qlonglong(fb::kIscNetWriteErr) << false << false << true
                                                    << QString() << OrigemDoErro::SemResposta;
    QTest::newRow("conexão perdida") << qlonglong(fb::kIscLostDbConnection) << false << false << true << QString()
                                     << OrigemDoErro::SemResposta;
    QTest::newRow("somente leitura: a explicação") << qlonglong(fb::kIscReadOnlyDatabase) << false << false << false
                                                   << "O banco de dados está marcado como somente leitura no servidor: "
                                                      "nada pode ser gravado nele até que quem o administra o libere "
                                                      "para gravação (gfix -mode read_write)."
                                                   << OrigemDoErro::Recusa;
    // A bare code outside the named constants is expected to fall through to the client's text
    // alone, with origin Recusa.
    QTest::newRow("erro de sintaxe: o texto do cliente") << qlonglong(335544569) << false << false << false << QString()
                                                         << OrigemDoErro::Recusa;
}

void tst_ClassificacaoDoErro::falhaDaChamada()
{
    QFETCH(qlonglong, codigo);
    QFETCH(bool, estourou);
    QFETCH(bool, interrompeu);
    QFETCH(bool, caiu);
    QFETCH(QString, antes);
    QFETCH(OrigemDoErro, origem);
    // A minimal status vector: the kArgGds tag, the code, then the kArgEnd terminator.
    // ErroDaChamada gets the whole vector, while ConexaoPerdida and ClassificarFalha get only the
    // code at index 1.
    const fb::Status status[] = {fb::kArgGds, fb::Status(codigo), fb::kArgEnd};
    QCOMPARE(ConexaoPerdida(status[1], estourou), caiu);
    const EFirebird erro =
        ErroDaChamada(ClassificarFalha(status[1], estourou, interrompeu), status, kCliente, 7, QStringLiteral("SYSDBA"));
    // An empty "antes" expects the client's text unchanged; otherwise the expected text is
    // "antes", CRLF, then the client's text.
    QCOMPARE(erro.Message(), antes.isEmpty() ? kCliente : antes + QStringLiteral("\r\n") + kCliente);
    QCOMPARE(erro.Codigo(), fb::Status(codigo));
    QCOMPARE(erro.Origem(), origem);
}

void tst_ClassificacaoDoErro::origemDoCodigo_data()
{
    QTest::addColumn<qlonglong>("codigo");
    QTest::addColumn<OrigemDoErro>("resposta"); // what an answer of the server is, unless the code says
    QTest::addColumn<OrigemDoErro>("origem");
    // Code 0 means there is no server status at all, so the origin is Local whatever "resposta"
    // says.
    QTest::newRow("sem código: do próprio cliente") << 0LL << OrigemDoErro::Recusa << OrigemDoErro::Local;
    QTest::newRow("conexão recusada pela rede") << qlonglong(fb::kIscConnectReject) << OrigemDoErro::ConexaoRecusada
                                                << OrigemDoErro::SemResposta;
    QTest::newRow("erro de rede") << qlonglong(fb::kIscNetConnectErr) << OrigemDoErro::Recusa << OrigemDoErro::SemResposta;
    QTest::newRow("login recusado: o que a conexão diz") << qlonglong(fb::kIscLogin) << OrigemDoErro::ConexaoRecusada
                                                          << OrigemDoErro::ConexaoRecusada;
    // The code can override "resposta": here ConexaoRecusada becomes Recusa, while the login row
    // keeps ConexaoRecusada and the conflict row turns Recusa into Ocupado.
    QTest::newRow("banco desligado: nenhuma configuração errada") << qlonglong(fb::kIscShutdown)
                                                                  << OrigemDoErro::ConexaoRecusada << OrigemDoErro::Recusa;
    QTest::newRow("linhas presas") << qlonglong(fb::kIscUpdateConflict) << OrigemDoErro::Recusa << OrigemDoErro::Ocupado;
    QTest::newRow("permissão") << qlonglong(fb::kIscNoPriv) << OrigemDoErro::Recusa << OrigemDoErro::Recusa;
}

void tst_ClassificacaoDoErro::origemDoCodigo()
{
    QFETCH(qlonglong, codigo);
    QFETCH(OrigemDoErro, resposta);
    QFETCH(OrigemDoErro, origem);
    QCOMPARE(EFirebird::OrigemDoCodigo(fb::Status(codigo), resposta), origem);
}

void tst_ClassificacaoDoErro::ligacao_data()
{
    QTest::addColumn<qlonglong>("codigo");
    QTest::addColumn<int>("esperou"); // ms
    QTest::addColumn<bool>("semResposta");
    QTest::addColumn<OrigemDoErro>("origem");
    // The client's own connect timeout is 10 s here; a second of slack.
    QTest::newRow("recusada de pronto: nada escuta ali") << qlonglong(fb::kIscNetworkError) << 50 << false
                                                         << OrigemDoErro::SemResposta;
    // For kIscNetworkError, 9000 ms falls within a second of the 10 s limit and so counts as the
    // client's timeout running out, while the 50 ms row above does not.
    QTest::newRow("esgotou o tempo do cliente") << qlonglong(fb::kIscNetworkError) << 9000 << true
                                                << OrigemDoErro::SemResposta;
    QTest::newRow("rejeitada no fim do tempo") << qlonglong(fb::kIscConnectReject) << 10100 << true
                                               << OrigemDoErro::SemResposta;
    // A refused login is never treated as no answer, even after 12000 ms, which is past the 10 s
    // limit: the code decides over the time waited.
    QTest::newRow("login recusado, ainda que tarde") << qlonglong(fb::kIscLogin) << 12000 << false
                                                     << OrigemDoErro::ConexaoRecusada;
    QTest::newRow("banco desligado") << qlonglong(fb::kIscShutdown) << 10 << false << OrigemDoErro::Recusa;
}

void tst_ClassificacaoDoErro::ligacao()
{
    QFETCH(qlonglong, codigo);
    QFETCH(int, esperou);
    QFETCH(bool, semResposta);
    QFETCH(OrigemDoErro, origem);
    // The final 10 is the connect timeout in seconds, the same value given to ErroDaLigacao and
    // used in the expected text.
    QCOMPARE(LigacaoSemResposta(fb::Status(codigo), std::chrono::milliseconds(esperou), 10), semResposta);
    const EFirebird erro = ErroDaLigacao(fb::Status(codigo), kCliente, semResposta, 10);
    QCOMPARE(erro.Message(), semResposta ? TextoServidorSemResposta(10) + QStringLiteral("\r\n") + kCliente : kCliente);
    QCOMPARE(erro.Codigo(), fb::Status(codigo));
    // When the wait counts as no answer, the origin is SemResposta whatever the row's "origem"
    // column says.
    QCOMPARE(erro.Origem(), semResposta ? OrigemDoErro::SemResposta : origem);
}

void tst_ClassificacaoDoErro::ligacaoSemFim()
{
    // With 1 second, the expected text uses the singular "segundo" and ends with the fixed line
    // saying the connection was not completed.
    const EFirebird erro = ErroDaLigacaoSemFim(1);
    QCOMPARE(erro.Message(), QStringLiteral("O servidor do banco de dados não respondeu em 1 segundo: verifique se o "
                                            "servidor está ligado e se a rede até ele funciona.\r\n"
                                            "A conexão com o banco de dados não foi concluída."));
    QCOMPARE(erro.Codigo(), fb::kIscNetworkError);
    QCOMPARE(erro.Origem(), OrigemDoErro::SemResposta);
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(tst_ClassificacaoDoErro)
#include "tst_ClassificacaoDoErro.moc"
