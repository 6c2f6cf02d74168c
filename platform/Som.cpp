/*
 * Windows passes the value to MessageBeep; elsewhere every value gives QApplication's single beep.
 */
#include "Som.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <QApplication>
#endif

namespace plataforma {

void MessageBeep(Som som)
{
#ifdef _WIN32
    ::MessageBeep(static_cast<UINT>(som));
#else
    Q_UNUSED(som);
    QApplication::beep();
#endif
}

} // namespace plataforma
