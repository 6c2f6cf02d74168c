#pragma once

#include "ConexaoFirebird.h"
#include "SituacaoDosCaixas.h"

#include <QString>
#include <QVariantList>

// The statements the switch sends, exactly as the shop's database expects them: every row of each table,
// the end moment as the one bound parameter. Nothing from the settings or the operator enters a text.
extern const QString kSqlAtivarCaixas;    // msaut: 'Y'
extern const QString kSqlGravarFim;       // PADRAO: :FIM
extern const QString kSqlDesativarCaixas; // msaut: 'N'
extern const QString kSqlLimparFim;       // PADRAO: NULL

// What each writing statement reads in its own transaction, right after it and in the same round trip:
// what its table now holds, whatever a trigger made of the write.
// After the terminals' statement: how many terminals there are and how many issue in contingency.
extern const LeituraNoComando kLeituraDosCaixas;
// After the end moment's statement: the same of the terminals, each row locked until the commit, and the
// PADRAO rows (how many, how many hold an end moment, how many distinct ones, the first and the last).
// Holding the terminals' rows makes what is read what stands at the commit: another operation's
// terminals' statement waits for it, and one that came in between is seen.
extern const LeituraNoComando kLeituraDoFimEDosCaixas;

// The state query, in one row, in the columns of kLeituraDoFimEDosCaixas.
extern const QString kSqlSituacao;
// The end moments one by one, read only when more than two differ; as moments whatever the column's type.
extern const QString kSqlFinsGravados;

// The state from the columns above (the terminals' alone when there are two). With more than two
// distinct end moments, only the first and the last: `finsDistintos` says how many there are.
SituacaoDosCaixas SituacaoDaLinha(const QVariantList &linha);
