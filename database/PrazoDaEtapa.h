#pragma once

#include <chrono>
#include <optional>

// A duration in whole seconds, rounded up: as the operator is shown a bound.
int SegundosArredondados(std::chrono::milliseconds prazo);

// The bound of a step of several calls: from its start they all end, together, within one call deadline,
// and by the operation's own bound when that comes first. Without a step, each call has its own deadline.
// The moments are given, so that the arithmetic needs no clock.
class PrazoDaEtapa
{
public:
    using Momento = std::chrono::steady_clock::time_point;

    // Starts a step at `agora`, with the calls' deadline `prazo`, cut at `ate`; returns its bound in whole
    // seconds (rounded up).
    int Iniciar(Momento agora, std::chrono::milliseconds prazo, std::optional<Momento> ate = std::nullopt);
    // Back to each call with its own deadline.
    void Encerrar() { m_fim.reset(); }

    // What a call made at `agora` may wait: its own deadline `prazo`, cut at the end of the step (never
    // below zero).
    std::chrono::milliseconds DaChamada(Momento agora, std::chrono::milliseconds prazo) const;
    // The seconds a "no answer" failure names: the step's bound, or the call's own `prazo` without a step.
    int Segundos(std::chrono::milliseconds prazo) const;

private:
    std::optional<Momento> m_fim;
    int m_segundos = 0;
};
