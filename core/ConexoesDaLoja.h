#pragma once

#include "FimDaContingencia.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Another connection to the shop's database, as the server's monitoring tables list it.
struct ConexaoDaLoja
{
    qint64 id = 0;     // the server's number for it
    QString endereco;  // as the server gives it: "192.168.0.11", or with "/port" after it from 3.0 on
    QString programa;  // the client program's whole path, as its client library told the server
    QString usuario;
    QString maquina;   // the remote computer's name: only servers from 3.0 on know it
    QDateTime desde;   // when it attached, on the program's clock

    // The program's file name ("ZozuroRAV.exe"), whatever separators its path has; empty when unknown.
    QString NomeDoPrograma() const;
};

// The other connections to the shop's database (the program's own left out), oldest first, and how many
// of them the login could see.
struct ConexoesDaLoja
{
    enum class Vistas {
        Todas,     // SYSDBA or the database's owner: the server shows every connection
        DoUsuario, // any other login: the server shows only that login's connections
        Nenhuma,   // the monitoring tables could not be read (an old server, or a refusal)
    };
    Vistas vistas = Vistas::Todas;
    QList<ConexaoDaLoja> lista;
    int total = 0;            // how many the server listed: more than `lista` holds when they did not all fit
    qint64 codigoDoErro = 0;  // the server's error code, when none could be read

    // How many the server listed that `lista` lacks.
    int Omitidas() const { return total > lista.size() ? total - int(lista.size()) : 0; }
};

// The connections as the operator reads them. `depoisDaTroca`: those that began before a switch's first
// commit, which the point-of-sale programs on them take up only once restarted; otherwise the state
// query's, all there are now.

// One connection: "192.168.0.11/50312 (CAIXA01), ZozuroRAV.exe, desde 17/12/2026 às 09:15:42".
QString TextoDaConexao(const ConexaoDaLoja &conexao, const Separadores &separadores);
// The lines of the text: how many, one per connection, what could not be seen; for a state query, that
// the database keeps no moment of the last switch. None when there is nothing to tell (no connection,
// and every one could be seen), as in the window.
QStringList LinhasDasConexoes(const ConexoesDaLoja &conexoes, bool depoisDaTroca, const Separadores &separadores);
// The same for the window's result card, the first few one a line: empty when there is nothing to tell
// (no connection, and every one could be seen).
QString ParagrafoDasConexoes(const ConexoesDaLoja &conexoes, bool depoisDaTroca, const Separadores &separadores);
// The count alone, for a line of a many-shop run: "Conexões abertas antes da troca: 2." and what could
// not be seen.
QString ContagemDasConexoes(const ConexoesDaLoja &conexoes, bool depoisDaTroca);
// What could not be seen, in one sentence; empty when every connection could.
QString TextoDasNaoVistas(const ConexoesDaLoja &conexoes, bool depoisDaTroca);
