#include "Ambiente.h"

#ifdef _WIN32
#include <windows.h>
#include <vector>
#else
#include <QFile>
#include <cstdlib>
#endif

namespace plataforma {

QString VariavelDeAmbiente(const QString &nome)
{
#ifdef _WIN32
    const auto *nomeW = reinterpret_cast<LPCWSTR>(nome.utf16());
    const DWORD tamanho = GetEnvironmentVariableW(nomeW, nullptr, 0);
    if (tamanho == 0)
        return {};
    std::vector<wchar_t> valor(tamanho, L'\0');
    const DWORD lidos = GetEnvironmentVariableW(nomeW, valor.data(), tamanho);
    return QString::fromWCharArray(valor.data(), int(lidos));
#else
    const char *valor = std::getenv(nome.toLocal8Bit().constData());
    return valor ? QFile::decodeName(valor) : QString();
#endif
}

} // namespace plataforma
