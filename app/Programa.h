#pragma once

#include <functional>

class TfrmPrincipal;

// The program as a window: the application object, the main window and the message loop, until the
// window closes. SIGTERM and SIGINT close the window as its close box would. `aoMostrar`, when given,
// runs once the loop has started (a test's way to act on the running program).
int ExecutarJanela(int argc, char **argv, const std::function<void(TfrmPrincipal &)> &aoMostrar = {});
