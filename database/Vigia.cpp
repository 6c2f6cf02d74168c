#include "Vigia.h"

#include <algorithm>

Vigia::Vigia(std::chrono::milliseconds prazo) : m_prazo(prazo) {}

Vigia::~Vigia()
{
    {
        std::lock_guard<std::mutex> trava(m_trava);
        m_encerrar = true;
    }
    m_aviso.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

std::chrono::milliseconds Vigia::Folga(std::chrono::milliseconds prazo)
{
    return std::min<std::chrono::milliseconds>(std::chrono::seconds(1), prazo / 4);
}

void Vigia::Armar(std::function<void()> abortar, std::chrono::milliseconds prazo, std::function<void()> interromper)
{
    bool acordar = false;
    {
        std::lock_guard<std::mutex> trava(m_trava);
        m_armada = true;
        m_estourou = false;
        m_interrompeu = false;
        m_limite = std::chrono::steady_clock::now() + prazo;
        m_pedirParada = m_limite - Folga(prazo);
        m_abortar = std::move(abortar);
        m_interromper = std::move(interromper);
        if (!m_thread.joinable())
            m_thread = std::thread(&Vigia::Vigiar, this);
        // A thread already waiting until an earlier moment looks again then: one wake-up for the calls of
        // an operation, not one for each.
        const auto momento = m_interromper ? m_pedirParada : m_limite;
        acordar = !m_acordaEm || momento < *m_acordaEm;
    }
    if (acordar)
        m_aviso.notify_all();
}

void Vigia::Desarmar()
{
    std::lock_guard<std::mutex> trava(m_trava);
    m_armada = false;
    m_abortar = nullptr;
    m_interromper = nullptr;
}

void Vigia::Vigiar()
{
    std::unique_lock<std::mutex> trava(m_trava);
    while (!m_encerrar) {
        if (!m_armada || m_estourou) {
            m_acordaEm.reset();
            m_aviso.wait(trava);
            continue;
        }
        const bool pedir = m_interromper && !m_interrompeu;
        const auto momento = pedir ? m_pedirParada : m_limite;
        if (std::chrono::steady_clock::now() < momento) {
            m_acordaEm = momento;
            m_aviso.wait_until(trava, momento);
            continue; // the moment came, or the call changed or ended: look again
        }
        m_acordaEm.reset();
        if (pedir) {
            m_interrompeu = true;
            m_interromper(); // under the lock too; it only sends a request
            continue;
        }
        m_estourou = true;
        // The abort runs under the lock, so the call cannot end and its resources go meanwhile.
        if (m_abortar)
            m_abortar();
    }
}

Vigia::Chamada::Chamada(Vigia &vigia, std::function<void()> abortar, std::optional<std::chrono::milliseconds> prazo,
                        std::function<void()> interromper)
    : m_vigia(vigia)
{
    m_vigia.Armar(std::move(abortar), prazo.value_or(vigia.m_prazo), std::move(interromper));
}

Vigia::Chamada::~Chamada()
{
    m_vigia.Desarmar();
}

bool Vigia::Chamada::Estourou() const
{
    std::lock_guard<std::mutex> trava(m_vigia.m_trava);
    return m_vigia.m_estourou;
}

bool Vigia::Chamada::Interrompeu() const
{
    std::lock_guard<std::mutex> trava(m_vigia.m_trava);
    return m_vigia.m_interrompeu;
}
