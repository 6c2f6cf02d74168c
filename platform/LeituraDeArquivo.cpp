/*
 * Reads a whole regular file into memory, up to a size limit, and returns either its bytes or a
 * reason in Portuguese. On Windows the handle is opened with sharing that lets other processes go
 * on writing, renaming or deleting the file. Its type and size are then checked through that
 * handle. Elsewhere the name is turned into bytes with BytesParaOSistema and opened without
 * blocking, and fstat on the descriptor decides the file's kind before any read. Falha and
 * MaiorQue build the failed results. A small guard closes the handle or descriptor on every
 * return.
 */
#include "LeituraDeArquivo.h"

#include "NomesDoSistema.h"

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace plataforma {
namespace {

ConteudoDeArquivo Falha(const QString &motivo)
{
    return {false, QByteArray(), motivo};
}

QString MaiorQue(qint64 limite)
{
    return QStringLiteral("o arquivo tem mais de %1 bytes").arg(limite);
}

#ifndef _WIN32
// Turns the common errno values into reasons for the operator; any other value gives the C
// library's own text.
QString MotivoDoErro(int erro)
{
    switch (erro) {
    case EACCES:
    case EPERM:
        return QStringLiteral("sem permissão de leitura");
    case ENOENT:
        return QStringLiteral("o arquivo não existe mais");
    case ELOOP:
        return QStringLiteral("laço de links simbólicos");
    case EIO:
        return QStringLiteral("erro de leitura do disco");
    default:
        return QString::fromLocal8Bit(std::strerror(erro));
    }
}

// Closes the descriptor on every way out.
struct Descritor
{
    int fd;
    ~Descritor()
    {
        // A negative fd means open failed, and there is nothing to close.
        if (fd >= 0)
            ::close(fd);
    }
};
#endif

} // namespace

ConteudoDeArquivo LerArquivoInteiro(const QString &caminho, qint64 limite)
{
#ifdef _WIN32
    const HANDLE h = CreateFileW(reinterpret_cast<LPCWSTR>(caminho.utf16()), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD codigo = GetLastError();
        // Windows refuses to open a folder this way, with the same code as a file it may not read.
        const DWORD atributos = GetFileAttributesW(reinterpret_cast<LPCWSTR>(caminho.utf16()));
        if (atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_DIRECTORY))
            return Falha(QStringLiteral("é uma pasta"));
        if (codigo == ERROR_ACCESS_DENIED)
            return Falha(QStringLiteral("sem permissão de leitura"));
        return Falha(QStringLiteral("erro %1 do Windows ao abrir").arg(codigo));
    }
    struct Fechar
    {
        HANDLE h;
        ~Fechar() { CloseHandle(h); }
    } fechar {h};
    BY_HANDLE_FILE_INFORMATION info {};
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info)
        || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return Falha(QStringLiteral("não é um arquivo comum"));
    // The two 32-bit halves are joined: high 1 and low 0 give 4294967296.
    const qint64 tamanho = (qint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (tamanho > limite)
        return Falha(MaiorQue(limite));
    QByteArray bytes(int(tamanho), Qt::Uninitialized);
    qint64 lidos = 0;
    while (lidos < tamanho) {
        DWORD agora = 0;
        if (!ReadFile(h, bytes.data() + lidos, DWORD(tamanho - lidos), &agora, nullptr))
            return Falha(QStringLiteral("erro %1 do Windows ao ler").arg(GetLastError()));
        // A read of zero bytes is the end of the file: the file got shorter after the buffer was
        // sized, and the truncate below keeps only the bytes actually read.
        if (agora == 0)
            break;
        lidos += agora;
    }
    bytes.truncate(int(lidos));
    return {true, bytes, QString()};
#else
    // O_NONBLOCK keeps a FIFO from holding up the open; O_CLOEXEC keeps the descriptor out of any
    // child process.
    const Descritor d {::open(BytesParaOSistema(caminho).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (d.fd < 0)
        return Falha(MotivoDoErro(errno));
    struct stat info {};
    if (::fstat(d.fd, &info) != 0)
        return Falha(MotivoDoErro(errno));
    // The kind is judged from the descriptor that was opened, not from the name.
    if (!S_ISREG(info.st_mode))
        return Falha(S_ISDIR(info.st_mode) ? QStringLiteral("é uma pasta") : QStringLiteral("não é um arquivo comum"));
    if (info.st_size > limite)
        return Falha(MaiorQue(limite));
    // The file may grow while it is read: never past the limit, and only what was there.
    QByteArray bytes(int(std::min<qint64>(info.st_size, limite) + 1), Qt::Uninitialized);
    qint64 lidos = 0;
    for (;;) {
        const ssize_t agora = ::read(d.fd, bytes.data() + lidos, size_t(bytes.size() - lidos));
        // A read cut short by a signal is simply started again.
        if (agora < 0 && errno == EINTR)
            continue;
        if (agora < 0)
            return Falha(MotivoDoErro(errno));
        if (agora == 0)
            break;
        lidos += agora;
        // A full buffer means there may be more to read. The one extra byte past the limit shows
        // that the file grew beyond it. Example with limite 100 and st_size 10: the buffer holds
        // 11; if 11 bytes come, it grows to min(101, 22) = 22, and so on up to 101. Filling 101
        // bytes fails. A file that stays at 10 bytes returns 0 on the second read instead.
        if (lidos == bytes.size()) {
            if (lidos > limite)
                return Falha(MaiorQue(limite));
            bytes.resize(int(std::min<qint64>(limite + 1, lidos * 2)));
        }
    }
    bytes.truncate(int(lidos));
    return {true, bytes, QString()};
#endif
}

} // namespace plataforma
