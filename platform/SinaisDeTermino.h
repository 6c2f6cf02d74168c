#pragma once

#include <QObject>

#ifndef _WIN32
#include <csignal>
#endif

class QSocketNotifier;

namespace plataforma {

// SIGTERM, SIGINT and SIGHUP (kill, Ctrl+C, a dropped session) as a Qt signal on the thread that created
// the object: the system's handler only writes a byte to a pipe, whose other end a notifier reads. One the
// process was started to ignore (nohup) stays ignored. One object per process.
// On Windows there is nothing to catch: the window's close request comes as a window message.
class SinaisDeTermino : public QObject
{
    Q_OBJECT

public:
    explicit SinaisDeTermino(QObject *parent = nullptr);
    ~SinaisDeTermino() override;

signals:
    void Pedido();

private:
    QSocketNotifier *m_notificador = nullptr;
#ifndef _WIN32
    sigset_t m_tratados; // the signals given to our handler, put back to their default when it goes
#endif
};

} // namespace plataforma
