#include "RegraDoDesfecho.h"

namespace {

using Gravado = Desfecho::Gravado;
using Tipo = Desfecho::Tipo;
using Parada = FatosDaOperacao::Parada;

// A half never committed is not in the database; one read back is what the read found; one whose commit
// was answered is what its own transaction read before the commit, if it read it.
template<typename Comutado>
Gravado Meia(Gravado conhecido, const SituacaoDosCaixas *conferida, const std::optional<SituacaoDosCaixas> &propria,
             Comutado comutado)
{
    if (conhecido == Gravado::Nao)
        return Gravado::Nao;
    if (conferida)
        return comutado(*conferida) ? Gravado::Sim : Gravado::Nao;
    if (conhecido == Gravado::Incerto || !propria)
        return conhecido;
    return comutado(*propria) ? Gravado::Sim : Gravado::Nao;
}

} // namespace

bool SemCaixas(const FatosDaOperacao &fatos)
{
    if (fatos.parada != Parada::Nenhuma)
        return false;
    if (fatos.operacao == Desfecho::Operacao::Situacao)
        return fatos.conferencia == FatosDaOperacao::Conferencia::Lida && fatos.lida.caixas == 0;
    return fatos.lidoNosCaixas && fatos.lidoNosCaixas->caixas == 0;
}

DecisaoDoDesfecho DecidirDesfecho(const FatosDaOperacao &fatos)
{
    switch (fatos.parada) {
    case Parada::FimNaoFuturo:
        return {Tipo::FimNaoFuturo, Gravado::Nao, Gravado::Nao};
    case Parada::AvisoDeConfiguracao:
        return {Tipo::AvisoDeConfiguracao, Gravado::Nao, Gravado::Nao};
    case Parada::Nenhuma:
    case Parada::Falha:
        break;
    }
    if (SemCaixas(fatos))
        return {Tipo::AvisoDeConfiguracao, Gravado::Nao, Gravado::Nao};
    if (fatos.operacao == Desfecho::Operacao::Situacao)
        return {fatos.parada == Parada::Falha ? Tipo::Erro : Tipo::Sucesso, Gravado::Nao, Gravado::Nao};

    const bool desativar = fatos.operacao == Desfecho::Operacao::Desativacao;
    const SituacaoDosCaixas *conferida =
        fatos.conferencia == FatosDaOperacao::Conferencia::Lida ? &fatos.lida : nullptr;
    // The end moment's statement read the terminals after the terminals' statement did: the later read.
    const std::optional<SituacaoDosCaixas> &caixasLidos = fatos.lidoNoFim ? fatos.lidoNoFim : fatos.lidoNosCaixas;
    const Gravado caixas = Meia(fatos.caixas, conferida, caixasLidos,
                                [&](const SituacaoDosCaixas &s) { return s.CaixasComutados(desativar); });
    const Gravado fim = Meia(fatos.fim, conferida, fatos.lidoNoFim, [&](const SituacaoDosCaixas &s) {
        return s.FimComutado(desativar, fatos.fimGuardado);
    });

    if (caixas == Gravado::Sim && fim == Gravado::Sim)
        return {Tipo::Sucesso, caixas, fim};
    if (caixas == Gravado::Incerto || fim == Gravado::Incerto)
        return {Tipo::Incerto, caixas, fim};
    if (caixas == Gravado::Nao && fim == Gravado::Nao)
        return {Tipo::Erro, caixas, fim};
    return {Tipo::Parcial, caixas, fim};
}
