#pragma once

#include <functional>

// When the display's connection breaks (the X server ends, a remote session drops), Qt ends the program
// itself with exit(): no window closes and no destructor runs, so an operation on its way would be cut
// between its statements, and the client library's own shutdown at exit would wait forever for a call
// that was given up on. While an object of this class lives, that end first waits for the operation
// (`esperarOTrabalho` returns once none runs) and then ends the process at once, status 1. On Windows the
// end of the session waits the same way, for as long as Windows waits, and ends with status 0. One object
// per process, on the window's thread.
class FimSemDisplay
{
public:
    explicit FimSemDisplay(std::function<void()> esperarOTrabalho);
    ~FimSemDisplay();
    FimSemDisplay(const FimSemDisplay &) = delete;
    FimSemDisplay &operator=(const FimSemDisplay &) = delete;

private:
    struct Filtro;
    Filtro *m_filtro = nullptr;
};
