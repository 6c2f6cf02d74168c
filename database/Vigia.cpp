#include "Vigia.h"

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

void Vigia::Armar(std::function<void()> abortar, std::chrono::milliseconds prazo)
{
    {
        std::lock_guard<std::mutex> trava(m_trava);
        m_armada = true;
        m_estourou = false;
        m_limite = std::chrono::steady_clock::now() + prazo;
        m_abortar = std::move(abortar);
        if (!m_thread.joinable())
            m_thread = std::thread(&Vigia::Vigiar, this);
    }
    m_aviso.notify_all();
}

void Vigia::Desarmar()
{
    std::lock_guard<std::mutex> trava(m_trava);
    m_armada = false;
    m_abortar = nullptr;
}

void Vigia::Vigiar()
{
    std::unique_lock<std::mutex> trava(m_trava);
    while (!m_encerrar) {
        if (!m_armada || m_estourou) {
            m_aviso.wait(trava);
            continue;
        }
        if (m_aviso.wait_until(trava, m_limite) != std::cv_status::timeout)
            continue; // disarmed, re-armed or told to end: look again
        if (!m_armada || std::chrono::steady_clock::now() < m_limite)
            continue;
        m_estourou = true;
        // The abort runs under the lock, so the call cannot end and its resources go meanwhile.
        if (m_abortar)
            m_abortar();
    }
}

Vigia::Chamada::Chamada(Vigia &vigia, std::function<void()> abortar, std::optional<std::chrono::milliseconds> prazo)
    : m_vigia(vigia)
{
    m_vigia.Armar(std::move(abortar), prazo.value_or(vigia.m_prazo));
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
