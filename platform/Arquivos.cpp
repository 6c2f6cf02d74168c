/*
 * Answers questions about paths: whether one is absolute or ends in a separator, whether it names
 * a regular file or a folder once links are followed, why something there is not a file, and where
 * the executable lives. The file and folder checks share one helper that classifies a path as
 * nothing, file or folder. The reason for a non-file looks again, this time at the link itself.
 */
#include "Arquivos.h"

#include "NomesDoSistema.h"

#include <QCoreApplication>
#include <QDir>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <sys/stat.h>
#endif

namespace plataforma {
namespace {

enum class Tipo { Nada, Arquivo, Pasta };

Tipo TipoDoCaminho(const QString &caminho)
{
    if (caminho.isEmpty())
        return Tipo::Nada;
#ifdef _WIN32
    DWORD atributos = GetFileAttributesW(reinterpret_cast<LPCWSTR>(caminho.utf16()));
    if (atributos == INVALID_FILE_ATTRIBUTES)
        return Tipo::Nada;
    // Opening with no access rights and backup semantics follows the link and works on folders
    // too, so only the target's attributes are read.
    if (atributos & FILE_ATTRIBUTE_REPARSE_POINT) {
        // A symbolic link or junction: what counts is what it leads to, as the system's open would find it.
        const HANDLE h = CreateFileW(reinterpret_cast<LPCWSTR>(caminho.utf16()), 0,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return Tipo::Nada;
        BY_HANDLE_FILE_INFORMATION info {};
        const bool leu = GetFileInformationByHandle(h, &info);
        CloseHandle(h);
        if (!leu)
            return Tipo::Nada;
        atributos = info.dwFileAttributes;
    }
    // On Windows anything that is not a folder counts as a file, whereas elsewhere only a regular
    // file does.
    return (atributos & FILE_ATTRIBUTE_DIRECTORY) ? Tipo::Pasta : Tipo::Arquivo;
#else
    struct stat info {};
    if (::stat(BytesParaOSistema(caminho).constData(), &info) != 0)
        return Tipo::Nada;
    if (S_ISDIR(info.st_mode))
        return Tipo::Pasta;
    // Devices, FIFOs and sockets classify as nothing, so neither check accepts them.
    return S_ISREG(info.st_mode) ? Tipo::Arquivo : Tipo::Nada;
#endif
}

} // namespace

bool TerminaEmSeparador(const QString &caminho)
{
#ifdef _WIN32
    return caminho.endsWith(u'\\') || caminho.endsWith(u'/');
#else
    return caminho.endsWith(u'/');
#endif
}

bool CaminhoAbsoluto(const QString &caminho)
{
#ifdef _WIN32
    // Only an ASCII letter makes a drive; "C:" or "C:x" without a separator after the colon is not
    // absolute.
    const bool unidade = caminho.size() >= 3 && caminho[0].isLetter() && caminho[0].unicode() < 128
                         && caminho[1] == u':' && (caminho[2] == u'\\' || caminho[2] == u'/');
    return unidade || caminho.startsWith(QStringLiteral("\\\\")) || caminho.startsWith(QStringLiteral("//"));
#else
    return caminho.startsWith(u'/');
#endif
}

bool ExisteArquivo(const QString &caminho)
{
    return TipoDoCaminho(caminho) == Tipo::Arquivo;
}

bool ExistePasta(const QString &caminho)
{
    return TipoDoCaminho(caminho) == Tipo::Pasta;
}

QString PorQueNaoEhArquivo(const QString &caminho)
{
    if (caminho.isEmpty() || ExisteArquivo(caminho))
        return {};
    if (ExistePasta(caminho))
        return QStringLiteral("é uma pasta");
#ifdef _WIN32
    const DWORD atributos = GetFileAttributesW(reinterpret_cast<LPCWSTR>(caminho.utf16()));
    if (atributos == INVALID_FILE_ATTRIBUTES)
        return {};
    return QStringLiteral("não é um arquivo comum");
#else
    const QByteArray nome = BytesParaOSistema(caminho);
    struct stat info {};
    if (::lstat(nome.constData(), &info) != 0)
        return {}; // nothing there
    if (S_ISLNK(info.st_mode)) {
        // lstat saw a link; stat, following it, succeeds only when the target exists, so its
        // failure tells a loop (ELOOP) from a dangling link.
        if (::stat(nome.constData(), &info) == 0)
            return QStringLiteral("o link simbólico aponta para algo que não é um arquivo comum");
        return errno == ELOOP ? QStringLiteral("laço de links simbólicos")
                              : QStringLiteral("link simbólico para algo que não existe");
    }
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("é um FIFO, não um arquivo comum");
    return QStringLiteral("não é um arquivo comum");
#endif
}

QString PastaDoExecutavel()
{
    const QString executavel = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    int corte = executavel.lastIndexOf(kSeparadorDePasta);
#ifdef _WIN32
    // The cut falls after whichever comes later, the last separator or a drive colon; with
    // neither, corte stays -1 and the result is empty.
    corte = qMax(corte, executavel.lastIndexOf(u':'));
#endif
    return executavel.left(corte + 1);
}

} // namespace plataforma
