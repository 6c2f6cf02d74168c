#pragma once

#include <QString>

// The statements the switch sends, exactly as the shop's database expects them: every row of each table,
// the end moment as the one bound parameter. Nothing from the settings or the operator enters a text.
extern const QString kSqlAtivarCaixas;    // msaut: 'Y'
extern const QString kSqlGravarFim;       // PADRAO: :FIM
extern const QString kSqlDesativarCaixas; // msaut: 'N'
extern const QString kSqlLimparFim;       // PADRAO: NULL

// What the state query reads, in one row: the number of terminals and of those in contingency, and how many
// distinct end moments are stored, the first and the last of them.
extern const QString kSqlSituacao;
// The end moments one by one, read only when more than two differ.
extern const QString kSqlFinsGravados;
// The end moment as PADRAO keeps it, read in the same block right after the activation's statement.
extern const QString kSqlFimGuardado;
// The end moment asked for as the column keeps it, for a login that may write PADRAO but not read it.
extern const QString kSqlFimComoAColunaGuarda;
