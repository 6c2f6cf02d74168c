#include "DesfechoDaLoja.h"

#include "LinhaDeComando.h"
#include "NomesDoDesfecho.h"
#include "Textos.h"


namespace {

DesfechoDaLoja::Tipo TipoDoDesfecho(Desfecho::Tipo tipo)
{
    switch (tipo) {
    case Desfecho::Tipo::Sucesso:
        return DesfechoDaLoja::Tipo::Sucesso;
    case Desfecho::Tipo::Parcial:
        return DesfechoDaLoja::Tipo::Parcial;
    case Desfecho::Tipo::Incerto:
        return DesfechoDaLoja::Tipo::Incerto;
    case Desfecho::Tipo::AvisoDeConfiguracao:
        return DesfechoDaLoja::Tipo::AvisoDeConfiguracao;
    case Desfecho::Tipo::FimNaoFuturo: // the moment passed while the run went on: nothing was written
    case Desfecho::Tipo::Erro:
        break;
    }
    return DesfechoDaLoja::Tipo::Erro;
}

// The status of one kind, and how serious it is (higher first).
int StatusDoTipo(DesfechoDaLoja::Tipo tipo)
{
    switch (tipo) {
    case DesfechoDaLoja::Tipo::Sucesso:
        return kSaidaSucesso;
    case DesfechoDaLoja::Tipo::Parcial:
        return kSaidaParcial;
    case DesfechoDaLoja::Tipo::AvisoDeConfiguracao:
        return kSaidaAviso;
    case DesfechoDaLoja::Tipo::Incerto:
    case DesfechoDaLoja::Tipo::Erro:
    case DesfechoDaLoja::Tipo::NaoIniciada:
        break;
    }
    return kSaidaErro;
}

int Gravidade(int status)
{
    switch (status) {
    case kSaidaParcial:
        return 3;
    case kSaidaErro:
        return 2;
    case kSaidaAviso:
        return 1;
    default:
        return 0;
    }
}

} // namespace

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
    loja.tipo = Tipo::AvisoDeConfiguracao;
    loja.repete = primeiro;
    return loja;
}

QString NomeDoTipoDaLoja(DesfechoDaLoja::Tipo tipo)
{
    switch (tipo) {
    case DesfechoDaLoja::Tipo::Sucesso:
        return NomeDoDesfecho(Desfecho::Tipo::Sucesso);
    case DesfechoDaLoja::Tipo::Parcial:
        return NomeDoDesfecho(Desfecho::Tipo::Parcial);
    case DesfechoDaLoja::Tipo::Incerto:
        return NomeDoDesfecho(Desfecho::Tipo::Incerto);
    case DesfechoDaLoja::Tipo::Erro:
        return NomeDoDesfecho(Desfecho::Tipo::Erro);
    case DesfechoDaLoja::Tipo::AvisoDeConfiguracao:
        return NomeDoDesfecho(Desfecho::Tipo::AvisoDeConfiguracao);
    case DesfechoDaLoja::Tipo::NaoIniciada:
        break;
    }
    return QStringLiteral("nao_iniciada");
}

int StatusDasLojas(const QList<DesfechoDaLoja> &lojas)
{
    int status = kSaidaSucesso;
    for (const DesfechoDaLoja &loja : lojas) {
        const int daLoja = StatusDoTipo(loja.tipo);
        if (Gravidade(daLoja) > Gravidade(status))
            status = daLoja;
    }
    return status;
}
