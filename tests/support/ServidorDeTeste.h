#pragma once

#include <QString>
#include <QStringList>

// The local Firebird server the database tests run against. Nothing here skips: when the server or its
// password is missing, the calls fail and so do the tests.
namespace servidor_de_teste {

QString SenhaSysdba();
// A folder the server's own user can write to, for the tests' databases.
QString PastaDeBancos();
// Creates (anew) the database `nome`.fdb with `ddl` run in it; returns its path, or empty with a warning.
// A `ddl` that begins with "SET SQL DIALECT 1;" creates a dialect 1 database.
QString CriarBanco(const QString &nome, const QString &ddl);
// Runs `sql` with isql and returns the data lines of its output, trimmed, without blank lines.
QStringList Consultar(const QString &banco, const QString &sql);

// The shop's tables, as the demo and the benchmark create them too, with `terminais` rows in msaut and
// `padroes` rows in PADRAO.
QString DdlDaLoja(int terminais, int padroes);

} // namespace servidor_de_teste
