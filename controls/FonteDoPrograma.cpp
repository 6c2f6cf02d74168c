#include "FonteDoPrograma.h"

#include <QStringList>

QFont FonteDoPrograma(bool negrito)
{
    QFont fonte(QStringLiteral("Segoe UI"));
    // Where Segoe UI is missing (not Windows), Open Sans: Microsoft's own stand-in for Segoe UI (Selawik)
    // is drawn from it, and its widths and line height are the closest at hand.
    fonte.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("Open Sans")});
    fonte.setStyleHint(QFont::SansSerif);
    fonte.setBold(negrito);
    return fonte;
}
