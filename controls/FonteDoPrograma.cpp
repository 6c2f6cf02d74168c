#include "FonteDoPrograma.h"

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>

namespace {

const QString kSegoeUi = QStringLiteral("Segoe UI");

// Whether the system has Segoe UI, asked once. Where it is missing, naming it first costs every font of the
// program a failed search and fontconfig's list of fallbacks for it before Open Sans is found.
bool TemSegoeUi()
{
    static const bool tem = [] {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        const QStringList familias = QFontDatabase::families();
#else
        const QStringList familias = QFontDatabase().families();
#endif
        return std::any_of(familias.cbegin(), familias.cend(), [](const QString &familia) {
            // A family that more than one foundry has is listed as "Family [Foundry]".
            return familia.compare(kSegoeUi, Qt::CaseInsensitive) == 0
                   || familia.startsWith(kSegoeUi + QStringLiteral(" ["), Qt::CaseInsensitive);
        });
    }();
    return tem;
}

} // namespace

QFont FonteDoPrograma(bool negrito)
{
    // Where Segoe UI is missing (not Windows), Open Sans: Microsoft's own stand-in for Segoe UI (Selawik)
    // is drawn from it, and its widths and line height are the closest at hand.
    const QString openSans = QStringLiteral("Open Sans");
    const bool temSegoeUi = TemSegoeUi();
    // Qt 5 looks for the family given here before the list.
    QFont fonte(temSegoeUi ? kSegoeUi : openSans);
    fonte.setFamilies(temSegoeUi ? QStringList {kSegoeUi, openSans} : QStringList {openSans});
    fonte.setStyleHint(QFont::SansSerif);
    fonte.setBold(negrito);
    return fonte;
}
