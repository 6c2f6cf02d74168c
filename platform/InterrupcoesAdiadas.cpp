#include "InterrupcoesAdiadas.h"

#include "Console.h"

#include <atomic>
#include <cerrno>
#include <iterator>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <unistd.h>
#endif

namespace plataforma {

namespace {

// What a handler may touch: the text to write, and whether a request came.
const char *g_aviso = nullptr;
int g_tamanhoDoAviso = 0;
std::atomic<int> g_pedidos {0};

} // namespace

bool InterrupcoesAdiadas::Pedida()
{
    return g_pedidos.load() > 0;
}

#ifndef _WIN32

namespace {

constexpr int kInterrupcoes[] = {SIGINT, SIGTERM, SIGHUP};

void AoPedirFim(int)
{
    const int erroAntes = errno;
    if (g_pedidos.fetch_add(1) == 0 && g_aviso) {
        [[maybe_unused]] const ssize_t escritos = ::write(STDERR_FILENO, g_aviso, size_t(g_tamanhoDoAviso));
    }
    errno = erroAntes;
}

} // namespace

struct InterrupcoesAdiadas::Salvos
{
    struct sigaction acoes[std::size(kInterrupcoes)];
    struct sigaction pipe;
};

InterrupcoesAdiadas::InterrupcoesAdiadas(const QString &aviso) : m_aviso(aviso.toUtf8()), m_salvos(new Salvos)
{
    g_aviso = m_aviso.constData();
    g_tamanhoDoAviso = int(m_aviso.size());
    struct sigaction acao {};
    acao.sa_handler = AoPedirFim;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kInterrupcoes); ++i)
        ::sigaction(kInterrupcoes[i], &acao, &m_salvos->acoes[i]);
    struct sigaction ignorar {};
    ignorar.sa_handler = SIG_IGN;
    sigemptyset(&ignorar.sa_mask);
    ::sigaction(SIGPIPE, &ignorar, &m_salvos->pipe);
}

InterrupcoesAdiadas::~InterrupcoesAdiadas()
{
    for (std::size_t i = 0; i < std::size(kInterrupcoes); ++i)
        ::sigaction(kInterrupcoes[i], &m_salvos->acoes[i], nullptr);
    ::sigaction(SIGPIPE, &m_salvos->pipe, nullptr);
    g_aviso = nullptr;
    delete m_salvos;
}

#else

namespace {

HANDLE g_fim = nullptr; // set when the holder goes: a close request may then go on

BOOL WINAPI AoEventoDoConsole(DWORD evento)
{
    // Windows runs this on a thread of its own, where writing as the rest of the output does is allowed.
    if (g_pedidos.fetch_add(1) == 0 && g_aviso)
        Escrever(Fluxo::Erros, QString::fromUtf8(g_aviso, g_tamanhoDoAviso));
    // After a close, log-off or shut-down request returns, Windows ends the process: wait for the
    // operation's end instead, for as long as Windows lets a process wait (it ends it anyway after that).
    if (evento == CTRL_CLOSE_EVENT || evento == CTRL_LOGOFF_EVENT || evento == CTRL_SHUTDOWN_EVENT)
        WaitForSingleObject(g_fim, INFINITE);
    return TRUE;
}

} // namespace

struct InterrupcoesAdiadas::Salvos
{
};

InterrupcoesAdiadas::InterrupcoesAdiadas(const QString &aviso) : m_aviso(aviso.toUtf8())
{
    g_aviso = m_aviso.constData();
    g_tamanhoDoAviso = int(m_aviso.size());
    g_fim = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(AoEventoDoConsole, TRUE);
}

InterrupcoesAdiadas::~InterrupcoesAdiadas()
{
    if (g_fim)
        SetEvent(g_fim);
    SetConsoleCtrlHandler(AoEventoDoConsole, FALSE);
}

#endif

} // namespace plataforma
