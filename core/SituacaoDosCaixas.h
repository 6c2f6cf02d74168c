#pragma once

#include "FimDaContingencia.h"

#include <QDateTime>
#include <QList>
#include <QString>

// What the shop's database says now: how many terminals there are, how many hold exactly 'Y' (in
// contingency) and how many hold neither 'Y' nor 'N' (another letter, a lower case one, NULL: a value the
// switch never writes, so neither switched on nor off), and the end moments stored in PADRAO (sorted; an empty list when none is stored), with how many rows PADRAO
// has and how many of them hold an end moment, so that a NULL is told from no row.
struct SituacaoDosCaixas
{
    int caixas = 0;
    int emContingencia = 0;
    QList<QDateTime> fins;
    int registrosPadrao = 0;
    int registrosComFim = 0;
    int finsDistintos = 0; // as counted by the server; `fins` holds them all once they are read one by one
    int comOutroValor = 0;

    // Terminals holding exactly 'N'.
    int Normais() const { return caixas - emContingencia - comOutroValor; }
    // Terminals holding exactly the value the operation writes.
    int NoAlvo(bool desativar) const { return desativar ? Normais() : emContingencia; }
    // Whether every terminal is at the value the operation writes.
    bool CaixasComutados(bool desativar) const { return caixas > 0 && NoAlvo(desativar) == caixas; }
    // Whether PADRAO holds `fim` in every row (an activation), or no end moment at all (a deactivation).
    bool FimComutado(bool desativar, const QDateTime &fim) const
    {
        if (desativar)
            return registrosComFim == 0 && fins.isEmpty();
        return registrosPadrao > 0 && registrosComFim == registrosPadrao && fins == QList<QDateTime> {fim};
    }
};

// One line for the operator, as of `agora`.
QString TextoSituacao(const SituacaoDosCaixas &situacao, const QDateTime &agora, const Separadores &separadores);
