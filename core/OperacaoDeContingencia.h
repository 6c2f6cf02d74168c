#pragma once

#include "AcessoAoBanco.h"
#include "Configuracao.h"
#include "ConexaoFirebird.h"
#include "Desfecho.h"
#include "ErroFirebird.h"
#include "RegraDoDesfecho.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

class RelatorioDaOperacao;

// The contingency switch without a window: finds the settings, the client library, connects and runs the
// two statements of an activation or a deactivation, each in a transaction of its own, and reports each
// step; what happened is the returned outcome. It also reads the current state.
class OperacaoDeContingencia
{
public:
    explicit OperacaoDeContingencia(LocaisDeBusca locais, QString senhaPadrao = SenhaPadrao());
    OperacaoDeContingencia(const OperacaoDeContingencia &) = delete;
    OperacaoDeContingencia &operator=(const OperacaoDeContingencia &) = delete;

    // One operation, named by the outcome it returns. An activation first checks that `fim` lies after
    // the current moment; a deactivation and a state query ignore it. Progress and the detail lines go to
    // `relatorio` (a state query reports none). Every failure of the program's error type becomes the
    // outcome; any other escapes after the connection was closed. The connection is closed on every way
    // out.
    Desfecho Executar(Desfecho::Operacao qual, const QDateTime &fim, RelatorioDaOperacao &relatorio);

    // Reads, in a read-only transaction that waits for no lock, how many terminals there are, how many
    // issue in contingency and the stored end moments, into the outcome's `situacao`.
    Desfecho LerSituacao();

private:
    friend class OperacaoEmTeste; // tests look at the connection and at the steps one by one

    // The steps, under the names the window's handlers gave them: the settings found and read, the
    // client library found and the connection set up (still closed), one statement in a transaction of
    // its own.
    void CarregarConfiguracao();
    void ConfigurarConexao();
    int ExecutarSQL(const QString &sql, const QVariantList &valores = {}, const QList<TFieldType> &tipos = {});

    // One of the switch's two statements, in a transaction of its own; `parte` says whether it is in the
    // database: Incerto from the moment its commit is sent, Sim once the commit is answered.
    // `antesDeConfirmar` may refuse the commit by throwing; the transaction is then rolled back.
    int Gravar(const QString &sql, const QVariantList &valores, const QList<TFieldType> &tipos,
               Desfecho::Gravado &parte, const std::function<void()> &antesDeConfirmar = {});
    // Names the end moment as its column keeps it, and refuses one that is then no longer in the future.
    void ConferirFimGuardado(Desfecho &desfecho, FatosDaOperacao &fatos, const Separadores &separadores);
    // After a commit's answer was lost: what a fresh connection reads back, into the facts.
    void Conferir(Desfecho &desfecho, FatosDaOperacao &fatos);
    // The outcome decided from the facts, once, with what the front ends show.
    static Desfecho Concluir(Desfecho &desfecho, const FatosDaOperacao &fatos);
    // The state, in a read-only transaction of the open connection.
    SituacaoDosCaixas LerSituacaoAberta(ModoDaTransacao modo);

    void ConectarPelaConfiguracao(RelatorioDaOperacao &relatorio);
    // Whether a client library is loaded, and if not, whether a candidate was found that failed to load;
    // with one loaded, whether the server answered a failure that came from `origem`.
    EstadoDoCliente Cliente(OrigemDoErro origem) const;
    // Runs `passos`; the one place where a failure becomes a fact: where it stopped, and its message.
    FatosDaOperacao::Parada Capturar(Desfecho &desfecho, const std::function<void()> &passos);

    LocaisDeBusca m_locais;
    QString m_senhaPadrao;
    // What the last operation found; rebuilt by every operation.
    Configuracao m_config;
    QString m_dllUsada;
    ConexaoFirebird m_conexao;
    // The bounds of the running operation, from its connect on.
    PrazosDaOperacao m_prazos;
};
