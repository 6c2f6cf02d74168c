#pragma once

namespace plataforma {

// Ends this process at once with `status`, once the standard streams are flushed: no destructor, exit
// handler or library unload runs. For a command that is done: everything it opened was closed and
// everything it wrote was written. The Firebird client library's shutdown at a process's end waits
// 50 ms (Firebird 3 on Linux), with nothing left to do by then: half of a whole command.
[[noreturn]] void EncerrarOProcesso(int status);

} // namespace plataforma
