#include "BibliotecaDinamica.h"

#include "NomesDoSistema.h"

#include <QDir>
#include <QFileInfo>

#ifdef _WIN32
#include <string>
#include <vector>
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace plataforma {

BibliotecaDinamica::~BibliotecaDinamica()
{
    Descarregar();
}

bool BibliotecaDinamica::Carregar(const QString &caminho)
{
    Descarregar();
    m_erro.clear();
#ifdef _WIN32
    // With a path, let the library's own folder provide its companion DLLs. That flag is defined for an
    // absolute path only, so a relative one is made absolute first; a bare name goes to the system's search.
    const bool temPasta = caminho.contains(u'\\') || caminho.contains(u'/');
    const QString nome = temPasta ? QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath()) : caminho;
    m_handle = LoadLibraryExW(reinterpret_cast<LPCWSTR>(nome.utf16()), nullptr,
                              temPasta ? LOAD_WITH_ALTERED_SEARCH_PATH : 0);
    if (!m_handle) {
        const DWORD codigo = GetLastError();
        wchar_t *texto = nullptr;
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, codigo, 0, reinterpret_cast<LPWSTR>(&texto), 0, nullptr);
        m_erro = texto ? QString::fromWCharArray(texto).trimmed() : QStringLiteral("erro %1").arg(codigo);
        LocalFree(texto);
    }
#else
    m_handle = dlopen(BytesParaOSistema(caminho).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char *texto = dlerror();
        m_erro = texto ? QString::fromLocal8Bit(texto) : QString();
    }
#endif
    return m_handle != nullptr;
}

void BibliotecaDinamica::Descarregar()
{
    if (!m_handle)
        return;
#ifdef _WIN32
    FreeLibrary(static_cast<HMODULE>(m_handle));
#else
    dlclose(m_handle);
#endif
    m_handle = nullptr;
}

void *BibliotecaDinamica::Funcao(const char *nome) const
{
    if (!m_handle)
        return nullptr;
#ifdef _WIN32
    return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(m_handle), nome));
#else
    return dlsym(m_handle, nome);
#endif
}

QString BibliotecaDinamica::ArquivoCarregado(const char *funcaoExportada) const
{
    if (!m_handle)
        return {};
#ifdef _WIN32
    Q_UNUSED(funcaoExportada);
    std::vector<wchar_t> caminho(32768, L'\0');
    const DWORD n = GetModuleFileNameW(static_cast<HMODULE>(m_handle), caminho.data(), DWORD(caminho.size()));
    return QString::fromWCharArray(caminho.data(), int(n));
#else
    void *simbolo = dlsym(m_handle, funcaoExportada);
    Dl_info info {};
    if (!simbolo || dladdr(simbolo, &info) == 0 || !info.dli_fname)
        return {};
    return TextoDoSistema(info.dli_fname);
#endif
}

void TirarPastaAtualDaBusca()
{
#ifdef _WIN32
    // The program's own folder takes the current folder's place in the search (it is searched first
    // anyway). An empty folder would mean the same on Windows, but Wine takes it as none set.
    std::vector<wchar_t> caminho(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, caminho.data(), DWORD(caminho.size()));
    std::wstring pasta(caminho.data(), n < caminho.size() ? n : 0);
    const std::size_t barra = pasta.find_last_of(L"\\/");
    pasta.resize(barra == std::wstring::npos ? 0 : barra);
    SetDllDirectoryW(pasta.c_str());
#endif
}

} // namespace plataforma
