#include "FonteDoPrograma.h"

QFont FonteDoPrograma(bool negrito)
{
    QFont fonte(QStringLiteral("Segoe UI"));
    fonte.setStyleHint(QFont::SansSerif);
    fonte.setBold(negrito);
    return fonte;
}
