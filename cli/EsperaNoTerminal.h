#pragma once

#include <QString>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// While a step waits on the server, one line that says for how long and the bound, rewritten in place each
// second on a terminal: a person watching tells a wait that will end from a hang. It is written from a
// thread of its own, since the step blocks the thread that runs it.
class EsperaNoTerminal
{
public:
    // `escrever` puts text on the terminal; it is called from the counting thread, never at the same
    // time as a call of NovoPasso returns.
    explicit EsperaNoTerminal(std::function<void(const QString &)> escrever);
    // Clears the line and ends the counting thread.
    ~EsperaNoTerminal();
    EsperaNoTerminal(const EsperaNoTerminal &) = delete;
    EsperaNoTerminal &operator=(const EsperaNoTerminal &) = delete;

    // A new step, whose waits end within `esperaMaxima` seconds (0: it waits on no server). The line of
    // the last step is cleared before this returns, so what the caller writes next starts a clean line.
    void NovoPasso(int esperaMaxima);

private:
    void Contar();
    // Under m_trava.
    void Apagar();

    std::function<void(const QString &)> m_escrever;
    std::mutex m_trava;
    std::condition_variable m_mudou;
    std::thread m_thread;
    bool m_fim = false;
    int m_esperaMaxima = 0;
    std::chrono::steady_clock::time_point m_inicio;
    int m_larguraMostrada = 0; // characters of the line on the terminal; 0: none
};
