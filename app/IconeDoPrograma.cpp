#include "IconeDoPrograma.h"

#ifdef _WIN32
#include <QPixmap>
#include <windows.h>
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
// Qt 5's own conversion, exported by its GUI library on Windows.
Q_GUI_EXPORT QPixmap qt_pixmapFromWinHICON(HICON icon);
#endif
#endif

// The resources of a static library are linked in only when asked for by name, outside any namespace.
static void CarregarRecursos()
{
    Q_INIT_RESOURCE(recursos);
}

QIcon IconeDoPrograma()
{
#ifdef _WIN32
    // Qt's Windows plugin takes an icon resource of another name by itself, not MAINICON.
    const auto icone = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    if (icone) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        return QIcon(QPixmap::fromImage(QImage::fromHICON(icone)));
#else
        return QIcon(qt_pixmapFromWinHICON(icone));
#endif
    }
#endif
    CarregarRecursos();
    return QIcon(QStringLiteral(":/MAINICON.ico"));
}
