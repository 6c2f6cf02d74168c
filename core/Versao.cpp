/*
 * Gives the program's version as the ZOZURO_VERSAO macro's text.
 */
#include "Versao.h"

QString VersaoDoPrograma()
{
    return QStringLiteral(ZOZURO_VERSAO);
}
