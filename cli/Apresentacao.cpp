/*
 * Small helpers for the command line's output: line-ended texts, ISO moments and the
 * missing-confirmation message.
 */
#include "Apresentacao.h"

#include "LinhaDeComando.h"
#include "Textos.h"

QString EmLinhas(const QString &texto)
{
    QString linhas = texto;
    linhas.replace(kCrLf, QStringLiteral("\n"));
    // An empty text gives one bare line end.
    return linhas + u'\n';
}

QString MomentoEmJson(const QDateTime &momento)
{
    return momento.toString(Qt::ISODate);
}

QString TextoSemConfirmacao()
{
    return QStringLiteral("Confirmação ausente: nada foi alterado. Para desativar, repita o comando com --sim.");
}
