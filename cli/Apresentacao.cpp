#include "Apresentacao.h"

#include "LinhaDeComando.h"
#include "Textos.h"

QString EmLinhas(const QString &texto)
{
    QString linhas = texto;
    linhas.replace(kCrLf, QStringLiteral("\n"));
    return linhas + u'\n';
}

int StatusDoDesfecho(const Desfecho &desfecho)
{
    switch (desfecho.tipo) {
    case Desfecho::Tipo::Sucesso:
        return kSaidaSucesso;
    case Desfecho::Tipo::Parcial:
        return kSaidaParcial;
    case Desfecho::Tipo::AvisoDeConfiguracao:
        return kSaidaAviso;
    case Desfecho::Tipo::FimNaoFuturo:
        return kSaidaUso;
    case Desfecho::Tipo::Incerto:
    case Desfecho::Tipo::Erro:
        break;
    }
    return kSaidaErro;
}

QString TextoSemConfirmacao()
{
    return QStringLiteral("Confirmação ausente: nada foi alterado. Para desativar, repita o comando com --sim.");
}
