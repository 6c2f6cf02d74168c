/*
 * Iniciar fixes a step's end moment and its rounded seconds, DaChamada cuts each call's wait at
 * that end, and Segundos names the bound.
 */
#include "PrazoDaEtapa.h"

#include <algorithm>

int SegundosArredondados(std::chrono::milliseconds prazo)
{
    // Adding 999 ms before the integer division rounds up: 1001 ms gives 2, 1000 ms gives 1, 0
    // gives 0.
    return static_cast<int>((prazo + std::chrono::milliseconds(999)) / std::chrono::seconds(1));
}

int PrazoDaEtapa::Iniciar(Momento agora, std::chrono::milliseconds prazo, std::optional<Momento> ate)
{
    auto fim = agora + prazo;
    if (ate && *ate < fim)
        fim = *ate;
    m_fim = fim;
    // The max keeps an `ate` already past from giving a negative count.
    m_segundos = SegundosArredondados(
        std::max(std::chrono::milliseconds(0), std::chrono::duration_cast<std::chrono::milliseconds>(fim - agora)));
    return m_segundos;
}

std::chrono::milliseconds PrazoDaEtapa::DaChamada(Momento agora, std::chrono::milliseconds prazo) const
{
    if (!m_fim)
        return prazo;
    const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(*m_fim - agora);
    return std::max(std::chrono::milliseconds(0), std::min(prazo, resta));
}

int PrazoDaEtapa::Segundos(std::chrono::milliseconds prazo) const
{
    return m_fim ? m_segundos : SegundosArredondados(prazo);
}
