#include "EsperaNoTerminal.h"

#include "Textos.h"

#include <system_error>

EsperaNoTerminal::EsperaNoTerminal(std::function<void(const QString &)> escrever) : m_escrever(std::move(escrever)) {}

EsperaNoTerminal::~EsperaNoTerminal()
{
    {
        const std::lock_guard<std::mutex> trava(m_trava);
        m_fim = true;
        Apagar();
    }
    m_mudou.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void EsperaNoTerminal::NovoPasso(int esperaMaxima)
{
    {
        const std::lock_guard<std::mutex> trava(m_trava);
        Apagar();
        m_esperaMaxima = esperaMaxima;
        m_inicio = std::chrono::steady_clock::now();
    }
    m_mudou.notify_all();
    // Started with the first step that waits on a server: a run that never waits has no thread. Without
    // one (none could be made) the waits go unshown; the switch itself never stops for that.
    if (esperaMaxima > 0 && !m_thread.joinable()) {
        try {
            m_thread = std::thread([this] { Contar(); });
        } catch (const std::system_error &) {
        }
    }
}

void EsperaNoTerminal::Contar()
{
    std::unique_lock<std::mutex> trava(m_trava);
    while (!m_fim) {
        if (m_esperaMaxima <= 0) {
            m_mudou.wait(trava);
            continue;
        }
        // Wakes on each whole second of the step's wait, or when the step changes.
        const auto inicio = m_inicio;
        const auto esperado = std::chrono::steady_clock::now() - inicio;
        const auto proximo = inicio + std::chrono::seconds(std::chrono::duration_cast<std::chrono::seconds>(esperado).count() + 1);
        if (m_mudou.wait_until(trava, proximo, [&] { return m_fim || m_inicio != inicio; }))
            continue;
        const auto segundos = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - inicio);
        const QString texto = TextoDaEspera(static_cast<int>(segundos.count()), m_esperaMaxima);
        if (texto.isEmpty())
            continue;
        // Padded over a longer line before it; no line end, so the next second writes over it.
        m_escrever(u'\r' + texto.leftJustified(m_larguraMostrada));
        m_larguraMostrada = static_cast<int>(texto.size());
    }
}

void EsperaNoTerminal::Apagar()
{
    if (m_larguraMostrada == 0)
        return;
    m_escrever(u'\r' + QString(m_larguraMostrada, u' ') + u'\r');
    m_larguraMostrada = 0;
}
