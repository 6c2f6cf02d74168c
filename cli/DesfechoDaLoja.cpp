/*
 * Builds each shop's entry for a run of several shops, and reduces a run's shops to its exit
 * status. A shop that ran takes its kind from its outcome; a repetition holds no outcome, only the
 * earlier target.
 */
#include "DesfechoDaLoja.h"

DesfechoDaLoja DesfechoDaLoja::DaOperacao(const QString &alvo, const Desfecho &desfecho)
{
    DesfechoDaLoja loja;
    loja.alvo = alvo;
    loja.tipo = TipoDoDesfecho(desfecho.tipo);
    loja.desfecho = desfecho;
    return loja;
}

DesfechoDaLoja DesfechoDaLoja::Repeticao(const QString &alvo, const QString &primeiro)
{
    DesfechoDaLoja loja;
    loja.alvo = alvo;
    loja.tipo = Tipo::Repeticao;
    loja.repete = primeiro;
    return loja;
}

int StatusDasLojas(const QList<DesfechoDaLoja> &lojas)
{
    // Only the kinds, in list order, reach StatusDaExecucao.
    QList<TipoDaLoja> tipos;
    tipos.reserve(lojas.size());
    for (const DesfechoDaLoja &loja : lojas)
        tipos << loja.tipo;
    return StatusDaExecucao(tipos);
}
