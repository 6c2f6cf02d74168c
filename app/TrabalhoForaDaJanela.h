#pragma once

#include "Desfecho.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

class OperacaoDeContingencia;
class QThread;

// The one boundary between the window's thread and an operation's. Iniciar starts the operation on a
// thread of its own and returns at once; the operation's progress texts, detail lines and end come as
// signals, queued to the boundary's thread in the order they happened. Nothing waits on the window: the
// operation runs at its own pace, and the window shows what comes when it comes.
class TrabalhoForaDaJanela : public QObject
{
    Q_OBJECT

public:
    explicit TrabalhoForaDaJanela(OperacaoDeContingencia &operacao, QObject *parent = nullptr);
    // Waits for a running operation to end, which it does within its deadlines. Only an end of the program
    // that destroys this object waits here: one that does not (a signal's default action, exit() from
    // inside a library) would cut the operation between its statements, so the program holds those itself
    // (SinaisDeTermino, FimSemDisplay) and ends its process once the window is gone (EncerrarOProcesso).
    ~TrabalhoForaDaJanela() override;

    // The stack size of the operation's thread in bytes; 0 (the default) is the system's.
    void DefinirPilha(unsigned bytes) { m_pilha = bytes; }

    // Starts one operation; false, with nothing run, when its thread could not start or one is running.
    bool Iniciar(Desfecho::Operacao qual, const QDateTime &fim);
    // From a start that returned true until Terminou is sent.
    bool EmAndamento() const { return m_thread != nullptr; }
    // Returns once no operation runs: at once when none does. From any thread; the end's signal is not
    // waited for.
    void EsperarOFim();

signals:
    // `esperaMaxima` as the operation reports it: the bound of each wait of the step, 0 for none.
    void Progresso(const QString &texto, int esperaMaxima);
    // Empty when the settings are about to be read.
    void Detalhe(const QString &texto);
    // The operation ended with `desfecho`; `erro`, when set, is what left the operation instead.
    void Terminou(const Desfecho &desfecho, std::exception_ptr erro);

private:
    class Relatorio;
    void AoTerminarAThread();
    void Terminar(); // the operation's work is over

    OperacaoDeContingencia &m_operacao;
    unsigned m_pilha = 0;
    std::unique_ptr<QThread> m_thread;
    std::mutex m_trava;
    std::condition_variable m_terminou;
    bool m_executando = false; // under m_trava: from the start of an operation to the end of its thread's work
    // Written by the operation's thread, read once it has finished.
    Desfecho m_desfecho;
    std::exception_ptr m_erro;
};
