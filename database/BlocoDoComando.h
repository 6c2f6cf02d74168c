#pragma once

#include "TiposDoComando.h"

#include <QList>
#include <QString>
#include <QStringList>

// The texts sent for a statement and what it reads, wrapped in an EXECUTE BLOCK so that running it,
// learning its row count and the read are one call, one round trip.

// The lines of a block's text before the statement's first: take them off a line the server names, and
// the line reads as it would for the statement alone (StatusDoComando does so).
constexpr int kLinhasDoCabecalho = 1;

// The statement inside a block that returns LINHAS_DO_COMANDO, its row count, then the columns of
// `leitura` and of `leitura.antes`; each of `parametros` (the statement's named parameters, in order) an
// input of the block bound by position. What `leitura.antes` reads runs on the header's line.
QString ComandoNoBloco(const QString &sql, const QStringList &parametros, const LeituraNoComando &leitura);
// The same, with the statement's own named parameters. The text Executar sends, for the benchmark's floor
// too, which sends the same text.
QString ComandoNoBloco(const QString &sql, const LeituraNoComando &leitura);

// A one-row query without parameters inside a block, its columns (of `tipos`) into outputs of their own
// (CONSULTA_0...), followed by `leitura`.
QString ConsultaNoBloco(const QString &sql, const QList<TipoDaColuna> &tipos, const LeituraNoComando &leitura);
