#pragma once

#include "ConexaoFirebird.h"
#include "ConexoesDaLoja.h"
#include "Desfecho.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <optional>

struct FatosDaOperacao;

// The read of the other connections, to end a block the program sends anyway (no round trip of its
// own). Every attachment but the block's own and, from 3.0 on, the server's own workers; the columns
// that differ between 2.5 and 3.0 are looked up first and the list is read by a statement put together
// then, in a block of its own, so that a server without the monitoring tables, or refusing them, fails
// this read alone and the statement before it stands. Reads and writes nothing else. `tabela` names the
// monitoring table (tests name one that does not exist, as an old server would have it).
LeituraNoComando LeituraDasConexoes(const QString &tabela = QStringLiteral("MON$ATTACHMENTS"));

// `primeira`, then `segunda`, in one block: their declarations, statements and columns in that order.
LeituraNoComando ComLeitura(const LeituraNoComando &primeira, const LeituraNoComando &segunda);

// The connections from the read's columns (the statement's own taken off before), each one's start
// counted back from `lidoEm`, the program's clock when the read came: the server's clock may differ.
ConexoesDaLoja ConexoesDasColunas(const QVariantList &colunas, const QDateTime &lidoEm);

// Which connections an outcome tells: a state query's, once read; a switch's, once the terminals are
// switched in the database (`caixas`), for the programs connected before then run the old mode until
// restarted. None otherwise.
std::optional<ConexoesDaLoja> ConexoesDoDesfecho(const FatosDaOperacao &fatos, Desfecho::Gravado caixas);
