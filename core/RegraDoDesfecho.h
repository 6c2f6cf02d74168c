#pragma once

#include "ConexoesDaLoja.h"
#include "Desfecho.h"
#include "FimDaContingencia.h"
#include "SituacaoDosCaixas.h"

#include <QDateTime>
#include <optional>

// What one operation found out, step by step, and nothing decided yet: the whole outcome follows from
// these facts alone (DesfechoDosFatos).
struct FatosDaOperacao
{
    // Where the operation stopped before its end, if it did.
    enum class Parada {
        Nenhuma,             // it ran to its end
        FimNaoFuturo,        // the end moment was refused before the settings were read
        AvisoDeConfiguracao, // the settings could not be found or read
        Falha,               // the database or the client library failed
        // An error of no kind the program foresees (its resources, a fault of its own): the halves say
        // how far it got, so a commit already sent leaves the outcome uncertain, not "nothing changed".
        Inesperada,
    };
    // Whether the state was read back after a commit's answer was lost, or after a statement failed on
    // rows another transaction held.
    enum class Conferencia { NaoFeita, Falhou, Lida };

    Desfecho::Operacao operacao = Desfecho::Operacao::Ativacao;
    Parada parada = Parada::Nenhuma;
    // The stop's own message: the warning's, or the failure's as the database or the client library gave
    // it; and, with a failure, how the client library stood.
    QString mensagem;
    EstadoDoCliente cliente = EstadoDoCliente::Carregado;
    // The settings file, server and database used, once the settings were read (all empty before).
    QString iniUsado;
    QString servidor;
    QString caminho;
    // Each half as the operation's own connection knows it: Nao until its commit is sent (or after its
    // transaction was rolled back), Incerto from then on, Sim once the commit is answered.
    Desfecho::Gravado caixas = Desfecho::Gravado::Nao;
    Desfecho::Gravado fim = Desfecho::Gravado::Nao;
    // Rows each statement changed, once its commit was answered.
    std::optional<int> linhasMsaut;
    std::optional<int> linhasPadrao;
    // What each statement read of the database in its own transaction, before its commit: the terminals'
    // statement, the terminals alone; the end moment's, PADRAO and the terminals (held to its commit).
    std::optional<SituacaoDosCaixas> lidoNosCaixas;
    std::optional<SituacaoDosCaixas> lidoNoFim;
    // The terminals as the end moment's statement read them before it wrote: apart from lidoNoFim, what
    // its own triggers changed.
    std::optional<SituacaoDosCaixas> lidoAntesDoFim;
    // A statement failed on rows another transaction held, or committed while it waited.
    bool linhasOcupadas = false;
    // Another writer changed the terminals while the operation ran: the end moment's statement found,
    // before it wrote, fewer terminals at this operation's value than its terminals' statement left, and
    // was rolled back.
    // (A read back that finds so is read by the rule itself.)
    bool outraOperacao = false;
    Conferencia conferencia = Conferencia::NaoFeita;
    SituacaoDosCaixas lida; // what was read back, when Lida; a state query's state
    // When the read back Falhou: the failure's message, and whether it failed on rows still held.
    QString erroDaConferencia;
    bool conferenciaPresa = false;
    // An activation's end moment as its column keeps it (a DATE column keeps the day alone), whatever a
    // trigger stored instead.
    QDateTime fimGuardado;
    // The moment the outcome is told: what was read is described as of then.
    QDateTime agora;
    // The other connections, as the terminals' statement read them before its commit (a state query: as
    // it read them), or why they could not be seen.
    std::optional<ConexoesDaLoja> conexoes;
};

// The one rule: the kind follows what the database holds. An activation or a deactivation is a success
// when the database holds both halves (every terminal at exactly the value written, and the end moment
// the outcome names in every PADRAO row, or none left), whoever wrote them; an error when it holds nothing
// of the switch, or when nothing of this operation was committed; partial when it holds part of it; a half
// still in doubt after the read back is uncertain. Each half is what the latest read of the database
// found: the read back (after a conflict or a lost answer), else the statements' own reads. The same
// database state gives the same outcome on every path. Apart from the kind, each half says whether this
// operation wrote and committed it. The whole outcome follows: the kind, the halves, the counts (a half
// known not written changed no row; a count whose answer was lost stays unknown), the message, what was
// read and the advice. `separadores` only shape the moments in the texts.
Desfecho DesfechoDosFatos(const FatosDaOperacao &fatos, const Separadores &separadores);

// No terminal found, by the terminals' statement or by a state query: most likely the settings name
// another database. Nothing else is done then.
bool SemCaixas(const FatosDaOperacao &fatos);

// Fewer terminals at the operation's value in `depois` than its terminals' statement left (`antes`):
// another activation or deactivation came in between.
bool OutraOperacaoNoMeio(const SituacaoDosCaixas &antes, const SituacaoDosCaixas &depois, bool desativar);
