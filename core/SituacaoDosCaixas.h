#pragma once

#include "FimDaContingencia.h"

#include <QDateTime>
#include <QList>
#include <QString>

// What the shop's database says now: how many terminals there are, how many issue in contingency, and
// the end moments stored in PADRAO (sorted; an empty list when none is stored).
struct SituacaoDosCaixas
{
    int caixas = 0;
    int emContingencia = 0;
    QList<QDateTime> fins;
};

// One line for the operator, as of `agora`.
QString TextoSituacao(const SituacaoDosCaixas &situacao, const QDateTime &agora, const Separadores &separadores);
