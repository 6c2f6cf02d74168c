#pragma once

#include <QString>

// What an operation tells whoever runs it while it runs: a progress text before each step and the detail
// lines (the settings file, server and database once read). The outcome is the operation's return value.
// The window paints them; the command line prints them.
class RelatorioDaOperacao
{
public:
    virtual ~RelatorioDaOperacao() = default;

    // `esperaMaxima`: the longest, in seconds, that any one wait of the step on the server can last before
    // it fails; 0 for a step that waits on no server (the settings file).
    virtual void Progresso(const QString &texto, int esperaMaxima) = 0;
    // Empty when the settings are about to be read.
    virtual void Detalhe(const QString &texto) = 0;
};

// A report that shows nothing: a state query, or a measurement of the operation alone.
class RelatorioSilencioso : public RelatorioDaOperacao
{
public:
    void Progresso(const QString &, int) override {}
    void Detalhe(const QString &) override {}
};
