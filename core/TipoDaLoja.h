#pragma once

#include "Desfecho.h"

#include <QList>
#include <QString>

// The exit statuses, one meaning each, for one shop and for a run of several.
enum SaidaDaLinha : int {
    kSaidaSucesso = 0,
    kSaidaErro = 1,  // the database or the client library failed, or an unexpected error
    kSaidaAviso = 2, // the settings file was not found where looked: nothing was changed
    kSaidaUso = 3,   // a usage error, a missing confirmation or an end moment not in the future
    kSaidaParcial = 4, // the terminals were switched but the end moment was not written (or cleared)
};

// What a shop ended in: the kind of its operation's outcome, or one the run gives a shop it never ran.
// One vocabulary, so that a shop's line, its JSON element, the summary's count and the status agree. In
// the order the summary counts them.
enum class TipoDaLoja {
    Sucesso,
    Parcial,
    Incerto,
    Erro,
    FimNaoFuturo,
    AvisoDeConfiguracao,
    Repeticao,   // not run: an earlier target names the same database
    NaoIniciada, // not run: the run was interrupted before it began
};
constexpr int kTiposDaLoja = 8;
static_assert(static_cast<int>(TipoDaLoja::NaoIniciada) + 1 == kTiposDaLoja, "the summary counts every kind");

// The kind of a shop that ran: its outcome's, one for one.
TipoDaLoja TipoDoDesfecho(Desfecho::Tipo tipo);

// The exit status of one kind.
int StatusDoTipo(TipoDaLoja tipo);
int StatusDoTipo(Desfecho::Tipo tipo);

// A run's status: 0 only when every shop succeeded (or there is none); otherwise the most serious shop's,
// asking for action first: partial (4); then uncertain, failed or never begun (1); then an end moment
// that passed during the run (3); then a settings warning or a repetition (2).
int StatusDaExecucao(const QList<TipoDaLoja> &tipos);
