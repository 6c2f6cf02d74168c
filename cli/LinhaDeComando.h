#pragma once

#include <QStringList>

class QTextStream;
struct LocaisDeBusca;

// Exit statuses of the command line.
enum SaidaDaLinha : int {
    kSaidaSucesso = 0,
    kSaidaErro = 1,  // the database or the client library failed
    kSaidaAviso = 2, // the settings file was not found: nothing was changed
    kSaidaUso = 3,   // a usage error, a missing confirmation or an end moment not in the future
};

// Whether the program's arguments (argv, with the program's name first) ask for the command line.
bool PedeLinhaDeComando(int argc, char **argv);

// The command line as a whole program: a core application (no display), its arguments, the run.
int ExecutarLinhaDeComando(int argc, char **argv);

// Runs what `argumentos` (without the program's name) ask, writing progress and outcomes to `saida` and
// errors and warnings to `erros`. `executavel` and `pastaPadrao` complete the settings search.
int RodarLinhaDeComando(const QStringList &argumentos, const QString &pastaDoExecutavel, const QString &pastaPadrao,
                        QTextStream &saida, QTextStream &erros);
