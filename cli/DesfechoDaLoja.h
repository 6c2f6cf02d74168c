#pragma once

#include "Desfecho.h"

#include <QList>
#include <QString>
#include <optional>

// One shop of a run of several: the target as given and how it ended.
struct DesfechoDaLoja
{
    // The summary's kinds, in the order it gives them.
    enum class Tipo { Sucesso, Parcial, Incerto, Erro, AvisoDeConfiguracao, NaoIniciada };
    static constexpr int kTipos = 6;

    QString alvo;
    Tipo tipo = Tipo::NaoIniciada;
    std::optional<Desfecho> desfecho; // the operation's, when it ran
    QString repete;                   // when not run as a repetition: the target it repeats

    // A shop that ran, as its outcome's kind says.
    static DesfechoDaLoja DaOperacao(const QString &alvo, const Desfecho &desfecho);
    // A shop not run because an earlier target names the same database.
    static DesfechoDaLoja Repeticao(const QString &alvo, const QString &primeiro);
};

// The kind's name as the JSON gives it: the outcome kinds' names, and "nao_iniciada".
QString NomeDoTipoDaLoja(DesfechoDaLoja::Tipo tipo);

// The run's exit status: 0 only when every shop succeeded; otherwise the most serious shop's, asking for
// action first: a partial shop (4); then an uncertain, failed or never begun one (1); then a settings
// warning or a repetition (2).
int StatusDasLojas(const QList<DesfechoDaLoja> &lojas);
