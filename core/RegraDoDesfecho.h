#pragma once

#include "Desfecho.h"
#include "SituacaoDosCaixas.h"

#include <QDateTime>
#include <optional>

// What one operation found out, step by step, and nothing decided yet: the outcome's kind follows from
// these facts alone (DecidirDesfecho).
struct FatosDaOperacao
{
    // Where the operation stopped before its end, if it did.
    enum class Parada {
        Nenhuma,             // it ran to its end
        FimNaoFuturo,        // the end moment was refused before the settings were read
        AvisoDeConfiguracao, // the settings could not be found or read
        SemCaixas,           // the terminals' statement, or the state query, found no terminal
        Falha,               // the database or the client library failed
    };
    // Whether the state was read back on a fresh connection after a commit's answer was lost.
    enum class Conferencia { NaoFeita, Falhou, Lida };

    Desfecho::Operacao operacao = Desfecho::Operacao::Ativacao;
    Parada parada = Parada::Nenhuma;
    // Each half as the operation's own connection knows it: Nao until its commit is sent, Incerto from
    // then on, Sim once the commit is answered.
    Desfecho::Gravado caixas = Desfecho::Gravado::Nao;
    Desfecho::Gravado fim = Desfecho::Gravado::Nao;
    // Rows the end moment's statement changed, once its commit was answered.
    std::optional<int> linhasPadrao;
    Conferencia conferencia = Conferencia::NaoFeita;
    SituacaoDosCaixas lida; // what was read back, when Lida
    // An activation's end moment as its column keeps it (a DATE column keeps the day alone).
    QDateTime fimGuardado;
};

// The outcome's kind and what each half of the switch is in the database now.
struct DecisaoDoDesfecho
{
    Desfecho::Tipo tipo;
    Desfecho::Gravado caixas;
    Desfecho::Gravado fim;

    bool operator==(const DecisaoDoDesfecho &outra) const
    {
        return tipo == outra.tipo && caixas == outra.caixas && fim == outra.fim;
    }
};

// The one rule: an activation or a deactivation is a success only when the database holds both halves
// (the terminals switched, and the end moment the outcome names stored, or cleared); one half alone is
// partial; a half still in doubt after the read back is uncertain; neither half is an error. A half in
// doubt is what the read back found. The same database state gives the same outcome on every path.
DecisaoDoDesfecho DecidirDesfecho(const FatosDaOperacao &fatos);
