/*
 * Turns a failed call's or attach's code and the watchdog's flags into a FalhaDaChamada and the
 * EFirebird to throw, with the explanation placed before the client's text.
 */
#include "ClassificacaoDoErro.h"

#include "TextosDoBanco.h"

FalhaDaChamada ClassificarFalha(fb::Status codigo, bool estourou, bool interrompeu)
{
    // Checked first: a call cut at its deadline is SemResposta whatever code it came back with,
    // even a cancellation.
    if (estourou)
        return FalhaDaChamada::SemResposta;
    // A cancellation counts as busy only when the watchdog asked for it; one with no such request
    // falls to the code's origin.
    if (interrompeu && codigo == fb::kIscCancelled)
        return FalhaDaChamada::Ocupado;
    if (EFirebird::OrigemDoCodigo(codigo, OrigemDoErro::Recusa) == OrigemDoErro::Ocupado)
        return FalhaDaChamada::LinhasOcupadas;
    return FalhaDaChamada::Outra;
}

bool ConexaoPerdida(fb::Status codigo, bool estourou)
{
    return estourou || EFirebird::OrigemDoCodigo(codigo, OrigemDoErro::Recusa) == OrigemDoErro::SemResposta;
}

QString ComExplicacaoDaRecusa(const fb::Status *status, const QString &usuario, const QString &textoDoCliente)
{
    const QString explicacao = ExplicacaoDaRecusa(status, usuario);
    return explicacao.isEmpty() ? textoDoCliente : ComExplicacao(explicacao, textoDoCliente);
}

EFirebird ErroDaChamada(FalhaDaChamada falha, const fb::Status *status, const QString &textoDoCliente, int segundos,
                        const QString &usuario)
{
    // status[1] is the code that follows the vector's leading kArgGds entry.
    const fb::Status codigo = status[1];
    switch (falha) {
    case FalhaDaChamada::SemResposta:
        return EFirebird(ComExplicacao(TextoServidorSemResposta(segundos), textoDoCliente), codigo,
                         OrigemDoErro::SemResposta);
    case FalhaDaChamada::Ocupado:
        return EFirebird(ComExplicacao(TextoServidorOcupado(segundos), textoDoCliente), codigo, OrigemDoErro::Ocupado);
    case FalhaDaChamada::LinhasOcupadas:
        // No origin is passed here, unlike the two kinds above.
        return EFirebird(ComExplicacao(TextoLinhasOcupadas(), textoDoCliente), codigo);
    case FalhaDaChamada::Outra:
        break;
    }
    return EFirebird(ComExplicacaoDaRecusa(status, usuario, textoDoCliente), codigo);
}

bool LigacaoSemResposta(fb::Status codigo, std::chrono::milliseconds esperou, int segundosParaConectar)
{
    // With segundosParaConectar 15, a refusal after 14.2 s passes the 14 s bound and counts as no
    // answer; one after 0.3 s does not.
    return (codigo == fb::kIscConnectReject || codigo == fb::kIscNetworkError)
           && esperou >= std::chrono::seconds(segundosParaConectar - 1);
}

EFirebird ErroDaLigacao(fb::Status codigo, const QString &texto, bool semResposta, int segundosParaConectar)
{
    if (semResposta)
        return EFirebird(ComExplicacao(TextoServidorSemResposta(segundosParaConectar), texto), codigo,
                         OrigemDoErro::SemResposta);
    return EFirebird(texto, codigo, EFirebird::OrigemDoCodigo(codigo, OrigemDoErro::ConexaoRecusada));
}

EFirebird ErroDaLigacaoSemFim(int segundos)
{
    // There is no status to read, so the code is set to kIscNetworkError.
    return EFirebird(ComExplicacao(TextoServidorSemResposta(segundos), TextoConexaoNaoConcluida()),
                     fb::kIscNetworkError, OrigemDoErro::SemResposta);
}
