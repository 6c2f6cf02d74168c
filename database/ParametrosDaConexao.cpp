/*
 * Joins the settings into the attach string: srv, 3051 and loja give "srv/3051:loja".
 */
#include "ParametrosDaConexao.h"

QString ParametrosDaConexao::TextoDeConexao() const
{
    if (protocolo == Protocolo::Local)
        return banco;
    QString texto = servidor;
    if (!porta.isEmpty())
        texto += u'/' + porta;
    return texto + u':' + banco;
}
