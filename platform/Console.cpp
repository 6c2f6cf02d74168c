/*
 * Routes the program's text to standard output and error. On Windows a windowed program first
 * borrows its parent's console when its streams go nowhere. Text then goes to a console with the
 * wide-character call, or to a pipe or file as bytes in the console's code page with CR LF line
 * ends. Elsewhere bytes go straight to the descriptors. The remaining calls tell whether errors
 * reach a terminal and whether the process is alone on its console, so the caller can wait for
 * Enter, and show a message box when there is no console.
 */
#include "Console.h"

#include "NomesDoSistema.h"

#include <QByteArray>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace plataforma {

#ifdef _WIN32

namespace {

bool Redirecionado(DWORD qual)
{
    const HANDLE h = GetStdHandle(qual);
    // A stream counts as going somewhere when its handle is set and of a known type: a file, a
    // pipe or a character device such as a console.
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

QString MotivoDoWindows(DWORD codigo)
{
    wchar_t *texto = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   codigo, 0, reinterpret_cast<LPWSTR>(&texto), 0, nullptr);
    // Trimmed because the system's messages end in a line break.
    const QString motivo = texto ? QString::fromWCharArray(texto).trimmed() : QStringLiteral("erro %1").arg(codigo);
    LocalFree(texto);
    return motivo;
}

bool EscreverBytes(HANDLE h, const QByteArray &bytes, QString *motivo)
{
    qsizetype feito = 0;
    while (feito < bytes.size()) {
        DWORD escritos = 0;
        // A write that reports success with nothing written counts as a failure, so the loop
        // cannot spin forever.
        if (!WriteFile(h, bytes.constData() + feito, static_cast<DWORD>(bytes.size() - feito), &escritos, nullptr)
            || escritos == 0) {
            if (motivo)
                *motivo = MotivoDoWindows(GetLastError());
            return false;
        }
        feito += escritos;
    }
    return true;
}

QByteArray NaPaginaDeCodigo(const QString &texto, UINT pagina)
{
    const auto *largo = reinterpret_cast<const wchar_t *>(texto.utf16());
    const int tamanho = static_cast<int>(texto.size());
    // The first call sizes the result and the second fills it; characters the code page lacks
    // become its default character.
    const int necessario = WideCharToMultiByte(pagina, 0, largo, tamanho, nullptr, 0, nullptr, nullptr);
    QByteArray bytes(necessario, Qt::Uninitialized);
    WideCharToMultiByte(pagina, 0, largo, tamanho, bytes.data(), necessario, nullptr, nullptr);
    return bytes;
}

} // namespace

bool PrepararConsole()
{
    const bool saida = Redirecionado(STD_OUTPUT_HANDLE);
    const bool erros = Redirecionado(STD_ERROR_HANDLE);
    // A console of its own, or both streams already redirected: nothing to do.
    if (GetConsoleWindow() != nullptr || (saida && erros))
        return true;
    // No parent console: true only if at least one stream still has somewhere to go.
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return saida || erros;
    // The console's own handles replace the ones that go nowhere.
    const DWORD acesso = GENERIC_READ | GENERIC_WRITE;
    const HANDLE console = CreateFileW(L"CONOUT$", acesso, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE)
        return saida || erros;
    // Only streams with nowhere to go are replaced, so a redirected one keeps its file or pipe.
    if (!saida)
        SetStdHandle(STD_OUTPUT_HANDLE, console);
    if (!erros)
        SetStdHandle(STD_ERROR_HANDLE, console);
    return true;
}

bool Escrever(Fluxo fluxo, const QString &texto, QString *motivo)
{
    const HANDLE h = GetStdHandle(fluxo == Fluxo::Saida ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    // Started without it (a service, a scheduler): the stream goes nowhere, as a Unix program's closed one
    // goes to the null device.
    if (h == nullptr || h == INVALID_HANDLE_VALUE)
        return true;
    DWORD modo = 0;
    // Console mode can be read only from a console handle, which tells a console from a pipe or
    // file.
    if (GetConsoleMode(h, &modo)) {
        DWORD escritos = 0;
        if (WriteConsoleW(h, texto.utf16(), static_cast<DWORD>(texto.size()), &escritos, nullptr))
            return true;
        if (motivo)
            *motivo = MotivoDoWindows(GetLastError());
        return false;
    }
    UINT pagina = GetConsoleOutputCP();
    if (pagina == 0)
        pagina = GetOEMCP();
    QString comCrLf = texto;
    // CR LF pairs first become LF so the second step cannot double them: "a\r\nb\n" becomes
    // "a\r\nb\r\n".
    comCrLf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    return EscreverBytes(h, NaPaginaDeCodigo(comCrLf, pagina), motivo);
}

bool ErrosNumTerminal()
{
    DWORD modo = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &modo) != 0;
}

bool SozinhoNoConsole()
{
    // Input and output on the console itself: a script or a program that reads the output is not waiting
    // for a key, even when the console was made for this process alone.
    DWORD modo = 0;
    if (!GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &modo) || !GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &modo))
        return false;
    DWORD processos[2] = {};
    // The list has room for two; a count of one means no other process, such as a shell, shares
    // the console.
    return GetConsoleProcessList(processos, 2) == 1;
}

void EsperarEnter()
{
    const HANDLE entrada = GetStdHandle(STD_INPUT_HANDLE);
    wchar_t c = 0;
    DWORD lidos = 0;
    // Reads one character at a time until a line end, a failed read or a read that returns
    // nothing.
    while (ReadConsoleW(entrada, &c, 1, &lidos, nullptr) && lidos == 1 && c != L'\r' && c != L'\n') {
    }
}

void MostrarNumaCaixa(const QString &titulo, const QString &texto, bool falhou)
{
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(texto.utf16()),
                reinterpret_cast<const wchar_t *>(titulo.utf16()), falhou ? MB_ICONERROR : MB_ICONINFORMATION);
}

#else

bool PrepararConsole()
{
    return true;
}

bool Escrever(Fluxo fluxo, const QString &texto, QString *motivo)
{
    // Straight to the descriptor: nothing is kept in a buffer to be sent again after a failure.
    const int destino = fluxo == Fluxo::Saida ? STDOUT_FILENO : STDERR_FILENO;
    // A file name that is not UTF-8 goes out as the bytes it came as.
    const QByteArray bytes = BytesParaOSistema(texto);
    qsizetype feito = 0;
    while (feito < bytes.size()) {
        // write may take only part of the bytes; the loop sends the rest.
        const ssize_t escritos = ::write(destino, bytes.constData() + feito, size_t(bytes.size() - feito));
        if (escritos > 0) {
            feito += escritos;
            continue;
        }
        // Interrupted by a signal before anything was written: tried again.
        if (escritos < 0 && errno == EINTR)
            continue;
        if (motivo)
            *motivo = escritos < 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("nada foi escrito");
        return false;
    }
    return true;
}

bool ErrosNumTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}

bool SozinhoNoConsole()
{
    return false;
}

void EsperarEnter()
{
}

void MostrarNumaCaixa(const QString &, const QString &, bool)
{
}

#endif

} // namespace plataforma
