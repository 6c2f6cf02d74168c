#include "FimDoProcesso.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace plataforma {

void EncerrarOProcesso(int status)
{
    std::fflush(nullptr);
#ifdef _WIN32
    // ExitProcess would still call every library's detach routine, the client's shutdown among them.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
    ExitProcess(static_cast<UINT>(status)); // not reached
#else
    _exit(status);
#endif
}

} // namespace plataforma
