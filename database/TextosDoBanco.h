#pragma once

#include "ApiFirebird.h"

#include <QString>

// What the connection layer tells the operator before the client's own text, when the client's text
// alone does not say what happened or what to do.

// The server stopped answering, or never answered, within `segundos`.
QString TextoServidorSemResposta(int segundos);
// The server answered a request to stop a call that had not ended within `segundos`: it is there, but busy
// (waiting for a row another transaction holds, a slow trigger).
QString TextoServidorOcupado(int segundos);
// Another transaction holds the rows the statement wants to change.
QString TextoLinhasOcupadas();
// What a refusal by the server means and what would lift it, when the client's text alone does not say
// (a missing permission, a trigger's exception, a read-only or shut-down database); empty for any other
// status. `usuario`: the login the connection used. Read while the status vector's strings live.
QString ExplicacaoDaRecusa(const fb::Status *status, const QString &usuario);
// The line, a CR LF and the client's text.
QString ComExplicacao(const QString &explicacao, const QString &textoDoCliente);
