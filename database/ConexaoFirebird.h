#pragma once

#include "ApiFirebird.h"
#include "IdentidadeDoBanco.h"
#include "ModoDaTransacao.h"
#include "ParametrosDaConexao.h"
#include "PrazoDaEtapa.h"
#include "TiposDoComando.h"
#include "Vigia.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class ClienteFirebird;

// A connection to a Firebird database over the client's C API: typed settings, open and close, explicit
// transactions and statements with positional parameters. Every client handle is released on every path.
// Every call that waits on the network ends within kPrazoDeRespostaSegundos: past it, the client side of
// the attachment is closed (the server then rolls its transactions back) and the call fails.
class ConexaoFirebird
{
public:
    // How long the client waits for the server's answer when attaching.
    static constexpr int kTempoLimiteConexaoSegundos = 10;
    // How long a statement waits for a row that another transaction holds before it fails.
    static constexpr int kTempoLimiteBloqueioSegundos = 10;
    // The same for the read of what is settled: shorter, so that within the read back's bound (half a call
    // deadline) held rows are told as held, not as a server that stopped answering.
    static constexpr int kTempoLimiteBloqueioNaLeituraSegundos = 5;
    // How long any one call may wait for the server; longer than the two above, so they speak first.
    static constexpr int kPrazoDeRespostaSegundos = 20;
    // The server's own waits end before the call's deadline, and before the request to stop that the
    // watchdog sends up to a second ahead of it (Vigia), so that a held row or a refused attach is told as
    // such and not as a server gone silent.
    static_assert(kTempoLimiteConexaoSegundos + 1 < kPrazoDeRespostaSegundos, "the attach's timeout speaks first");
    static_assert(kTempoLimiteBloqueioSegundos + 1 < kPrazoDeRespostaSegundos, "the lock wait speaks first");
    // The read back after a lost answer has half a call deadline (PrazosDaOperacao, core/AcessoAoBanco.cpp).
    static_assert(kTempoLimiteBloqueioNaLeituraSegundos + 1 < kPrazoDeRespostaSegundos / 2,
                  "the read back's lock wait speaks within the read back's bound");

    ConexaoFirebird();
    ~ConexaoFirebird();
    ConexaoFirebird(const ConexaoFirebird &) = delete;
    ConexaoFirebird &operator=(const ConexaoFirebird &) = delete;

    // Closes the connection and takes the settings of the next open.
    void Configurar(ParametrosDaConexao parametros);
    const ParametrosDaConexao &Parametros() const { return m_parametros; }

    // Loads the settings' client library (unless it is the one loaded) and attaches. Throws EFirebird with
    // the client's message on failure.
    void Abrir();
    // Rolls back an active transaction and detaches; never throws. When either fails, the client side of
    // the attachment is closed, so that no row lock outlives the call. The client library stays loaded
    // for the next open and goes with the connection object.
    void Fechar() noexcept;
    bool Aberta() const { return m_banco != fb::Handle{}; }
    // File of the client library loaded by the last open; empty before any.
    QString BibliotecaCarregada() const;
    // Whether a client library is loaded: false before the first open and after one that could not load it.
    bool ClienteCarregado() const { return m_cliente != nullptr; }
    // Whether the loaded client can cut a call short (fb_cancel_operation, since the 2.5 client).
    bool PodeInterromper() const;

    // Which database the open connection reached, as the server names it (one round trip, no transaction).
    IdentidadeDoBanco LerIdentidade();

    void IniciarTransacao(ModoDaTransacao modo = ModoDaTransacao::Escrita);
    void Confirmar();
    void Desfazer();
    bool TransacaoAtiva() const { return m_transacao != fb::Handle{}; }

    // Runs one statement in the active transaction, with `valores` bound to its named parameters (":FIM")
    // in the order they first appear, each declared with the type at the same position (an invalid
    // QVariant binds NULL), then `leitura`. Returns the rows the statement changed and what the read set.
    // One round trip: the statement and the read go inside a block that returns the count and the read's
    // columns; a failure reads as the statement's own.
    ResultadoDoComando Executar(const QString &sql, const QVariantList &valores = {}, const QList<TFieldType> &tipos = {},
                                const LeituraNoComando &leitura = {});
    // Runs a query without parameters that gives exactly one row, in the active transaction, in one round
    // trip; each column read as the type at its position (a date as its midnight, NULL as an invalid
    // QVariant).
    QVariantList ConsultarUmaLinha(const QString &sql, const QList<TipoDaColuna> &tipos);
    // The same with `leitura` after it in the same round trip: the query's columns, then the read's.
    QVariantList ConsultarUmaLinha(const QString &sql, const QList<TipoDaColuna> &tipos, const LeituraNoComando &leitura);
    // Runs a query without parameters in the active transaction and returns its rows. Integers come as
    // qlonglong, timestamps as QDateTime, dates as QDateTime at midnight, NULL as an invalid QVariant; a
    // column of another type fails.
    QList<QVariantList> Consultar(const QString &sql);

    // Called with the client function's name before each call that waits on the server; for tests that
    // need to act at a given moment of the conversation.
    void AntesDeCadaChamada(std::function<void(const char *)> espiao) { m_espiao = std::move(espiao); }
    // A shorter deadline for the calls after an attach, for tests of what happens past it.
    void EncurtarPrazoDeResposta(std::chrono::milliseconds prazo) { m_vigia.DefinirPrazo(prazo); }
    // The deadline of the calls after an attach, in whole seconds (rounded up).
    int PrazoDeRespostaSegundos() const { return SegundosArredondados(m_vigia.Prazo()); }
    std::chrono::milliseconds PrazoDeResposta() const { return m_vigia.Prazo(); }

    // Starts a step of several calls: from now on they all end, together, within one call deadline
    // counted from now, and by `ate` when that comes first (the operation's own bound), the attach
    // included. Returns the step's bound in whole seconds (rounded up), as the operator is shown it.
    int IniciarEtapa(std::optional<std::chrono::steady_clock::time_point> ate = std::nullopt);

private:
    // What the next call may wait: its own deadline, cut at the end of the step.
    std::chrono::milliseconds PrazoDaChamada() const;
    // The seconds a "no answer" failure names: the step's bound, or the call's own without a step.
    int SegundosDoPrazo() const;
    // The client's text for a failed call; `linhasDoCabecalho`: those of the block around the statement.
    QString Interpretar(const fb::Status *status, int linhasDoCabecalho) const;
    void ExigirAberta() const;
    void ExigirTransacao() const;
    // Runs one client call under the watchdog. Throws EFirebird with the client's text when the status
    // vector holds an error; past the deadline the attachment is gone and the text says why.
    template<typename F>
    void Chamar(const char *nome, fb::Status *status, F &&chamada, int linhasDoCabecalho = 0);
    // Closes the client side of the attachment and lets go of its handles without a call that would only
    // fail (see ClienteFirebird::LargarConexaoPerdida); never throws.
    void Abandonar() noexcept;
    // Allocates `comando` and prepares `sql` in it; `saida` receives the columns (null for none).
    void Preparar(fb::Handle *comando, const QString &sql, fb::XSqlDa *saida);
    void LiberarComando(fb::Handle *comando) noexcept;

    ParametrosDaConexao m_parametros;
    std::shared_ptr<ClienteFirebird> m_cliente; // shared with an attach that was given up on
    QString m_bibliotecaPedida; // the driver's path m_cliente was loaded from
    fb::Handle m_banco {};
    fb::Handle m_transacao {};
    Vigia m_vigia;
    PrazoDaEtapa m_etapa;
    std::function<void(const char *)> m_espiao;
    bool m_conexaoCaiu = false; // a call failed for the network or its deadline: nothing more goes through it
};
