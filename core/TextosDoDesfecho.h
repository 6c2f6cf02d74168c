#pragma once

#include "Desfecho.h"
#include "FimDaContingencia.h"

#include <QString>

// An outcome told in the operator's texts (core/Textos), the same for the window and the command line.

// The outcome's status line: the activation's end moment, "Contingência DESATIVADA", "Falha na operação",
// "Operação incompleta", "Resultado não confirmado" or "Atenção". A state query's success has none.
QString TextoDoStatus(const Desfecho &desfecho, const Separadores &separadores);
// A success's line on what was written: the rows each statement changed, or, when the success was read
// back after a lost answer (the counts unknown), what was read.
QString LinhaDoResultado(const Desfecho &desfecho);

// The outcome's main text, as the window's result card shows it: a success's, a partial or unconfirmed
// switch's (TextoIncompleto), a warning's message, or an error's with its hint.
QString TextoDoResultado(const Desfecho &desfecho);
// The window's result card: the main text and, when the outcome tells any, a paragraph on the other
// connections (those begun before a switch, which keep the old mode until restarted) or on those that
// could not be seen.
QString TextoDoCartao(const Desfecho &desfecho, const Separadores &separadores);

// The hint under an error: what to do when the outcome says it (another operation ran at the same time),
// otherwise what the client library's state points at (DicaDoErro).
QString DicaDoDesfecho(const Desfecho &desfecho);
// The hint on an error's one line in a run of several shops: only one that says more than the general
// "check the server and the settings" (a client library's, the server's answer, the outcome's own
// advice); empty otherwise.
QString DicaNumaLinha(const Desfecho &desfecho);

// A partial or unconfirmed switch: which half is in the database and which is not, the database's
// message, what was read back and what to do.
QString TextoIncompleto(const Desfecho &desfecho);
