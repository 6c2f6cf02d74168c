#pragma once

#include <functional>

class TfrmPrincipal;

// The program as a window: the application object, the main window and the message loop, until the
// window closes; then the process ends, with status 0. SIGTERM, SIGINT and SIGHUP close the window as its
// close box would (a running operation first goes to its end); so does a lost display, with status 1.
// `aoMostrar`, when given, runs once the loop has started (a test's way to act on the running program).
[[noreturn]] void ExecutarJanela(int argc, char **argv, const std::function<void(TfrmPrincipal &)> &aoMostrar = {});
