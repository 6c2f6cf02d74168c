#pragma once

#include "ConexaoFirebird.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <chrono>
#include <functional>

struct Configuracao;

// The host and port of a "host/port" server text, split at the first "/".
struct ServidorEPorta
{
    QString host;
    QString porta;
};
ServidorEPorta SepararServidor(const QString &servidor);

// The connection settings of a shop: the client library `dllUsada` (empty: the system's), TCP/IP to the
// host and port of its server, its database path and its login.
ParametrosDaConexao ParametrosDaLoja(const Configuracao &config, const QString &dllUsada);

// Runs one statement and its read in a transaction of its own and commits it; on failure rolls that
// transaction back and rethrows the same failure. Returns the rows the statement changed and what the read
// found. `aoConfirmar` sees that before the commit is sent and may refuse it by throwing: from then on a
// failure may come after the server committed.
ResultadoDoComando ExecutarNumaTransacao(ConexaoFirebird &conexao, const QString &sql, const QVariantList &valores = {},
                                         const QList<TFieldType> &tipos = {}, const LeituraNoComando &leitura = {},
                                         const std::function<void(const ResultadoDoComando &)> &aoConfirmar = {});

// The bounds of one operation, from its start: each step's calls end together within one call deadline of
// the step's start, the writing steps all within one call deadline of the operation's start, and the read
// back after a lost answer within half of one more. With the 20 s deadline: every step within 20 s, as
// shown, and the whole operation, read back included, within 30 s.
class PrazosDaOperacao
{
public:
    // Starts the operation's clock now, with the connection's call deadline.
    void Comecar(const ConexaoFirebird &conexao);
    // Starts a writing step on `conexao`; returns its bound in whole seconds, as the operator is shown it.
    int Etapa(ConexaoFirebird &conexao) const;
    // Starts the read back; the same.
    int Conferencia(ConexaoFirebird &conexao) const;

private:
    std::chrono::steady_clock::time_point m_fimDaEscrita;
    std::chrono::steady_clock::time_point m_fimDaConferencia;
};
