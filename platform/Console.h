#pragma once

#include <QString>

namespace plataforma {

enum class Fluxo { Saida, Erros };

// Finds somewhere for the standard streams to go. A windowed Windows program has no console of its own:
// it attaches to the console of the program that started it, when there is one, unless its output
// already goes to a file or a pipe. False when the output has nowhere to go (a windowed program started
// from a shortcut or a scheduled task); elsewhere always true. The console's code page is never changed.
bool PrepararConsole();

// Writes `texto` ('\n' line ends) to standard output or error as the reader there expects it. On Windows:
// to a console with the wide-character call; to a pipe or file in the console's output code page, or the
// OEM code page when there is no console, with CR LF line ends, as Windows programs read them. Elsewhere
// in UTF-8 (a file name that is not, as the bytes it came as). False when the text could not all be
// written (a closed pipe, a full disk); `motivo` then says why. A Windows stream the process was started
// without takes the text and drops it, as the null device does.
bool Escrever(Fluxo fluxo, const QString &texto, QString *motivo = nullptr);

// Whether standard error is a terminal (on Windows, a console).
bool ErrosNumTerminal();

// Windows: this process is the only one on its console and reads and writes it (started alone, from
// Explorer), so the console closes the moment it ends. Elsewhere false.
bool SozinhoNoConsole();
// Waits until Enter is pressed on the console (or its input ends).
void EsperarEnter();

// Windows: a message box for the outcome of a windowed program that has no console. Elsewhere nothing.
void MostrarNumaCaixa(const QString &titulo, const QString &texto, bool falhou);

} // namespace plataforma
