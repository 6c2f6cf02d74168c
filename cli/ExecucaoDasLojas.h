#pragma once

#include "Desfecho.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// What a run of several shops asks of each: the operation, an activation's end moment, how many shops at
// a time, and where the settings search looks besides each target (the target alone holds the settings,
// as a target given on the command line always must).
struct PedidoDasLojas
{
    Desfecho::Operacao operacao = Desfecho::Operacao::Ativacao;
    QDateTime fim;
    int paralelo = 1;
    QString pastaDoExecutavel;
    QString pastaPadrao;
};

// What a run tells as it goes, always on the thread that called RodarLojas, in the order it happened.
class AcompanhamentoDasLojas
{
public:
    virtual ~AcompanhamentoDasLojas() = default;

    virtual void Comecou(int loja) = 0;
    virtual void Concluiu(int loja, const Desfecho &desfecho) = 0;
    // Its server said `loja` reached the database `primeira` runs on (or ran on): nothing was done, and
    // this comes once `primeira` has ended.
    virtual void Repetiu(int loja, int primeira) = 0;
};

// Runs the operation for each of `lojas` (indices into `alvos`), in that order, at most `pedido.paralelo`
// at a time: each shop has an operation and a connection of its own, on a thread of its own, with the
// bounds of a single shop, so a silent one holds up no other. With more than one shop, each asks its
// server after attaching which database it reached; one already reached by an earlier shop is let go
// before anything is written, never runs beside it, and is told as its repetition once that one ends. `interrompida` is asked (from those threads)
// before each shop begins: once it answers true, no shop begins, and the ones under way end whole. Returns
// once every shop begun has ended, with the shops never begun, in order. Needs no event loop of the
// caller's: it runs one of its own while it waits.
QList<int> RodarLojas(const QStringList &alvos, const QList<int> &lojas, const PedidoDasLojas &pedido,
                      const std::function<bool()> &interrompida, AcompanhamentoDasLojas &acompanhamento);
