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
// After the terminals' statement: how many terminals there are, how many hold exactly 'Y' and exactly 'N',
// and whether msaut is a table (MSAUT_E_TABELA).
extern const LeituraNoComando kLeituraDosCaixas;
// Before the end moment's statement: every terminal row locked until the commit, then the terminals as
// committed (CAIXAS_ANTES...); after it, the same of the terminals and the PADRAO rows (how many, how many
// hold an end moment, how many distinct ones, the first and the last). Holding the terminals' rows makes
// what is read what stands at the commit: another operation's terminals' statement waits for it, one that
// came in between is seen by the read before, and a change between the two reads is the statement's own
// triggers'.
extern const LeituraNoComando kLeituraDoFimEDosCaixas;
// The same where msaut is a view, whose rows cannot be held.
extern const LeituraNoComando kLeituraDoFimEDosCaixasNumaVisao;
// `leitura` plus FIM_NA_COLUNA: the end moment asked for (the block's :FIM) as the column keeps it, told
// apart from what a trigger stored instead.
LeituraNoComando ComOFimNaColuna(LeituraNoComando leitura);
// The value of the column `nome` in what `leitura` read; invalid when it has none.
QVariant ValorLido(const LeituraNoComando &leitura, const ResultadoDoComando &lido, const QString &nome);

// The state query, in one row, in the columns of kLeituraDoFimEDosCaixas.
extern const QString kSqlSituacao;
// The end moments one by one, read only when more than two differ; as moments whatever the column's type.
extern const QString kSqlFinsGravados;

// The state from the columns above (the terminals' alone when there are three). With more than two
// distinct end moments, only the first and the last: `finsDistintos` says how many there are.
SituacaoDosCaixas SituacaoDaLinha(const QVariantList &linha);
