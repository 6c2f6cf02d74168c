#pragma once

#include <QString>

namespace plataforma {

// A shared library loaded at run time (LoadLibrary / dlopen), released when the object goes away.
class BibliotecaDinamica
{
public:
    BibliotecaDinamica() = default;
    ~BibliotecaDinamica();
    BibliotecaDinamica(const BibliotecaDinamica &) = delete;
    BibliotecaDinamica &operator=(const BibliotecaDinamica &) = delete;

    // Loads `caminho` (a path, or a bare name for the system's search); on failure returns false and
    // leaves the reason in Erro(). Unloads whatever was loaded before.
    bool Carregar(const QString &caminho);
    void Descarregar();
    // Leaves the library loaded until the process ends: this object no longer unloads it.
    void ManterAteOFimDoProcesso() { m_handle = nullptr; }

    // Address of an exported function, or nullptr.
    void *Funcao(const char *nome) const;

    // Full path of the file that was actually loaded, as the system's loader resolved it; found
    // through one of its exported functions.
    QString ArquivoCarregado(const char *funcaoExportada) const;
    QString Erro() const { return m_erro; }

private:
    void *m_handle = nullptr;
    QString m_erro;
};

// Windows: takes the current working folder out of the system's library search for the whole process,
// so that a bare name never loads a DLL from whatever folder the program was started in (a download
// folder, a shared one). The program's own folder, the system's folders and PATH stay. Called first thing
// in main, before any library is loaded. Elsewhere nothing.
void TirarPastaAtualDaBusca();

} // namespace plataforma
