/*
 * Reads one environment variable as text: on Windows with the wide-character call, elsewhere with
 * getenv and the system's byte encoding of the name.
 */
#include "Ambiente.h"

#include "NomesDoSistema.h"

#ifdef _WIN32
#include <windows.h>
#include <vector>
#else
#include <cstdlib>
#endif

namespace plataforma {

QString VariavelDeAmbiente(const QString &nome)
{
#ifdef _WIN32
    const auto *nomeW = reinterpret_cast<LPCWSTR>(nome.utf16());
    // Asked with no buffer, the call gives the length needed with the terminator; the second call
    // returns the count without it.
    const DWORD tamanho = GetEnvironmentVariableW(nomeW, nullptr, 0);
    if (tamanho == 0)
        return {};
    std::vector<wchar_t> valor(tamanho, L'\0');
    const DWORD lidos = GetEnvironmentVariableW(nomeW, valor.data(), tamanho);
    return QString::fromWCharArray(valor.data(), int(lidos));
#else
    const char *valor = std::getenv(BytesParaOSistema(nome).constData());
    return valor ? TextoDoSistema(valor) : QString();
#endif
}

} // namespace plataforma
