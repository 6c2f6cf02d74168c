#pragma once

#include <QString>
#include <QStringList>

namespace plataforma {

// The program's arguments, its own name first. On Windows they come from the command line as the shops'
// platform splits it, where a backslash is never an escape ("D:\Loja 2\" is the folder D:\Loja 2\);
// elsewhere from argv.
// The window's first argument follows that split; the command line keeps an empty argument ("") as
// the empty argument a script gave.
enum class Vazios { Pular, Manter };
QStringList ArgumentosDoPrograma(int argc, char **argv, Vazios vazios = Vazios::Pular);

// A Windows command line split that way: blanks and control characters separate arguments; quotes group
// and are dropped; an empty pair of quotes between arguments is no argument, or, with Vazios::Manter, an
// empty argument.
QStringList DividirLinhaDeComando(const QString &linha, Vazios vazios = Vazios::Pular);

} // namespace plataforma
