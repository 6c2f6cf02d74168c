#include "RegraDoDesfecho.h"

namespace {

using Gravado = Desfecho::Gravado;
using Tipo = Desfecho::Tipo;
using Parada = FatosDaOperacao::Parada;

// Whether the state read back holds each half of the switch.
bool CaixasComutados(const SituacaoDosCaixas &lida, bool desativar)
{
    return lida.caixas > 0 && lida.emContingencia == (desativar ? 0 : lida.caixas);
}

bool FimComutado(const SituacaoDosCaixas &lida, bool desativar, const QDateTime &fimGuardado)
{
    if (desativar)
        return lida.fins.isEmpty();
    return lida.fins.size() == 1 && lida.fins.first() == fimGuardado;
}

// A half whose commit was answered, or never sent, is known; one in doubt is what was read back, if it was.
Gravado Resolver(Gravado conhecido, bool lido, bool comutadoNoBanco)
{
    if (conhecido != Gravado::Incerto || !lido)
        return conhecido;
    return comutadoNoBanco ? Gravado::Sim : Gravado::Nao;
}

} // namespace

DecisaoDoDesfecho DecidirDesfecho(const FatosDaOperacao &fatos)
{
    switch (fatos.parada) {
    case Parada::FimNaoFuturo:
        return {Tipo::FimNaoFuturo, Gravado::Nao, Gravado::Nao};
    case Parada::AvisoDeConfiguracao:
    case Parada::SemCaixas:
        return {Tipo::AvisoDeConfiguracao, Gravado::Nao, Gravado::Nao};
    case Parada::Nenhuma:
    case Parada::Falha:
        break;
    }
    if (fatos.operacao == Desfecho::Operacao::Situacao)
        return {fatos.parada == Parada::Falha ? Tipo::Erro : Tipo::Sucesso, Gravado::Nao, Gravado::Nao};

    const bool desativar = fatos.operacao == Desfecho::Operacao::Desativacao;
    const bool lido = fatos.conferencia == FatosDaOperacao::Conferencia::Lida;
    const Gravado caixas = Resolver(fatos.caixas, lido, CaixasComutados(fatos.lida, desativar));
    Gravado fim = Resolver(fatos.fim, lido, FimComutado(fatos.lida, desativar, fatos.fimGuardado));
    // An activation's end moment in a PADRAO without rows is stored nowhere; a deactivation's is cleared.
    if (!desativar && fim == Gravado::Sim && fatos.linhasPadrao == 0)
        fim = Gravado::Nao;

    if (caixas == Gravado::Sim && fim == Gravado::Sim)
        return {Tipo::Sucesso, caixas, fim};
    if (caixas == Gravado::Incerto || fim == Gravado::Incerto)
        return {Tipo::Incerto, caixas, fim};
    if (caixas == Gravado::Nao && fim == Gravado::Nao)
        return {Tipo::Erro, caixas, fim};
    return {Tipo::Parcial, caixas, fim};
}
