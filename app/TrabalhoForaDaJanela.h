#pragma once

#include <functional>

// Runs `trabalho` on a thread of its own while the calling (window) thread keeps handling its events,
// and returns when it is done. An exception that leaves `trabalho` is thrown again here.
void ExecutarForaDaJanela(const std::function<void()> &trabalho);

// Runs `acao` on the thread of `objeto` and waits for it; directly when already on that thread.
class QObject;
void ExecutarNaThreadDe(QObject *objeto, const std::function<void()> &acao);
