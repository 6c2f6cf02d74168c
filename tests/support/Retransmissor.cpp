/*
 * Runs a loopback TCP relay to the Firebird server on a QThread of its own. Retransmissor owns a
 * Dados holding three atomics, shared by reference with the Ponte, plus the thread and a context
 * object moved onto it. The Ponte is created and deleted through that context with blocking calls.
 * Public calls either set an atomic that Bombear reads on its next pass, or run a Ponte method on
 * the relay thread and wait for it. Each accepted client gets a paired socket to the destination
 * port, and any readyRead on either side pumps every pair.
 */
#include "Retransmissor.h"

#include "ServidorDeTeste.h"


#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <atomic>

namespace {

// Lives on the relay's thread: the listening socket and the pairs of sockets it joins.
class Ponte : public QObject
{
public:
    Ponte(quint16 destino, std::atomic<bool> &silencio, std::atomic<int> &respostasAntes,
          std::atomic<int> &atrasoMs)
        : m_destino(destino), m_silencio(silencio), m_respostasAntes(respostasAntes), m_atrasoMs(atrasoMs)
    {
        // Port 0 by default: the system picks a free port, which Porta reads back.
        m_servidor.listen(QHostAddress::LocalHost);
        connect(&m_servidor, &QTcpServer::newConnection, this, &Ponte::Aceitar);
    }
    quint16 Porta() const { return m_servidor.serverPort(); }

    // Moves what waits on every socket to its other end, unless silent.
    void Bombear()
    {
        // While silent, bytes stay in the socket buffers until Retomar pumps them.
        if (m_silencio)
            return;
        for (const Par &par : m_pares) {
            // Frozen pairs are skipped both ways, so their bytes stay buffered.
            if (par.congelado)
                continue;
            Passar(par.cliente, par.servidor);
            // The client's requests still go through; the server's replies are read and dropped.
            if (par.semRespostas) {
                if (par.servidor)
                    par.servidor->readAll();
                continue;
            }
            // Each non-empty transfer toward the client counts as one reply. With
            // SilenciarDepoisDe(2), the first transfer takes the count to 1 and the second takes
            // it to 0 and sets silence.
            if (Passar(par.servidor, par.cliente, m_atrasoMs) && m_respostasAntes > 0 && --m_respostasAntes == 0)
                m_silencio = true;
        }
    }

    // Closes every connection at once, both ends, dropping what waits on them.
    void Derrubar()
    {
        for (const Par &par : m_pares) {
            for (QTcpSocket *s : {par.cliente.data(), par.servidor.data()}) {
                if (s)
                    s->abort();
            }
        }
        // The sockets stay children of the Ponte until it is deleted.
        m_pares.clear();
    }

    void Recusar() { m_servidor.close(); }

    void Congelar()
    {
        for (Par &par : m_pares)
            par.congelado = true;
    }

    void PerderRespostas()
    {
        for (Par &par : m_pares)
            par.semRespostas = true;
    }

private:
    // QPointer turns a deleted socket into null, which Passar and Derrubar check.
    struct Par
    {
        QPointer<QTcpSocket> cliente;
        QPointer<QTcpSocket> servidor;
        bool semRespostas = false;
        bool congelado = false;
    };

    void Aceitar()
    {
        // Drains every pending connection on one signal.
        while (QTcpSocket *cliente = m_servidor.nextPendingConnection()) {
            auto *servidor = new QTcpSocket(this);
            // Both sockets are parented to the Ponte, so deleting it deletes them.
            cliente->setParent(this);
            m_pares.append(Par {cliente, servidor});
            for (QTcpSocket *s : {cliente, servidor}) {
                connect(s, &QTcpSocket::readyRead, this, &Ponte::Bombear);
                connect(s, &QTcpSocket::disconnected, this, [this, cliente, servidor] { Fechar(cliente, servidor); });
            }
            // Bytes the client sent before the server side connected wait in the client socket;
            // this pump moves them.
            connect(servidor, &QTcpSocket::connected, this, &Ponte::Bombear);
            servidor->connectToHost(QHostAddress::LocalHost, m_destino);
        }
    }

    // Moves what waits on `de` to `para`, `atrasoMs` later when given (equal delays keep their order).
    bool Passar(QTcpSocket *de, QTcpSocket *para, int atrasoMs = 0)
    {
        // False when nothing moved, so an empty pass does not lower the countdown.
        if (!de || !para || para->state() != QAbstractSocket::ConnectedState || de->bytesAvailable() == 0)
            return false;
        if (atrasoMs <= 0) {
            para->write(de->readAll());
            return true;
        }
        // The data is read now and written when the timer fires, if the destination is still
        // connected.
        QTimer::singleShot(atrasoMs, this, [destino = QPointer<QTcpSocket>(para), dados = de->readAll()] {
            if (destino && destino->state() == QAbstractSocket::ConnectedState)
                destino->write(dados);
        });
        return true;
    }

    // One end went away: the other goes too, as with a real network path, unless the path is frozen.
    void Fechar(QTcpSocket *cliente, QTcpSocket *servidor)
    {
        for (const Par &par : m_pares) {
            // A frozen path closes neither end.
            if (par.cliente == cliente && par.congelado)
                return;
        }
        for (QTcpSocket *s : {cliente, servidor}) {
            if (s && s->state() != QAbstractSocket::UnconnectedState)
                s->disconnectFromHost();
        }
    }

    QTcpServer m_servidor;
    quint16 m_destino;
    std::atomic<bool> &m_silencio;
    std::atomic<int> &m_respostasAntes;
    std::atomic<int> &m_atrasoMs;
    QList<Par> m_pares;
};

} // namespace

struct Retransmissor::Dados
{
    // Written from the test's thread, read by Bombear on the relay's thread.
    std::atomic<bool> silencio {false};
    std::atomic<int> respostasAntes {0};
    std::atomic<int> atrasoMs {0};
    QThread thread;
    QObject contexto; // lives on the relay's thread: what runs through it, runs there
    Ponte *ponte = nullptr;
};

Retransmissor::Retransmissor(quint16 portaDoServidor) : d(new Dados)
{
    if (portaDoServidor == 0)
        portaDoServidor = servidor_de_teste::Porta();
    // The context moves before the thread starts; the blocking call makes Porta usable as soon as
    // the constructor returns.
    d->contexto.moveToThread(&d->thread);
    d->thread.start();
    QMetaObject::invokeMethod(
        &d->contexto, [this, portaDoServidor] { d->ponte = new Ponte(portaDoServidor, d->silencio, d->respostasAntes, d->atrasoMs); },
        Qt::BlockingQueuedConnection);
}

Retransmissor::~Retransmissor()
{
    // The Ponte is deleted on its own thread, before the thread stops.
    QMetaObject::invokeMethod(&d->contexto, [this] { delete d->ponte; }, Qt::BlockingQueuedConnection);
    d->thread.quit();
    d->thread.wait();
}

quint16 Retransmissor::Porta() const
{
    return d->ponte->Porta();
}

void Retransmissor::Silenciar()
{
    d->silencio = true;
}

void Retransmissor::SilenciarDepoisDe(int respostas)
{
    // 0 turns the countdown off, since Bombear needs it above 0.
    d->respostasAntes = respostas;
}

void Retransmissor::PerderRespostas()
{
    QMetaObject::invokeMethod(d->ponte, [this] { d->ponte->PerderRespostas(); }, Qt::BlockingQueuedConnection);
}

void Retransmissor::CongelarAsConexoesAbertas()
{
    QMetaObject::invokeMethod(d->ponte, [this] { d->ponte->Congelar(); }, Qt::BlockingQueuedConnection);
}

void Retransmissor::Recusar()
{
    QMetaObject::invokeMethod(d->ponte, [this] { d->ponte->Recusar(); }, Qt::BlockingQueuedConnection);
}

void Retransmissor::RetomarSemAsConexoesDoSilencio()
{
    // Still silent while they go, so nothing of theirs is forwarded on the way.
    QMetaObject::invokeMethod(d->ponte, [this] { d->ponte->Derrubar(); }, Qt::BlockingQueuedConnection);
    Retomar();
}

void Retransmissor::Retomar()
{
    d->silencio = false;
    // Queued: bytes that arrived while silent raise no new readyRead, so this pump moves them.
    QMetaObject::invokeMethod(d->ponte, [this] { d->ponte->Bombear(); }, Qt::QueuedConnection);
}

void Retransmissor::AtrasarRespostas(std::chrono::milliseconds atraso)
{
    // This only affects server-to-client transfers, from the next pump on.
    d->atrasoMs = int(atraso.count());
}
