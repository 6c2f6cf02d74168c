#pragma once

#include "Configuracao.h"
#include "ConexoesDaLoja.h"
#include "FimDaContingencia.h"
#include "Desfecho.h"
#include "RegraDoDesfecho.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

class RelatorioDaOperacao;
// The database layer's types, declared only: the window includes this header and needs none of that layer.
class ConexaoFirebird;
class PrazosDaOperacao;
struct IdentidadeDoBanco;
struct LeituraNoComando;
struct ResultadoDoComando;
enum class ModoDaTransacao;
enum class OrigemDoErro;
enum class TFieldType;

// Where an operation reads the current moment from: its caller's clock.
using Relogio = std::function<QDateTime()>;
// The system's clock, as the window and the command line give it.
QDateTime AgoraDoSistema();

// The contingency switch without a window: finds the settings, the client library, connects and runs the
// two statements of an activation or a deactivation, each in a transaction of its own, and reports each
// step; what happened is the returned outcome. It also reads the current state.
class OperacaoDeContingencia
{
public:
    // `relogio` says when "now" is, wherever the operation needs it: whether the end moment lies in the
    // future, and the moment what was read is told as of.
    OperacaoDeContingencia(LocaisDeBusca locais, Relogio relogio, QString senhaPadrao = SenhaPadrao());
    ~OperacaoDeContingencia();
    OperacaoDeContingencia(const OperacaoDeContingencia &) = delete;
    OperacaoDeContingencia &operator=(const OperacaoDeContingencia &) = delete;

    // One operation, named by the outcome it returns. An activation first checks that `fim` lies after
    // the clock's now; a deactivation and a state query ignore it. Progress and the detail lines go to
    // `relatorio` (a state query reports none). Every failure of the program's error type, and any other
    // standard error of its steps, becomes the outcome; anything else escapes after the connection was
    // closed. The connection is closed on every way out.
    Desfecho Executar(Desfecho::Operacao qual, const QDateTime &fim, RelatorioDaOperacao &relatorio);

    // Reads, in a read-only transaction that waits for no lock, how many terminals there are, how many
    // issue in contingency and the stored end moments, into the outcome's `situacao`.
    Desfecho LerSituacao();

    // Right after each attach, before anything is read or written, `conferir` is given the database the
    // connection reached as its server names it. It costs a round trip, so it is asked only when set.
    // Anything `conferir` throws that derives from no standard error stops the operation with nothing
    // written and escapes Executar once the connection is closed.
    void AoConectar(std::function<void(const IdentidadeDoBanco &)> conferir) { m_aoConectar = std::move(conferir); }

private:
    friend class OperacaoEmTeste; // tests look at the connection and at the steps one by one

    // The steps, under the names the window's handlers gave them: the settings found and read, the
    // client library found and the connection set up (still closed), one statement in a transaction of
    // its own.
    void CarregarConfiguracao();
    void ConfigurarConexao();
    int ExecutarSQL(const QString &sql, const QVariantList &valores = {}, const QList<TFieldType> &tipos = {});

    // One of the switch's two statements and its read, in a transaction of its own; `parte` says whether
    // it is in the database: Incerto from the moment its commit is sent, Sim once the commit is answered.
    // `antesDeConfirmar` sees what was read and may refuse the commit by throwing; the transaction is then
    // rolled back. A failure because another transaction committed the rows it waited for is noted.
    ResultadoDoComando Gravar(const QString &sql, const QVariantList &valores, const QList<TFieldType> &tipos,
                              const LeituraNoComando &leitura, Desfecho::Gravado &parte, FatosDaOperacao &fatos,
                              const std::function<void(const ResultadoDoComando &)> &antesDeConfirmar = {});
    // The same, with the other connections read at the end of the block into `fatos` before the commit
    // is sent (a lost answer loses no connection); returns `leitura`'s columns alone.
    ResultadoDoComando GravarLendoConexoes(const QString &sql, const QVariantList &valores,
                                           const QList<TFieldType> &tipos, const LeituraNoComando &leitura,
                                           Desfecho::Gravado &parte, FatosDaOperacao &fatos);
    // Before the end moment's commit, from what its statement read: refuses it when the terminals changed
    // since the terminals' statement (another operation), and when the moment asked for (`pedido`), as its
    // column keeps it, is stored and no longer in the future.
    void ConferirAntesDeConfirmar(FatosDaOperacao &fatos, const QDateTime &pedido, const Separadores &separadores);
    // After a commit's answer was lost, or another operation's commit made a statement fail: what a fresh
    // connection reads back, or why it could not, into the facts.
    void Conferir(FatosDaOperacao &fatos, ModoDaTransacao modo);
    // The outcome of the facts gathered, told as of the clock's now.
    Desfecho Concluir(FatosDaOperacao &fatos) const;
    // The state, in a read-only transaction of the open connection; with `conexoes`, the other
    // connections too, in the same statement.
    SituacaoDosCaixas LerSituacaoAberta(ModoDaTransacao modo, std::optional<ConexoesDaLoja> *conexoes = nullptr);

    void ConectarPelaConfiguracao(RelatorioDaOperacao &relatorio);
    // Whether a client library is loaded, and if not, whether a candidate was found that failed to load;
    // with one loaded, whether the server answered a failure that came from `origem`.
    EstadoDoCliente Cliente(OrigemDoErro origem) const;
    // Runs `passos`; the one place where a failure becomes a fact: where it stopped, its message, and the
    // settings used.
    void Capturar(FatosDaOperacao &fatos, const std::function<void()> &passos);

    LocaisDeBusca m_locais;
    Relogio m_relogio;
    QString m_senhaPadrao;
    // What the last operation found; rebuilt by every operation.
    Configuracao m_config;
    QString m_dllUsada;
    // What the three below are parts of, kept whole in the source file.
    struct DoBanco;
    std::unique_ptr<DoBanco> m_doBanco;
    ConexaoFirebird &m_conexao;
    // The bounds of the running operation, from its connect on.
    PrazosDaOperacao &m_prazos;
    // How the other connections are read (tests read a table that does not exist).
    LeituraNoComando &m_leituraDasConexoes;
    std::function<void(const IdentidadeDoBanco &)> m_aoConectar;
};
