#include "Console.h"

#ifdef _WIN32
#include <windows.h>
#include <cstdio>
#endif

namespace plataforma {

void PrepararConsole()
{
#ifdef _WIN32
    const auto redirecionado = [](DWORD qual) {
        const HANDLE h = GetStdHandle(qual);
        return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
    };
    if (GetConsoleWindow() == nullptr && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!redirecionado(STD_OUTPUT_HANDLE))
            std::freopen("CONOUT$", "w", stdout);
        if (!redirecionado(STD_ERROR_HANDLE))
            std::freopen("CONOUT$", "w", stderr);
    }
    SetConsoleOutputCP(CP_UTF8);
#endif
}

} // namespace plataforma
