#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// A watchdog for calls that wait on the network: while a call is armed, a thread of its own waits for
// the call's end or its deadline, whichever comes first, and on the deadline runs the call's abort action
// (which must make the waiting call return). The thread starts with the first call.
class Vigia
{
public:
    explicit Vigia(std::chrono::milliseconds prazo);
    ~Vigia();
    Vigia(const Vigia &) = delete;
    Vigia &operator=(const Vigia &) = delete;

    std::chrono::milliseconds Prazo() const { return m_prazo; }
    // For tests that cannot wait the whole deadline; between calls only.
    void DefinirPrazo(std::chrono::milliseconds prazo) { m_prazo = prazo; }

    // Arms the watchdog for one call; disarms it when it goes.
    class Chamada
    {
    public:
        // `prazo`: this call's own deadline, the watchdog's when not given.
        Chamada(Vigia &vigia, std::function<void()> abortar,
                std::optional<std::chrono::milliseconds> prazo = std::nullopt);
        ~Chamada();
        Chamada(const Chamada &) = delete;
        Chamada &operator=(const Chamada &) = delete;
        // Whether the deadline passed and the abort action ran.
        bool Estourou() const;

    private:
        Vigia &m_vigia;
    };

private:
    void Armar(std::function<void()> abortar, std::chrono::milliseconds prazo);
    void Desarmar();
    void Vigiar();

    std::chrono::milliseconds m_prazo;
    std::mutex m_trava;
    std::condition_variable m_aviso;
    std::thread m_thread;
    bool m_encerrar = false;
    bool m_armada = false;
    bool m_estourou = false;
    std::chrono::steady_clock::time_point m_limite;
    std::function<void()> m_abortar;
};
