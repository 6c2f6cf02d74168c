#pragma once

#include <QString>
#include <QStringList>

// The tests' own Firebird server, which ctest starts for them (scripts/firebird-de-teste.sh) in the folder
// ZOZURO_FB_SERVIDOR_DE_TESTE names: its port and SYSDBA password are read from there. Nothing here skips:
// when the server or its password is missing, the calls fail and so do the tests.
namespace servidor_de_teste {

QString SenhaSysdba();
quint16 Porta();
// The server as a loxenda.ini names it: "127.0.0.1/<porta>".
QString Servidor();
// The folder of the test program's databases, in the server's own folder.
QString PastaDeBancos();
// Creates (anew) the database `nome`.fdb with `ddl` run in it; returns its path, or empty with a warning.
// A `ddl` that begins with "SET SQL DIALECT 1;" creates a dialect 1 database.
QString CriarBanco(const QString &nome, const QString &ddl);
// Runs `sql` with isql and returns the data lines of its output, trimmed, without blank lines.
QStringList Consultar(const QString &banco, const QString &sql);

// Waits (up to `ms`) until another connection to `banco` runs a statement whose text holds `trecho`, as the
// server's own monitoring shows it: with a row it needs held by another transaction, that statement is
// now waiting on it. False when none ran in time.
bool EsperarInstrucaoEmCurso(const QString &banco, const QString &trecho, int ms = 10000);

// The shop's tables, as the demo and the benchmark create them too, with `terminais` rows in msaut and
// `padroes` rows in PADRAO.
QString DdlDaLoja(int terminais, int padroes);

} // namespace servidor_de_teste
