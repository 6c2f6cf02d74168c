#pragma once

#include "Desfecho.h"
#include "NomesDoDesfecho.h"
#include "RelatorioDaOperacao.h"
#include "Textos.h"
#include "TextosDoDesfecho.h"

#include <QStringList>
#include <functional>

// Writes down what an operation reports, one entry per call ("progresso: ..."), then its outcome
// ("sucesso: 0 3 1"...), and lets a test act when a given progress text comes.
class RelatorioGravado : public RelatorioDaOperacao
{
public:
    QStringList entradas;
    QStringList progresso;
    QString detalhe;
    QString desfecho; // the kind's name, as NomeDoDesfecho gives it
    QString mensagem; // of the error or the warning
    int linhasMsaut = -1;
    int linhasPadrao = -1;
    std::function<void(const QString &)> aoProgredir;

    QList<int> esperas; // the bound each progress text came with
    void Progresso(const QString &texto, int esperaMaxima) override
    {
        progresso << texto;
        esperas << esperaMaxima;
        entradas << QStringLiteral("progresso: ") + texto;
        if (aoProgredir)
            aoProgredir(texto);
    }
    void Detalhe(const QString &texto) override
    {
        detalhe = texto;
        entradas << QStringLiteral("detalhe: ") + texto;
    }
    // Writes down the outcome the operation returned, as one more entry, under the kind's JSON name.
    const Desfecho &Anotar(const Desfecho &d)
    {
        desfecho = NomeDoDesfecho(d.tipo);
        switch (d.tipo) {
        case Desfecho::Tipo::Sucesso:
            linhasMsaut = d.linhasMsaut.value_or(-1);
            linhasPadrao = d.linhasPadrao.value_or(-1);
            entradas << QStringLiteral("sucesso: %1 %2 %3").arg(d.Desativacao()).arg(linhasMsaut).arg(linhasPadrao);
            break;
        case Desfecho::Tipo::Erro:
            mensagem = d.mensagem;
            entradas << QStringLiteral("erro: %1 ").arg(d.Desativacao()) + d.mensagem + QStringLiteral(" | ")
                            + DicaDoErro(d.cliente);
            break;
        case Desfecho::Tipo::Parcial:
        case Desfecho::Tipo::Incerto:
            mensagem = d.mensagem;
            linhasMsaut = d.linhasMsaut.value_or(-1);
            linhasPadrao = d.linhasPadrao.value_or(-1);
            entradas << desfecho + QStringLiteral(": ") + TextoIncompleto(d);
            break;
        case Desfecho::Tipo::AvisoDeConfiguracao:
        case Desfecho::Tipo::FimNaoFuturo:
            mensagem = d.mensagem;
            entradas << desfecho + QStringLiteral(": ") + d.mensagem;
            break;
        }
        return d;
    }
};
