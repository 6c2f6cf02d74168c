#pragma once

#include "DriverFirebird.h"

#include <QString>

// What a connection needs to attach, typed: the client library, where the database is and the login. The
// driver is always Firebird's; the protocol TCP/IP unless the connection is local.
struct ParametrosDaConexao
{
    enum class Protocolo { TcpIp, Local };

    DriverFirebird driver;
    Protocolo protocolo = Protocolo::TcpIp;
    QString servidor; // host name or address
    QString porta;    // empty: the client's default
    QString banco;    // the database's path or alias on the server
    QString usuario;
    QString senha;

    // "host[/port]:database" over TCP/IP, the database alone when local.
    QString TextoDeConexao() const;
};
