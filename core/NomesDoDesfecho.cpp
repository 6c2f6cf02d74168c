/*
 * Maps the operation and outcome enums to the fixed lowercase names scripts read. The TipoDaLoja
 * overload reuses the Desfecho::Tipo names for the six kinds both enums share, so a shop's
 * "desfecho" and an operation's spell the same kind alike.
 */
#include "NomesDoDesfecho.h"

QString NomeDaOperacao(Desfecho::Operacao operacao)
{
    switch (operacao) {
    case Desfecho::Operacao::Ativacao:
        return QStringLiteral("ativar");
    case Desfecho::Operacao::Desativacao:
        return QStringLiteral("desativar");
    case Desfecho::Operacao::Situacao:
        // The last case breaks out of the switch, so the return after it also covers any value
        // outside the enum.
        break;
    }
    return QStringLiteral("situacao");
}

QString NomeDoDesfecho(Desfecho::Tipo tipo)
{
    switch (tipo) {
    case Desfecho::Tipo::Sucesso:
        return QStringLiteral("sucesso");
    case Desfecho::Tipo::Parcial:
        return QStringLiteral("parcial");
    case Desfecho::Tipo::Incerto:
        return QStringLiteral("incerto");
    case Desfecho::Tipo::AvisoDeConfiguracao:
        return QStringLiteral("aviso_de_configuracao");
    case Desfecho::Tipo::FimNaoFuturo:
        return QStringLiteral("fim_nao_futuro");
    case Desfecho::Tipo::Erro:
        // Erro and any value outside the enum both reach the return below.
        break;
    }
    return QStringLiteral("erro");
}

QString NomeDoDesfecho(TipoDaLoja tipo)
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
    // Repeticao and NaoIniciada have no Desfecho::Tipo counterpart, so they are named here
    // directly.
    case TipoDaLoja::Repeticao:
        return QStringLiteral("repeticao");
    case TipoDaLoja::NaoIniciada:
        break;
    }
    return QStringLiteral("nao_iniciada");
}
