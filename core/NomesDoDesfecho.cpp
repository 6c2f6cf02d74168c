#include "NomesDoDesfecho.h"

QString NomeDaOperacao(Desfecho::Operacao operacao)
{
    switch (operacao) {
    case Desfecho::Operacao::Ativacao:
        return QStringLiteral("ativar");
    case Desfecho::Operacao::Desativacao:
        return QStringLiteral("desativar");
    case Desfecho::Operacao::Situacao:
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
        break;
    }
    return QStringLiteral("erro");
}
