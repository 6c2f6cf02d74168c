#pragma once

#include <cstdint>

namespace plataforma {

// The operating system's colour of the given index (COLOR_WINDOW, COLOR_BTNFACE...), as 0x00BBGGRR.
// Windows answers with GetSysColor; elsewhere the nearest role of the application's palette stands in.
std::uint32_t CorDoSistema(int indice);

} // namespace plataforma
