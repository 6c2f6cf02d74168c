#pragma once

#include <QByteArray>
#include <QString>

namespace plataforma {

// Holds off the requests that would end a command in the middle of its database work: SIGINT, SIGTERM and
// SIGHUP (Ctrl+C, kill, a dropped session); on Windows Ctrl+C, Ctrl+Break and, for as long as Windows
// waits, the console's close, log-off and shut-down. The first request writes `aviso` on standard error
// at once; the program goes on, writes its outcome and ends with its own status. A closed pipe never ends
// the process: SIGPIPE is ignored, and a write to it only fails. One object per process, for its lifetime.
class InterrupcoesAdiadas
{
public:
    explicit InterrupcoesAdiadas(const QString &aviso);
    ~InterrupcoesAdiadas();
    InterrupcoesAdiadas(const InterrupcoesAdiadas &) = delete;
    InterrupcoesAdiadas &operator=(const InterrupcoesAdiadas &) = delete;

    // Whether a request came meanwhile.
    static bool Pedida();

private:
    QByteArray m_aviso; // what the handler writes, ready before any request can come
    struct Salvos;
    Salvos *m_salvos = nullptr;
};

} // namespace plataforma
