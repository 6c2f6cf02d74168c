#pragma once

namespace plataforma {

// The three system sounds the program plays; values are those of MessageBeep.
enum class Som : unsigned {
    Informacao = 0x40, // MB_ICONINFORMATION
    Aviso = 0x30,      // MB_ICONWARNING
    Erro = 0x10,       // MB_ICONERROR
};

// Plays the sound without waiting for it. Windows has one per type; elsewhere the application's beep.
void MessageBeep(Som som);

} // namespace plataforma
