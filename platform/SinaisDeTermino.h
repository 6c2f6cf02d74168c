#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace plataforma {

struct EstadoDosPedidos;

// The requests to end the program, taken one way for the window and the command line alike: SIGINT,
// SIGTERM and SIGHUP (Ctrl+C, kill, a dropped session); on Windows the console's Ctrl+C, Ctrl+Break and,
// for as long as Windows waits, its close, log-off and shut-down (the window's close comes as a window
// message instead). None of them ends the process: the program decides when, once its database work is
// over. A request the process was started to ignore (nohup, `trap '' INT`, a script's `cmd &`) stays without
// effect: blocked like the others, it reaches no handler a library puts in place later. SIGPIPE is
// ignored: a write to a closed pipe only fails.
//
// Made first thing in a front end, before any other thread exists: on Unix the requests are blocked here,
// so every thread made later (Qt's, the Firebird client's) has them blocked too and no handler a library
// puts in place ever runs; one thread of its own takes them with sigwait for as long as the process lives.
// Each request: the first writes `aviso`, when given, on standard error at once; Recebido turns true; and
// Pedido is queued to the thread that made the object (the window's loop closes the window on it).
// One object per process.
class SinaisDeTermino : public QObject
{
    Q_OBJECT

public:
    explicit SinaisDeTermino(const QString &aviso = QString(), QObject *parent = nullptr);
    // Requests stay held once it goes (on Unix still blocked and taken, so one that comes late cannot end
    // the process between its last steps); on Windows the console's default handling comes back.
    ~SinaisDeTermino() override;
    SinaisDeTermino(const SinaisDeTermino &) = delete;
    SinaisDeTermino &operator=(const SinaisDeTermino &) = delete;

    // Whether a request came; from any thread.
    bool Recebido() const;

signals:
    void Pedido();

private:
    std::shared_ptr<EstadoDosPedidos> m_estado; // shared with the thread that takes the requests
};

} // namespace plataforma
