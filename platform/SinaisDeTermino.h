#pragma once

#include <QObject>

class QSocketNotifier;

namespace plataforma {

// SIGTERM and SIGINT (kill, Ctrl+C) as a Qt signal on the thread that created the object: the system's
// handler only writes a byte to a pipe, whose other end a notifier reads. One object per process.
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
};

} // namespace plataforma
