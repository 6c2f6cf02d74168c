#pragma once

#include "Desfecho.h"
#include "TipoDaLoja.h"

#include <QList>
#include <QString>
#include <optional>

// One shop of a run of several: the target as given and how it ended.
struct DesfechoDaLoja
{
    using Tipo = TipoDaLoja;

    QString alvo;
    Tipo tipo = Tipo::NaoIniciada;
    std::optional<Desfecho> desfecho; // the operation's, when it ran
    QString repete;                   // when not run as a repetition: the target it repeats

    // A shop that ran, as its outcome's kind says.
    static DesfechoDaLoja DaOperacao(const QString &alvo, const Desfecho &desfecho);
    // A shop not run because an earlier target names the same database.
    static DesfechoDaLoja Repeticao(const QString &alvo, const QString &primeiro);
};

// The run's exit status, as the shops' kinds give it (StatusDaExecucao).
int StatusDasLojas(const QList<DesfechoDaLoja> &lojas);
