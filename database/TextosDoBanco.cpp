#include "TextosDoBanco.h"

QString TextoServidorSemResposta(int segundos)
{
    return QStringLiteral("O servidor do banco de dados não respondeu em %1 segundos: verifique se o servidor "
                          "está ligado e se a rede até ele funciona.")
        .arg(segundos);
}

QString TextoLinhasOcupadas()
{
    return QStringLiteral("Outro caixa ou programa está alterando as mesmas linhas agora: aguarde um momento e "
                          "tente novamente.");
}

QString ComExplicacao(const QString &explicacao, const QString &textoDoCliente)
{
    return explicacao + QStringLiteral("\r\n") + textoDoCliente;
}
