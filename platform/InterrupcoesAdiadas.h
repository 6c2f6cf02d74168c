#pragma once

#include <QString>
#include <atomic>
#include <memory>

namespace plataforma {

// Holds off the requests that would end a command in the middle of its database work: SIGINT, SIGTERM and
// SIGHUP (Ctrl+C, kill, a dropped session); on Windows Ctrl+C, Ctrl+Break and, for as long as Windows
// waits, the console's close, log-off and shut-down. The first request writes `aviso` on standard error
// at once; the program goes on, writes its outcome and ends with its own status. A closed pipe never ends
// the process: SIGPIPE is ignored, and a write to it only fails. A request the process was started to
// ignore (nohup) stays ignored. One object per process, made before any other thread: on Unix the
// requests are blocked in every thread (the Firebird client's own handlers never see them) and taken by
// a thread of its own, which stays until the process ends.
class InterrupcoesAdiadas
{
public:
    explicit InterrupcoesAdiadas(const QString &aviso);
    ~InterrupcoesAdiadas();
    InterrupcoesAdiadas(const InterrupcoesAdiadas &) = delete;
    InterrupcoesAdiadas &operator=(const InterrupcoesAdiadas &) = delete;

    // Whether a request came: a run of several parts begins no new one after it. From any thread.
    bool Pedida() const;

private:
    // Shared with the thread that takes the requests, which outlives this object.
    std::shared_ptr<std::atomic<bool>> m_pedida = std::make_shared<std::atomic<bool>>(false);
};

} // namespace plataforma
