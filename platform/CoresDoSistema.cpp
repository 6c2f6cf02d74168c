/*
 * Gives the operating system's colour for a Windows colour index. On Windows the value comes
 * straight from GetSysColor. Elsewhere PapelDoIndice maps the index to a group and role of the Qt
 * application palette, and that colour is packed into the same 0x00BBGGRR layout.
 */
#include "CoresDoSistema.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <QApplication>
#include <QPalette>
#endif

namespace plataforma {

#ifndef _WIN32
namespace {

// The pair that QPalette::color needs to pick one colour.
struct Papel
{
    QPalette::ColorGroup grupo;
    QPalette::ColorRole papel;
};

// Windows' colour indexes and the palette roles that mean the same thing.
Papel PapelDoIndice(int indice)
{
    switch (indice) {
    case 1:  // COLOR_BACKGROUND
    case 5:  // COLOR_WINDOW
    case 4:  // COLOR_MENU
        return {QPalette::Active, QPalette::Base};
    case 7:  // COLOR_MENUTEXT
    case 8:  // COLOR_WINDOWTEXT
        return {QPalette::Active, QPalette::WindowText};
    case 9:  // COLOR_CAPTIONTEXT
    case 14: // COLOR_HIGHLIGHTTEXT
        return {QPalette::Active, QPalette::HighlightedText};
    case 2:  // COLOR_ACTIVECAPTION
    case 13: // COLOR_HIGHLIGHT
    case 27: // COLOR_GRADIENTACTIVECAPTION
        return {QPalette::Active, QPalette::Highlight};
    case 3:  // COLOR_INACTIVECAPTION
    case 28: // COLOR_GRADIENTINACTIVECAPTION
        return {QPalette::Inactive, QPalette::Highlight};
    case 19: // COLOR_INACTIVECAPTIONTEXT
        return {QPalette::Inactive, QPalette::HighlightedText};
    case 15: // COLOR_BTNFACE
    case 30: // COLOR_MENUBAR
        return {QPalette::Active, QPalette::Button};
    case 18: // COLOR_BTNTEXT
        return {QPalette::Active, QPalette::ButtonText};
    case 16: // COLOR_BTNSHADOW
        return {QPalette::Active, QPalette::Dark};
    case 20: // COLOR_BTNHIGHLIGHT
        return {QPalette::Active, QPalette::Light};
    case 21: // COLOR_3DDKSHADOW
    case 6:  // COLOR_WINDOWFRAME
        return {QPalette::Active, QPalette::Shadow};
    case 22: // COLOR_3DLIGHT
        return {QPalette::Active, QPalette::Midlight};
    case 17: // COLOR_GRAYTEXT
        // Grey text is read from the Disabled group, where the palette keeps the colour of text
        // that cannot be used.
        return {QPalette::Disabled, QPalette::WindowText};
    case 23: // COLOR_INFOTEXT
        return {QPalette::Active, QPalette::ToolTipText};
    case 24: // COLOR_INFOBK
        return {QPalette::Active, QPalette::ToolTipBase};
    case 26: // COLOR_HOTLIGHT
        return {QPalette::Active, QPalette::Link};
    case 29: // COLOR_MENUHILIGHT
        return {QPalette::Active, QPalette::Highlight};
    // Any index not listed here, negative or too large ones included, falls back to the Window
    // role, so no index fails.
    default: // COLOR_SCROLLBAR, borders and the rest
        return {QPalette::Active, QPalette::Window};
    }
}

} // namespace
#endif

std::uint32_t CorDoSistema(int indice)
{
#ifdef _WIN32
    return std::uint32_t(GetSysColor(indice));
#else
    const Papel p = PapelDoIndice(indice);
    const QColor cor = QApplication::palette().color(p.grupo, p.papel);
    // Red goes in the low byte and blue in the third; alpha is dropped. For example, red 0x12,
    // green 0x34 and blue 0x56 give 0x00563412.
    return std::uint32_t(cor.red()) | (std::uint32_t(cor.green()) << 8) | (std::uint32_t(cor.blue()) << 16);
#endif
}

} // namespace plataforma
