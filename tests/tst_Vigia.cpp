#include "Vigia.h"

#include <QElapsedTimer>
#include <QtTest>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;

// The watchdog with calls played by the test: a call blocks until something ends it, as a call into the
// client blocks until its answer or the cut. No server, no client library.
class tst_Vigia : public QObject
{
    Q_OBJECT

private slots:
    void chamadaQueTerminaNaoEhCortada();
    void chamadaSemFimEhAbortadaNoPrazo();
    void pedidoDeParadaAtendidoDispensaOAborto();
    void pedidoDeParadaSemRespostaAindaAborta();
    void aProximaChamadaComecaLimpa();
    void prazoDaChamadaSobrepoeODaVigia();
    void prazoCurtoDepoisDeUmLongoEhCumprido();
    void cadaChamadaTemOPrazoDesdeOSeuInicio();
};

namespace {

// A call that waits until Terminar, as a blocked client call waits for its answer.
class ChamadaBloqueada
{
public:
    void Esperar()
    {
        std::unique_lock<std::mutex> trava(m_trava);
        m_aviso.wait(trava, [this] { return m_terminou; });
    }
    void Terminar()
    {
        {
            std::lock_guard<std::mutex> trava(m_trava);
            m_terminou = true;
        }
        m_aviso.notify_all();
    }

private:
    std::mutex m_trava;
    std::condition_variable m_aviso;
    bool m_terminou = false;
};

} // namespace

void tst_Vigia::chamadaQueTerminaNaoEhCortada()
{
    Vigia vigia(300ms);
    std::atomic<int> abortos {0};
    std::atomic<int> pedidos {0};
    {
        const Vigia::Chamada chamada(vigia, [&] { ++abortos; }, std::nullopt, [&] { ++pedidos; });
        QVERIFY(!chamada.Estourou());
        QVERIFY(!chamada.Interrompeu());
    }
    // Disarmed when the call went: its deadline passes with nothing run.
    QThread::msleep(500);
    QCOMPARE(abortos.load(), 0);
    QCOMPARE(pedidos.load(), 0);
}

void tst_Vigia::chamadaSemFimEhAbortadaNoPrazo()
{
    Vigia vigia(300ms);
    ChamadaBloqueada bloqueada;
    QElapsedTimer relogio;
    relogio.start();
    const Vigia::Chamada chamada(vigia, [&] { bloqueada.Terminar(); });
    bloqueada.Esperar();
    QVERIFY2(relogio.elapsed() >= 300, qPrintable(QString::number(relogio.elapsed())));
    QVERIFY(chamada.Estourou());
    QVERIFY(!chamada.Interrompeu()); // no request to stop was given
}

void tst_Vigia::pedidoDeParadaAtendidoDispensaOAborto()
{
    // The request goes a quarter of the deadline before it (at most a second): at 1.5 s of 2.
    Vigia vigia(2000ms);
    ChamadaBloqueada bloqueada;
    std::atomic<int> abortos {0};
    QElapsedTimer relogio;
    relogio.start();
    qint64 pedido = 0;
    bool interrompeu = false;
    bool estourou = true;
    {
        const Vigia::Chamada chamada(vigia, [&] { ++abortos; }, std::nullopt, [&] { bloqueada.Terminar(); });
        bloqueada.Esperar();
        pedido = relogio.elapsed();
        interrompeu = chamada.Interrompeu();
        estourou = chamada.Estourou();
    }
    QVERIFY2(pedido >= 1500, qPrintable(QString::number(pedido)));
    QVERIFY(interrompeu);
    QVERIFY(!estourou);
    QThread::msleep(700); // past the deadline: the call went, and with it the abort
    QCOMPARE(abortos.load(), 0);
}

void tst_Vigia::pedidoDeParadaSemRespostaAindaAborta()
{
    Vigia vigia(400ms);
    ChamadaBloqueada bloqueada;
    std::atomic<int> pedidos {0};
    const Vigia::Chamada chamada(vigia, [&] { bloqueada.Terminar(); }, std::nullopt, [&] { ++pedidos; });
    bloqueada.Esperar();
    QCOMPARE(pedidos.load(), 1);
    QVERIFY(chamada.Interrompeu());
    QVERIFY(chamada.Estourou());
}

void tst_Vigia::aProximaChamadaComecaLimpa()
{
    Vigia vigia(150ms);
    {
        ChamadaBloqueada bloqueada;
        const Vigia::Chamada chamada(vigia, [&] { bloqueada.Terminar(); }, std::nullopt, [] {});
        bloqueada.Esperar();
        QVERIFY(chamada.Estourou());
    }
    const Vigia::Chamada seguinte(vigia, [] {}, 5s, [] {});
    QVERIFY(!seguinte.Estourou());
    QVERIFY(!seguinte.Interrompeu());
}

void tst_Vigia::prazoDaChamadaSobrepoeODaVigia()
{
    Vigia vigia(20s);
    ChamadaBloqueada bloqueada;
    QElapsedTimer relogio;
    relogio.start();
    const Vigia::Chamada chamada(vigia, [&] { bloqueada.Terminar(); }, 100ms);
    bloqueada.Esperar();
    QVERIFY(chamada.Estourou());
    QVERIFY2(relogio.elapsed() < 5000, qPrintable(QString::number(relogio.elapsed())));
    QCOMPARE(vigia.Prazo(), std::chrono::milliseconds(20s));
}

// The thread already waits until the long call's moment: a shorter one after it must wake it.
void tst_Vigia::prazoCurtoDepoisDeUmLongoEhCumprido()
{
    Vigia vigia(20s);
    {
        const Vigia::Chamada longa(vigia, [] {}, std::nullopt, [] {});
        std::this_thread::sleep_for(100ms); // time for the thread to begin waiting for it
    }
    ChamadaBloqueada bloqueada;
    QElapsedTimer relogio;
    relogio.start();
    const Vigia::Chamada curta(vigia, [&] { bloqueada.Terminar(); }, 200ms, [] {});
    bloqueada.Esperar();
    QVERIFY(curta.Estourou());
    QVERIFY2(relogio.elapsed() < 5000, qPrintable(QString::number(relogio.elapsed())));
}

// Calls one after another, as an operation's are: the thread wakes at an earlier call's moment, and the
// call then running is cut only at its own.
void tst_Vigia::cadaChamadaTemOPrazoDesdeOSeuInicio()
{
    Vigia vigia(400ms);
    std::atomic<int> pedidos {0};
    for (int i = 0; i < 3; ++i) {
        const Vigia::Chamada breve(vigia, [] {}, std::nullopt, [&] { ++pedidos; });
        std::this_thread::sleep_for(150ms);
    }
    QCOMPARE(pedidos.load(), 0);
    ChamadaBloqueada bloqueada;
    QElapsedTimer relogio;
    relogio.start();
    const Vigia::Chamada ultima(vigia, [&] { bloqueada.Terminar(); });
    bloqueada.Esperar();
    QVERIFY(ultima.Estourou());
    QVERIFY2(relogio.elapsed() >= 400, qPrintable(QString::number(relogio.elapsed())));
}

QTEST_GUILESS_MAIN(tst_Vigia)
#include "tst_Vigia.moc"
