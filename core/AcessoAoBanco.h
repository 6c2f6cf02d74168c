#pragma once

#include "ConexaoFirebird.h"

#include <QList>
#include <QString>
#include <QVariantList>

struct Configuracao;
struct DriverFirebird;

// The host and port of a "host/port" server text, split at the first "/".
struct ServidorEPorta
{
    QString host;
    QString porta;
};
ServidorEPorta SepararServidor(const QString &servidor);

// Points the driver at `dllUsada` and fills the connection's settings from `config`; leaves it closed.
void ConfigurarConexao(const Configuracao &config, const QString &dllUsada, DriverFirebird &driver,
                       ConexaoFirebird &conexao);

// Runs one statement in a transaction of its own and commits it; on failure rolls that transaction back and
// rethrows the same failure. Returns the rows the statement changed.
int ExecutarSQL(ConexaoFirebird &conexao, const QString &sql, const QVariantList &valores = {},
                const QList<TFieldType> &tipos = {});
