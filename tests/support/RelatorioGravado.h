#pragma once

#include "RelatorioDaOperacao.h"

#include <QStringList>
#include <functional>

// Writes down what an operation reports, one entry per call ("progresso: ...", "sucesso: 3 1"...), and
// lets a test act when a given progress text comes.
class RelatorioGravado : public RelatorioDaOperacao
{
public:
    QStringList entradas;
    QStringList progresso;
    QString detalhe;
    QString desfecho; // "sucesso", "erro" or "aviso"
    QString mensagem; // of the error or the warning
    int linhasMsaut = -1;
    int linhasPadrao = -1;
    std::function<void(const QString &)> aoProgredir;

    void Progresso(const QString &texto) override
    {
        progresso << texto;
        entradas << QStringLiteral("progresso: ") + texto;
        if (aoProgredir)
            aoProgredir(texto);
    }
    void Detalhe(const QString &texto) override
    {
        detalhe = texto;
        entradas << QStringLiteral("detalhe: ") + texto;
    }
    void Sucesso(bool desativar, int msaut, int padrao) override
    {
        desfecho = QStringLiteral("sucesso");
        linhasMsaut = msaut;
        linhasPadrao = padrao;
        entradas << QStringLiteral("sucesso: %1 %2 %3").arg(desativar).arg(msaut).arg(padrao);
    }
    void Erro(bool desativar, const QString &texto, const QString &dica) override
    {
        desfecho = QStringLiteral("erro");
        mensagem = texto;
        entradas << QStringLiteral("erro: %1 ").arg(desativar) + texto + QStringLiteral(" | ") + dica;
    }
    void Aviso(const QString &texto) override
    {
        desfecho = QStringLiteral("aviso");
        mensagem = texto;
        entradas << QStringLiteral("aviso: ") + texto;
    }
};
