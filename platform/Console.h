#pragma once

namespace plataforma {

// Makes the standard streams reach a console in UTF-8. A windowed Windows program has none of its own:
// it attaches to the console of the program that started it, when there is one, unless its output
// already goes to a file or a pipe. Elsewhere nothing needs doing.
void PrepararConsole();

} // namespace plataforma
