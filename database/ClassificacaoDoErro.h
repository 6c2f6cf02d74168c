#pragma once

#include "ApiFirebird.h"
#include "ErroFirebird.h"

#include <QString>
#include <chrono>

// From a failed call's status vector, and what the watchdog did to it, to the failure the layer throws:
// its kind and the text the operator reads before the client's own. No client and no server involved.

// What a failed call was.
enum class FalhaDaChamada {
    SemResposta,    // its deadline passed and the attachment was cut
    Ocupado,        // the server cancelled it when asked to, a little before the deadline: there, but busy
    LinhasOcupadas, // another transaction held the rows it wanted
    Outra,          // anything else: the server's refusal or the client's own failure, as the client tells it
};

// `codigo`: the status vector's first error code; `estourou`: the deadline passed; `interrompeu`: the server
// was asked to cancel the call.
FalhaDaChamada ClassificarFalha(fb::Status codigo, bool estourou, bool interrompeu);

// Whether nothing more can go through the attachment after such a failure: its deadline passed, or the
// network failed under it.
bool ConexaoPerdida(fb::Status codigo, bool estourou);

// The client's text, after what a refusal means when it needs saying (ExplicacaoDaRecusa); `usuario`: the
// login used. Read while the status vector's strings live.
QString ComExplicacaoDaRecusa(const fb::Status *status, const QString &usuario, const QString &textoDoCliente);

// The failure a call throws: `textoDoCliente` after what the kind needs said (`segundos`: the bound that
// passed), with the origin its kind or its code gives.
EFirebird ErroDaChamada(FalhaDaChamada falha, const fb::Status *status, const QString &textoDoCliente, int segundos,
                        const QString &usuario);

// Whether an attach that failed with `codigo` after waiting `esperou` is a server that did not answer: a
// refusal or a network error that came with the client's own connect timeout (`segundosParaConectar`,
// within a second), not at once.
bool LigacaoSemResposta(fb::Status codigo, std::chrono::milliseconds esperou, int segundosParaConectar);

// The failure an attach that ended with `codigo` and `texto` (read on its thread) throws.
EFirebird ErroDaLigacao(fb::Status codigo, const QString &texto, bool semResposta, int segundosParaConectar);

// The failure an attach that had not ended within `segundos` throws.
EFirebird ErroDaLigacaoSemFim(int segundos);
