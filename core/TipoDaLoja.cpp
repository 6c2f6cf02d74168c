/*
 * Maps an outcome's kind to a shop's kind and each kind to a single exit status. It then folds a
 * whole run into one status by a severity ranking that differs from the numeric order of the
 * codes. For example, shops ending in 3 and 1 give the run 1, because an error ranks above a usage
 * status.
 */
#include "TipoDaLoja.h"

namespace {

// How much a status asks of the person reading it; higher first.
int Gravidade(int status)
{
    // Ranks partial 4, error 3, usage 2, warning 1, and success or any unlisted status 0.
    switch (status) {
    case kSaidaParcial:
        return 4;
    case kSaidaErro:
        return 3;
    case kSaidaUso:
        return 2;
    case kSaidaAviso:
        return 1;
    default:
        return 0;
    }
}

} // namespace

TipoDaLoja TipoDoDesfecho(Desfecho::Tipo tipo)
{
    switch (tipo) {
    case Desfecho::Tipo::Sucesso:
        return TipoDaLoja::Sucesso;
    case Desfecho::Tipo::Parcial:
        return TipoDaLoja::Parcial;
    case Desfecho::Tipo::Incerto:
        return TipoDaLoja::Incerto;
    case Desfecho::Tipo::AvisoDeConfiguracao:
        return TipoDaLoja::AvisoDeConfiguracao;
    case Desfecho::Tipo::FimNaoFuturo:
        return TipoDaLoja::FimNaoFuturo;
    case Desfecho::Tipo::Erro:
        break;
    }
    return TipoDaLoja::Erro;
}

int StatusDoTipo(TipoDaLoja tipo)
{
    // Incerto, Erro and NaoIniciada share kSaidaErro, and Repeticao shares the settings warning's
    // status.
    switch (tipo) {
    case TipoDaLoja::Sucesso:
        return kSaidaSucesso;
    case TipoDaLoja::Parcial:
        return kSaidaParcial;
    case TipoDaLoja::FimNaoFuturo:
        return kSaidaUso;
    case TipoDaLoja::AvisoDeConfiguracao:
    case TipoDaLoja::Repeticao:
        return kSaidaAviso;
    case TipoDaLoja::Incerto:
    case TipoDaLoja::Erro:
    case TipoDaLoja::NaoIniciada:
        break;
    }
    return kSaidaErro;
}

int StatusDoTipo(Desfecho::Tipo tipo)
{
    return StatusDoTipo(TipoDoDesfecho(tipo));
}

int StatusDaExecucao(const QList<TipoDaLoja> &tipos)
{
    // Starting from success means an empty list yields 0.
    int status = kSaidaSucesso;
    for (const TipoDaLoja tipo : tipos) {
        const int daLoja = StatusDoTipo(tipo);
        // Only a strictly higher rank replaces the current status. For example, kinds Sucesso,
        // FimNaoFuturo, Repeticao, Incerto go 0, 3, stay 3, then end at 1.
        if (Gravidade(daLoja) > Gravidade(status))
            status = daLoja;
    }
    return status;
}
