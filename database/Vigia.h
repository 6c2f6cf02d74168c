#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// A watchdog for calls that wait on the network: while a call is armed, a thread of its own waits for
// the call's end or its deadline, whichever comes first, and on the deadline runs the call's abort action
// (which must make the waiting call return). A call may also have a request to stop, run a little before
// the deadline: a server that is there answers it, and the call ends before the abort is needed. The
// thread starts with the first call.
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
                std::optional<std::chrono::milliseconds> prazo = std::nullopt, std::function<void()> interromper = {});
        ~Chamada();
        Chamada(const Chamada &) = delete;
        Chamada &operator=(const Chamada &) = delete;
        // Whether the deadline passed and the abort action ran.
        bool Estourou() const;
        // Whether the request to stop was made (whether or not the abort followed).
        bool Interrompeu() const;

    private:
        Vigia &m_vigia;
    };

private:
    void Armar(std::function<void()> abortar, std::chrono::milliseconds prazo, std::function<void()> interromper);
    // How long before the deadline the request to stop goes: time for a server that is there to answer.
    static std::chrono::milliseconds Folga(std::chrono::milliseconds prazo);
    void Desarmar();
    void Vigiar();

    std::chrono::milliseconds m_prazo;
    std::mutex m_trava;
    std::condition_variable m_aviso;
    std::thread m_thread;
    bool m_encerrar = false;
    bool m_armada = false;
    bool m_estourou = false;
    bool m_interrompeu = false;
    std::chrono::steady_clock::time_point m_limite;
    std::function<void()> m_abortar;
    std::function<void()> m_interromper;
    std::chrono::steady_clock::time_point m_pedirParada;
    // The moment the thread waits until; none while it waits for a call.
    std::optional<std::chrono::steady_clock::time_point> m_acordaEm;
};
