#pragma once

// What the window measurements share: the moment of the first paint and the peak resident memory.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#ifdef __linux__
#include <time.h>
#endif
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define ZOZURO_CALLGRIND 1
#endif

namespace medicao {

// The processor time the calling thread has used, in microseconds; -1 where it cannot be read.
inline qint64 ProcessadorDaThreadEmUs()
{
#ifdef __linux__
    timespec agora {};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &agora) == 0)
        return qint64(agora.tv_sec) * 1000000 + agora.tv_nsec / 1000;
#endif
    return -1;
}

// Under callgrind, the counts of one span on their own: ZerarContagem at its start drops what came before,
// GravarContagem at its end writes them out, named (a file per thread with --separate-threads=yes).
// Elsewhere neither does anything.
inline void ZerarContagem()
{
#ifdef ZOZURO_CALLGRIND
    CALLGRIND_ZERO_STATS;
#endif
}

inline void GravarContagem(const char *nome)
{
#ifdef ZOZURO_CALLGRIND
    CALLGRIND_DUMP_STATS_AT(nome);
#else
    (void)nome;
#endif
}

// The process's peak resident memory in kB (Linux); -1 where it cannot be read.
inline long PicoDeMemoriaEmKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linha : status.readAll().split('\n')) {
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Once the first paint of a window has finished: prints the time since `desde` started and the peak
// memory, then quits the application.
class SairAposPrimeiraPintura : public QObject
{
public:
    SairAposPrimeiraPintura(QWidget *janela, const QElapsedTimer &desde) : m_desde(desde)
    {
        janela->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint && !m_feito) {
            m_feito = true;
            QTimer::singleShot(0, [this] {
                QTextStream(stdout) << "primeira_pintura_us " << m_desde.nsecsElapsed() / 1000 << "\npico_kb "
                                    << PicoDeMemoriaEmKb() << Qt::endl;
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    const QElapsedTimer &m_desde;
    bool m_feito = false;
};

// Notes each paint of one widget in `pintado`, which its user sets back.
class AoPintar : public QObject
{
public:
    explicit AoPintar(QWidget *alvo) { alvo->installEventFilter(this); }
    bool pintado = false;

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint)
            pintado = true;
        return false;
    }
};

} // namespace medicao
