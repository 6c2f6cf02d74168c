#pragma once

#include "ConexaoFirebird.h"

#include <QList>
#include <QString>
#include <QVariantList>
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

// Runs one statement in a transaction of its own and commits it; on failure rolls that transaction back and
// rethrows the same failure. Returns the rows the statement changed. `aoConfirmar` runs just before the
// commit is sent: from then on a failure may come after the server committed.
int ExecutarNumaTransacao(ConexaoFirebird &conexao, const QString &sql, const QVariantList &valores = {},
                          const QList<TFieldType> &tipos = {}, const std::function<void()> &aoConfirmar = {});
