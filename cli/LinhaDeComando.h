#pragma once

#include "TipoDaLoja.h"

#include <QString>
#include <QStringList>
#include <functional>

// Where the command line writes: standard output and standard error, or, in tests, two strings.
class SaidasDaLinha
{
public:
    virtual ~SaidasDaLinha() = default;
    virtual void Saida(const QString &texto) = 0;
    virtual void Erros(const QString &texto) = 0;
    // Whether standard error is a terminal, where a person may be watching a wait.
    virtual bool ErrosNumTerminal() const { return false; }
    // What is written from now on is the outcome; what came before was progress.
    virtual void ComecaODesfecho() {}
    // Whether the run was asked to end (a terminal signal, or standard output's reader gone): a run of
    // several shops begins no new one. Asked from any thread.
    virtual bool Interrompida() const { return false; }
    // Whether a write to standard output failed (its reader gone): what was written there may never have
    // been read.
    virtual bool SaidaPerdida() const { return false; }
};

// Which executable runs the command line: the console twin (.com) shows its usage when given no
// option; the windowed program only gets here with an option.
enum class Executavel { Janela, Console };

// The command line as a whole program: a core application (no display), its arguments, the run. With a
// console it ends the process itself once everything is written; without one it returns the status.
int ExecutarLinhaDeComando(int argc, char **argv, Executavel executavel);

// Runs what `argumentos` (without the program's name) ask, writing to `saidas`. `pastaDoExecutavel`
// and `pastaPadrao` complete the settings search when no folder or file is given.
int RodarLinhaDeComando(const QStringList &argumentos, const QString &pastaDoExecutavel, const QString &pastaPadrao,
                        Executavel executavel, SaidasDaLinha &saidas);

// Runs `rodar`; an error of any kind that escapes it ends with its message on standard error and status 1.
int ComRedeDeSeguranca(SaidasDaLinha &saidas, const std::function<int()> &rodar);
