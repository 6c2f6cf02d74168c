#pragma once

#include "ApiFirebird.h"

#include <QString>
#include <chrono>
#include <functional>

// How an attach given a deadline ended.
struct FimDaLigacao
{
    bool terminou = false; // false: the deadline came first, and the attach goes on alone
    fb::Handle banco {};   // the attachment, when it succeeded
    bool falhou = false;
    fb::Status codigo = 0; // the first error code of a failure
    QString texto;         // a failure's text, read on the attaching thread
};

// Runs `ligar` (an attach that fills its status vector and returns the handle it got) on a thread of its
// own, so that the caller can stop waiting for it after `prazo`: an attach has no handle yet that a
// cancel could name. A failure is read by `lerFalha` on that thread, while its status vector's strings
// live. An attach given up on is left to end on its thread, which hands whatever handle it gets then to
// `largar`. The functions hold what they need (the client library among it) for as long as they live.
FimDaLigacao LigarComPrazo(std::function<fb::Handle(fb::Status *)> ligar,
                           std::function<QString(const fb::Status *)> lerFalha, std::function<void(fb::Handle)> largar,
                           std::chrono::milliseconds prazo);
