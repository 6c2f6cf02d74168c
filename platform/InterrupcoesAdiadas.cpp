#include "InterrupcoesAdiadas.h"

#include "Console.h"

#include <QByteArray>

#ifdef _WIN32
#include <atomic>
#include <windows.h>
#else
#include <csignal>
#include <pthread.h>
#include <thread>
#include <unistd.h>
#endif

namespace plataforma {

#ifndef _WIN32

namespace {

// The requests the process was not started to ignore.
sigset_t Interrupcoes()
{
    sigset_t conjunto;
    sigemptyset(&conjunto);
    for (const int sinal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction atual {};
        if (::sigaction(sinal, nullptr, &atual) == 0 && atual.sa_handler != SIG_IGN)
            sigaddset(&conjunto, sinal);
    }
    return conjunto;
}

} // namespace

InterrupcoesAdiadas::InterrupcoesAdiadas(const QString &aviso)
{
    struct sigaction ignorar {};
    ignorar.sa_handler = SIG_IGN;
    sigemptyset(&ignorar.sa_mask);
    ::sigaction(SIGPIPE, &ignorar, nullptr);

    // Blocked here, before any other thread exists: every thread made later inherits it.
    const sigset_t conjunto = Interrupcoes();
    pthread_sigmask(SIG_BLOCK, &conjunto, nullptr);
    std::thread([conjunto, texto = aviso.toUtf8(), pedida = m_pedida] {
        bool avisado = false;
        for (;;) {
            int sinal = 0;
            if (sigwait(&conjunto, &sinal) != 0 || avisado)
                continue;
            avisado = true;
            pedida->store(true);
            [[maybe_unused]] const ssize_t escritos = ::write(STDERR_FILENO, texto.constData(), size_t(texto.size()));
        }
    }).detach();
}

// The requests stay blocked and taken: one that came meanwhile would otherwise end the process now.
InterrupcoesAdiadas::~InterrupcoesAdiadas() = default;

bool InterrupcoesAdiadas::Pedida() const
{
    return m_pedida->load();
}

#else

namespace {

// Read by the handler on a thread Windows makes: they are never freed, so a late request never reads
// freed memory.
std::atomic<const QString *> g_aviso {nullptr};
std::atomic<int> g_pedidos {0};
HANDLE g_fim = nullptr; // set when the holder goes: a close request may then go on

BOOL WINAPI AoEventoDoConsole(DWORD evento)
{
    // Windows runs this on a thread of its own, where writing as the rest of the output does is allowed.
    const QString *aviso = g_aviso.load();
    if (g_pedidos.fetch_add(1) == 0 && aviso)
        Escrever(Fluxo::Erros, *aviso);
    // After a close, log-off or shut-down request returns, Windows ends the process: wait for the
    // operation's end instead, for as long as Windows lets a process wait (it ends it anyway after that).
    if (evento == CTRL_CLOSE_EVENT || evento == CTRL_LOGOFF_EVENT || evento == CTRL_SHUTDOWN_EVENT)
        WaitForSingleObject(g_fim, INFINITE);
    return TRUE;
}

} // namespace

InterrupcoesAdiadas::InterrupcoesAdiadas(const QString &aviso)
{
    g_aviso = new QString(aviso);
    g_fim = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(AoEventoDoConsole, TRUE);
}

InterrupcoesAdiadas::~InterrupcoesAdiadas()
{
    SetConsoleCtrlHandler(AoEventoDoConsole, FALSE);
    if (g_fim)
        SetEvent(g_fim);
}

bool InterrupcoesAdiadas::Pedida() const
{
    return g_pedidos.load() > 0;
}

#endif

} // namespace plataforma
