#pragma once

#include "Desfecho.h"
#include "DesfechoDaLoja.h"

#include <QList>
#include <QString>
#include <memory>

class SaidasDaLinha;

// How the command line shows a run of several shops: each shop's outcome as soon as it is known, then,
// once every shop ended or was left unstarted, the summary. One of the two kinds is chosen once per run.
class ApresentacaoDasLojas
{
public:
    virtual ~ApresentacaoDasLojas() = default;

    virtual void Loja(const DesfechoDaLoja &loja) = 0;
    // Every shop, in the order given; returns the run's exit status.
    virtual int Resumo(const QList<DesfechoDaLoja> &lojas) = 0;
};

// One line per shop and the summary's line, on standard output; all of them again on standard error when
// standard output failed.
std::unique_ptr<ApresentacaoDasLojas> LojasEmTexto(SaidasDaLinha &saidas);
// One JSON object on standard output ("lojas", "resumo", "status"); the shops' lines on standard error, as
// progress. `operacao` names the shops never begun.
std::unique_ptr<ApresentacaoDasLojas> LojasEmJson(SaidasDaLinha &saidas, Desfecho::Operacao operacao);

// A shop's line: the target, the outcome and the counts or the reason, on one line.
QString LinhaDaLoja(const DesfechoDaLoja &loja);
// "Resumo das N lojas: sucesso A, parcial B, incerto C, erro D, fim não futuro E, aviso de configuração F,
// repetição G, não iniciada H." (a list of one shop: "Resumo da única loja: ...").
QString TextoDoResumo(const QList<DesfechoDaLoja> &lojas);
