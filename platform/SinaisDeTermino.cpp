#include "SinaisDeTermino.h"

#include <QSocketNotifier>

#include <cerrno>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace plataforma {

#ifndef _WIN32
namespace {

// The one piece of state a signal handler may touch: the write end of the pipe.
int g_pontaDeEscrita = -1;

void AoReceberSinal(int)
{
    const int erroAntes = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t escritos = ::write(g_pontaDeEscrita, &byte, 1);
    errno = erroAntes;
}

// A dropped session (SIGHUP) is held as kill and Ctrl+C are.
constexpr int kSinais[] = {SIGTERM, SIGINT, SIGHUP};

} // namespace

SinaisDeTermino::SinaisDeTermino(QObject *parent) : QObject(parent)
{
    sigemptyset(&m_tratados);
    int pontas[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pontas) != 0)
        return;
    g_pontaDeEscrita = pontas[0];
    m_notificador = new QSocketNotifier(pontas[1], QSocketNotifier::Read, this);
    connect(m_notificador, &QSocketNotifier::activated, this, [this] {
        char lixo[16];
        while (::read(int(m_notificador->socket()), lixo, sizeof lixo) > 0) {
        }
        emit Pedido();
    });
    struct sigaction acao {};
    acao.sa_handler = AoReceberSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (const int sinal : kSinais) {
        // One the process was started to ignore (nohup) stays ignored.
        struct sigaction atual {};
        if (::sigaction(sinal, nullptr, &atual) == 0 && atual.sa_handler == SIG_IGN)
            continue;
        ::sigaction(sinal, &acao, nullptr);
        sigaddset(&m_tratados, sinal);
    }
}

SinaisDeTermino::~SinaisDeTermino()
{
    if (!m_notificador)
        return;
    struct sigaction padrao {};
    padrao.sa_handler = SIG_DFL;
    for (const int sinal : kSinais)
        if (sigismember(&m_tratados, sinal) == 1)
            ::sigaction(sinal, &padrao, nullptr);
    ::close(int(m_notificador->socket()));
    ::close(g_pontaDeEscrita);
    g_pontaDeEscrita = -1;
}

#else

SinaisDeTermino::SinaisDeTermino(QObject *parent) : QObject(parent) {}
SinaisDeTermino::~SinaisDeTermino() = default;

#endif

} // namespace plataforma
