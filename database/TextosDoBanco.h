#pragma once

#include <QString>

// What the connection layer tells the operator before the client's own text, when the client's text
// alone does not say what happened or what to do.

// The server stopped answering, or never answered, within `segundos`.
QString TextoServidorSemResposta(int segundos);
// Another transaction holds the rows the statement wants to change.
QString TextoLinhasOcupadas();
// The line, a CR LF and the client's text.
QString ComExplicacao(const QString &explicacao, const QString &textoDoCliente);
