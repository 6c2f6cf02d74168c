#pragma once

#include "Desfecho.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <condition_variable>
#include <memory>
#include <mutex>

class OperacaoDeContingencia;
class QThread;
class RelatorioDaOperacao;

// One start of an operation, for every front end: the window, the command line, each shop of a run.
// Iniciar starts the operation on a thread of its own and returns at once; the operation's progress texts,
// detail lines and end come as signals, queued to the job's thread in the order they happened. Nothing
// waits on the caller: the operation runs at its own pace.
// Every start ends in exactly one Terminou, always after Iniciar has returned, with the outcome the one
// rule gives: also one whose thread could not start, or that left with an unexpected error.
class TrabalhoDaOperacao : public QObject
{
    Q_OBJECT

public:
    explicit TrabalhoDaOperacao(OperacaoDeContingencia &operacao, QObject *parent = nullptr);
    // Waits for a running operation to end, which it does within its deadlines. Only an end of the program
    // that destroys this object waits here: one that does not (a signal's default action, exit() from
    // inside a library) would cut the operation between its statements, so the program holds those itself
    // (SinaisDeTermino, FimSemDisplay) and ends its process once the job is gone (EncerrarOProcesso).
    ~TrabalhoDaOperacao() override;

    // The stack size of the operation's thread in bytes; 0 (the default) is the system's.
    void DefinirPilha(unsigned bytes) { m_pilha = bytes; }

    // Starts one operation. Only when none is in progress: a start meanwhile is the caller's mistake, and
    // is ignored (the running operation's Terminou still comes, once).
    void Iniciar(Desfecho::Operacao qual, const QDateTime &fim);
    // From a start until its Terminou is sent.
    bool EmAndamento() const { return m_emAndamento; }
    // Returns once no operation runs: at once when none does. From any thread; the end's signal is not
    // waited for.
    void EsperarOFim();

signals:
    // `esperaMaxima` as the operation reports it: the bound of each wait of the step, 0 for none.
    void Progresso(const QString &texto, int esperaMaxima);
    // Empty when the settings are about to be read.
    void Detalhe(const QString &texto);
    // The started operation's outcome.
    void Terminou(const Desfecho &desfecho);

private:
    class Relatorio;
    void AoTerminarAThread();
    void Terminar(); // the operation's work is over
    void Entregar(); // sends Terminou with m_desfecho

    OperacaoDeContingencia &m_operacao;
    unsigned m_pilha = 0;
    std::unique_ptr<QThread> m_thread;
    bool m_emAndamento = false; // on the job's thread
    std::mutex m_trava;
    std::condition_variable m_terminou;
    bool m_executando = false; // under m_trava: from the start of an operation to the end of its thread's work
    // Written by the operation's thread, read once it has finished.
    Desfecho m_desfecho;
};

// Runs one operation to its outcome, whatever stops it: what escapes the operation is an unexpected stop,
// which the one rule decides as far as it is known (a switch may have sent a commit by then: uncertain;
// a state query: an error).
Desfecho ExecutarAteODesfecho(OperacaoDeContingencia &operacao, Desfecho::Operacao qual, const QDateTime &fim,
                              RelatorioDaOperacao &relatorio);

// The outcome of an operation that never began (the system gave it no thread): an error, nothing changed.
Desfecho DesfechoSemThread(Desfecho::Operacao qual);
