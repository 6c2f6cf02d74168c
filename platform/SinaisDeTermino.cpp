#include "SinaisDeTermino.h"

#include "Console.h"

#include <atomic>
#include <mutex>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <pthread.h>
#include <thread>
#endif

namespace plataforma {

// Shared by the object and the thread that takes the requests, which may outlive it.
struct EstadoDosPedidos
{
    explicit EstadoDosPedidos(const QString &texto) : aviso(texto) {}

    // One request, on the thread that took it.
    void Receber()
    {
        if (!recebido.exchange(true) && !aviso.isEmpty())
            Escrever(Fluxo::Erros, aviso);
        const std::lock_guard<std::mutex> guarda(trava);
        if (dono)
            QMetaObject::invokeMethod(dono, [d = dono] { emit d->Pedido(); }, Qt::QueuedConnection);
    }

    const QString aviso;
    std::atomic<bool> recebido {false};
    std::mutex trava;
    SinaisDeTermino *dono = nullptr; // under trava; null once the object has gone
};

#ifndef _WIN32

namespace {

// Every request, and of them the ones the process was not started to ignore (`quantos` of those).
sigset_t Pedidos(sigset_t &todos, int &quantos)
{
    sigset_t conjunto;
    sigemptyset(&conjunto);
    sigemptyset(&todos);
    quantos = 0;
    for (const int sinal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&todos, sinal);
        struct sigaction atual {};
        if (::sigaction(sinal, nullptr, &atual) == 0 && atual.sa_handler != SIG_IGN) {
            sigaddset(&conjunto, sinal);
            ++quantos;
        }
    }
    return conjunto;
}

} // namespace

SinaisDeTermino::SinaisDeTermino(const QString &aviso, QObject *parent)
    : QObject(parent), m_estado(std::make_shared<EstadoDosPedidos>(aviso))
{
    m_estado->dono = this;
    struct sigaction ignorar {};
    ignorar.sa_handler = SIG_IGN;
    sigemptyset(&ignorar.sa_mask);
    ::sigaction(SIGPIPE, &ignorar, nullptr);

    // Blocked here, before any other thread exists: every thread made later inherits the mask. The ones
    // ignored from the start too: the Firebird client puts its own handler in place at its first attach,
    // and an ignored signal left unblocked would reach it and shut every connection down. Blocked and
    // never taken, such a signal stays pending without effect. SIGPIPE too, which no thread takes: a write
    // to a closed pipe fails with EPIPE whatever handler a library puts in place.
    int quantos = 0;
    sigset_t bloqueados;
    const sigset_t conjunto = Pedidos(bloqueados, quantos);
    sigaddset(&bloqueados, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &bloqueados, nullptr);
    if (quantos == 0)
        return; // all ignored: nothing to take
    std::thread([conjunto, estado = m_estado] {
        for (;;) {
            int sinal = 0;
            if (sigwait(&conjunto, &sinal) == 0)
                estado->Receber();
        }
    }).detach();
}

SinaisDeTermino::~SinaisDeTermino()
{
    const std::lock_guard<std::mutex> guarda(m_estado->trava);
    m_estado->dono = nullptr;
}

#else

namespace {

// What the console's handler, on a thread Windows makes, reaches: set once and never freed, so a late
// request never reads freed memory.
std::atomic<std::shared_ptr<EstadoDosPedidos> *> g_estado {nullptr};
HANDLE g_fim = nullptr; // set when the object goes: a close request may then go on

BOOL WINAPI AoEventoDoConsole(DWORD evento)
{
    if (const std::shared_ptr<EstadoDosPedidos> *estado = g_estado.load())
        (*estado)->Receber();
    // After a close, log-off or shut-down request returns, Windows ends the process: wait for the
    // program's own end instead, for as long as Windows lets a process wait (it ends it anyway after that).
    if (evento == CTRL_CLOSE_EVENT || evento == CTRL_LOGOFF_EVENT || evento == CTRL_SHUTDOWN_EVENT)
        WaitForSingleObject(g_fim, INFINITE);
    return TRUE;
}

} // namespace

SinaisDeTermino::SinaisDeTermino(const QString &aviso, QObject *parent)
    : QObject(parent), m_estado(std::make_shared<EstadoDosPedidos>(aviso))
{
    m_estado->dono = this;
    g_estado = new std::shared_ptr<EstadoDosPedidos>(m_estado);
    g_fim = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(AoEventoDoConsole, TRUE);
}

SinaisDeTermino::~SinaisDeTermino()
{
    SetConsoleCtrlHandler(AoEventoDoConsole, FALSE);
    if (g_fim)
        SetEvent(g_fim);
    const std::lock_guard<std::mutex> guarda(m_estado->trava);
    m_estado->dono = nullptr;
}

#endif

bool SinaisDeTermino::Recebido() const
{
    return m_estado->recebido.load();
}

} // namespace plataforma
