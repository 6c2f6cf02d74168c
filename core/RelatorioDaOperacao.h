#pragma once

#include <QString>

// What an operation tells whoever runs it, in order: a progress text before each step, the detail lines
// (the settings file, server and database once read), then exactly one outcome. The window paints it;
// the command line prints it.
class RelatorioDaOperacao
{
public:
    virtual ~RelatorioDaOperacao() = default;

    virtual void Progresso(const QString &texto) = 0;
    // Empty when the settings are about to be read.
    virtual void Detalhe(const QString &texto) = 0;

    virtual void Sucesso(bool desativar, int linhasMsaut, int linhasPadrao) = 0;
    // A database or client failure: its message and the hint line to show with it.
    virtual void Erro(bool desativar, const QString &mensagem, const QString &dica) = 0;
    // Nothing was written: the settings file is missing or the end moment is not in the future.
    virtual void Aviso(const QString &mensagem) = 0;
};
