#include "TipoDaLoja.h"

#include "NomesDoDesfecho.h"

namespace {

// How much a status asks of the person reading it; higher first.
int Gravidade(int status)
{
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
    int status = kSaidaSucesso;
    for (const TipoDaLoja tipo : tipos) {
        const int daLoja = StatusDoTipo(tipo);
        if (Gravidade(daLoja) > Gravidade(status))
            status = daLoja;
    }
    return status;
}

QString NomeDoTipo(TipoDaLoja tipo)
{
    switch (tipo) {
    case TipoDaLoja::Sucesso:
        return NomeDoDesfecho(Desfecho::Tipo::Sucesso);
    case TipoDaLoja::Parcial:
        return NomeDoDesfecho(Desfecho::Tipo::Parcial);
    case TipoDaLoja::Incerto:
        return NomeDoDesfecho(Desfecho::Tipo::Incerto);
    case TipoDaLoja::Erro:
        return NomeDoDesfecho(Desfecho::Tipo::Erro);
    case TipoDaLoja::FimNaoFuturo:
        return NomeDoDesfecho(Desfecho::Tipo::FimNaoFuturo);
    case TipoDaLoja::AvisoDeConfiguracao:
        return NomeDoDesfecho(Desfecho::Tipo::AvisoDeConfiguracao);
    case TipoDaLoja::Repeticao:
        return QStringLiteral("repeticao");
    case TipoDaLoja::NaoIniciada:
        break;
    }
    return QStringLiteral("nao_iniciada");
}
