#pragma once

#include <functional>

// Runs `trabalho` on a thread of its own while the calling (window) thread keeps handling its events,
// and returns when it is done. An exception that leaves `trabalho` is thrown again here. False, with
// nothing run, when the thread could not start; `pilha` is its stack size in bytes (0: the system's).
bool ExecutarForaDaJanela(const std::function<void()> &trabalho, unsigned pilha = 0);

// Runs `acao` on the thread of `objeto` and waits for it; directly when already on that thread.
class QObject;
void ExecutarNaThreadDe(QObject *objeto, const std::function<void()> &acao);
