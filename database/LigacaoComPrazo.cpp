/*
 * Runs the attach on a thread of its own and waits on a condition variable for it until the
 * deadline. Both threads hold the shared Ligacao through a shared_ptr, and its mutex orders the
 * handoff. The attaching thread either fills `fim` and notifies, or finds the attach abandoned and
 * hands any handle to largar itself.
 */
#include "LigacaoComPrazo.h"

#include "ClienteFirebird.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// What the attaching thread and the one waiting for it share; whichever goes last frees it.
struct Ligacao
{
    std::mutex trava;
    std::condition_variable aviso;
    bool abandonada = false;
    FimDaLigacao fim;
};

} // namespace

FimDaLigacao LigarComPrazo(std::function<fb::Handle(fb::Status *)> ligar,
                           std::function<QString(const fb::Status *)> lerFalha, std::function<void(fb::Handle)> largar,
                           std::chrono::milliseconds prazo)
{
    auto ligacao = std::make_shared<Ligacao>();
    std::thread thread([ligacao, ligar = std::move(ligar), lerFalha = std::move(lerFalha),
                        largar = std::move(largar)] {
        // The status vector lives on the attaching thread, so lerFalha reads its strings here,
        // before the lambda returns.
        fb::Status status[fb::kTamanhoStatus] = {};
        const fb::Handle banco = ligar(status);
        std::lock_guard<std::mutex> trava(ligacao->trava);
        if (ligacao->abandonada) {
            if (banco != fb::Handle{})
                largar(banco);
            return;
        }
        FimDaLigacao &fim = ligacao->fim;
        fim.falhou = FalhouFb(status);
        if (fim.falhou) {
            fim.codigo = status[1];
            fim.texto = lerFalha(status);
        }
        fim.banco = banco;
        fim.terminou = true;
        ligacao->aviso.notify_all();
    });
    std::unique_lock<std::mutex> trava(ligacao->trava);
    // The predicate also catches a result set before the wait began; false means the deadline
    // passed with `terminou` still unset.
    if (!ligacao->aviso.wait_for(trava, prazo, [&] { return ligacao->fim.terminou; })) {
        ligacao->abandonada = true;
        trava.unlock();
        thread.detach();
        return {};
    }
    trava.unlock();
    // Ended: its thread is gone before what it used can be let go of here.
    thread.join();
    return ligacao->fim;
}
