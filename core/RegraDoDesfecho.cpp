#include "RegraDoDesfecho.h"

#include "LeituraDasConexoes.h"
#include "Textos.h"

#include <QStringList>

namespace {

using Gravado = Desfecho::Gravado;
using Tipo = Desfecho::Tipo;
using Parada = FatosDaOperacao::Parada;

// A half never committed is not in the database; one read back is what the read found; one whose commit
// was answered is what its own transaction read before the commit, if it read it.
template<typename Comutado>
Gravado Meia(Gravado conhecido, const SituacaoDosCaixas *conferida, const std::optional<SituacaoDosCaixas> &propria,
             Comutado comutado)
{
    if (conhecido == Gravado::Nao)
        return Gravado::Nao;
    if (conferida)
        return comutado(*conferida) ? Gravado::Sim : Gravado::Nao;
    if (conhecido == Gravado::Incerto || !propria)
        return conhecido;
    return comutado(*propria) ? Gravado::Sim : Gravado::Nao;
}

// The outcome's kind and what each half of the switch is in the database now.
struct Decisao
{
    Tipo tipo;
    Gravado caixas;
    Gravado fim;
};

Decisao Decidir(const FatosDaOperacao &fatos)
{
    switch (fatos.parada) {
    case Parada::FimNaoFuturo:
        return {Tipo::FimNaoFuturo, Gravado::Nao, Gravado::Nao};
    case Parada::AvisoDeConfiguracao:
        return {Tipo::AvisoDeConfiguracao, Gravado::Nao, Gravado::Nao};
    case Parada::Nenhuma:
    case Parada::Falha:
        break;
    }
    if (SemCaixas(fatos))
        return {Tipo::AvisoDeConfiguracao, Gravado::Nao, Gravado::Nao};
    if (fatos.operacao == Desfecho::Operacao::Situacao)
        return {fatos.parada == Parada::Falha ? Tipo::Erro : Tipo::Sucesso, Gravado::Nao, Gravado::Nao};

    const bool desativar = fatos.operacao == Desfecho::Operacao::Desativacao;
    const SituacaoDosCaixas *conferida =
        fatos.conferencia == FatosDaOperacao::Conferencia::Lida ? &fatos.lida : nullptr;
    // The end moment's statement read the terminals after the terminals' statement did: the later read.
    const std::optional<SituacaoDosCaixas> &caixasLidos = fatos.lidoNoFim ? fatos.lidoNoFim : fatos.lidoNosCaixas;
    const Gravado caixas = Meia(fatos.caixas, conferida, caixasLidos,
                                [&](const SituacaoDosCaixas &s) { return s.CaixasComutados(desativar); });
    const Gravado fim = Meia(fatos.fim, conferida, fatos.lidoNoFim, [&](const SituacaoDosCaixas &s) {
        return s.FimComutado(desativar, fatos.fimGuardado);
    });

    if (caixas == Gravado::Sim && fim == Gravado::Sim)
        return {Tipo::Sucesso, caixas, fim};
    if (caixas == Gravado::Incerto || fim == Gravado::Incerto)
        return {Tipo::Incerto, caixas, fim};
    if (caixas == Gravado::Nao && fim == Gravado::Nao)
        return {Tipo::Erro, caixas, fim};
    return {Tipo::Parcial, caixas, fim};
}

// Rows a statement changed: what its answer said; none for a half known not written; unknown when the
// answer was lost.
std::optional<int> Contagem(Gravado conhecido, const std::optional<int> &respondida)
{
    if (!respondida && conhecido == Gravado::Nao)
        return 0;
    return respondida;
}

// What was read anew, and the line that says it: the state query's state, the read back's, or why the
// read back failed.
void Lido(const FatosDaOperacao &fatos, const Separadores &separadores, Desfecho &desfecho)
{
    switch (fatos.conferencia) {
    case FatosDaOperacao::Conferencia::NaoFeita:
        return;
    case FatosDaOperacao::Conferencia::Falhou:
        desfecho.conferencia = TextoConferenciaFalhou(
            fatos.conferenciaPresa ? TextoLinhasPresasPelaPropriaOperacao() : fatos.erroDaConferencia);
        return;
    case FatosDaOperacao::Conferencia::Lida:
        break;
    }
    desfecho.situacao = fatos.lida;
    if (fatos.operacao == Desfecho::Operacao::Situacao)
        return;
    desfecho.conferido = true;
    desfecho.conferencia = TextoConferido(fatos.lida, fatos.agora, separadores);
}

// Both statements committed, yet what the end moment's statement read is not what they wrote: the
// database's own rules changed the write. Why, and what to do.
void RegraDaLoja(const FatosDaOperacao &fatos, const Decisao &decisao, Desfecho &desfecho)
{
    const bool desativar = fatos.operacao == Desfecho::Operacao::Desativacao;
    const SituacaoDosCaixas &lido = *fatos.lidoNoFim;
    // An activation on a PADRAO without rows: nowhere to store the end moment, however often it is repeated.
    const bool padraoVazia = !desativar && lido.registrosPadrao == 0;
    QStringList motivos;
    if (decisao.caixas == Gravado::Nao)
        motivos << TextoCaixasMantidos(desativar, lido);
    if (decisao.fim == Gravado::Nao)
        motivos << (padraoVazia ? TextoPadraoVazia() : TextoFimNaoMantido(desativar));
    desfecho.mensagem = motivos.join(kCrLf);
    desfecho.orientacao = padraoVazia ? kOrientacaoPadraoVazia : kOrientacaoRegraDaLoja;
}

// Another operation changed the terminals while this one ran: its end moment's statement saw it, or the
// read back did.
bool OutraOperacao(const FatosDaOperacao &fatos)
{
    return fatos.outraOperacao
           || (fatos.conferencia == FatosDaOperacao::Conferencia::Lida && fatos.lidoNosCaixas
               && OutraOperacaoNoMeio(*fatos.lidoNosCaixas, fatos.lida,
                                      fatos.operacao == Desfecho::Operacao::Desativacao));
}

} // namespace

bool SemCaixas(const FatosDaOperacao &fatos)
{
    if (fatos.parada != Parada::Nenhuma)
        return false;
    if (fatos.operacao == Desfecho::Operacao::Situacao)
        return fatos.conferencia == FatosDaOperacao::Conferencia::Lida && fatos.lida.caixas == 0;
    return fatos.lidoNosCaixas && fatos.lidoNosCaixas->caixas == 0;
}

bool OutraOperacaoNoMeio(const SituacaoDosCaixas &antes, const SituacaoDosCaixas &depois, bool desativar)
{
    const auto noAlvo = [desativar](const SituacaoDosCaixas &s) {
        return desativar ? s.caixas - s.emContingencia : s.emContingencia;
    };
    return noAlvo(depois) < noAlvo(antes);
}

Desfecho DesfechoDosFatos(const FatosDaOperacao &fatos, const Separadores &separadores)
{
    const Decisao decisao = Decidir(fatos);
    Desfecho desfecho;
    desfecho.tipo = decisao.tipo;
    desfecho.operacao = fatos.operacao;
    desfecho.caixasGravados = decisao.caixas;
    desfecho.fimGravado = decisao.fim;
    desfecho.linhasMsaut = Contagem(fatos.caixas, fatos.linhasMsaut);
    desfecho.linhasPadrao = Contagem(fatos.fim, fatos.linhasPadrao);
    desfecho.fim = fatos.fimGuardado;
    desfecho.mensagem = fatos.mensagem;
    desfecho.cliente = fatos.cliente;
    desfecho.iniUsado = fatos.iniUsado;
    desfecho.servidor = fatos.servidor;
    desfecho.caminho = fatos.caminho;
    desfecho.conexoes = ConexoesDoDesfecho(fatos, decisao.caixas);
    Lido(fatos, separadores, desfecho);
    if (SemCaixas(fatos)) {
        desfecho.mensagem = TextoSemCaixas(fatos.iniUsado, fatos.servidor, fatos.caminho);
        return desfecho;
    }
    if (fatos.operacao == Desfecho::Operacao::Situacao || decisao.tipo == Tipo::Sucesso
        || fatos.parada == Parada::FimNaoFuturo || fatos.parada == Parada::AvisoDeConfiguracao)
        return desfecho;

    // What the latest read that took in both tables found, when it is not the read back's.
    if (fatos.conferencia != FatosDaOperacao::Conferencia::Lida && fatos.lidoNoFim && fatos.fim != Gravado::Nao) {
        desfecho.situacao = *fatos.lidoNoFim;
        desfecho.conferencia = TextoConferido(desfecho.situacao, fatos.agora, separadores);
    }
    if (OutraOperacao(fatos)) {
        desfecho.mensagem = TextoOutraOperacao(fatos.operacao == Desfecho::Operacao::Desativacao);
        desfecho.orientacao = kOrientacaoOutraOperacao;
    } else if (fatos.parada == Parada::Nenhuma && fatos.lidoNoFim) {
        RegraDaLoja(fatos, decisao, desfecho);
    }
    // Nothing of this operation is in the database: the error, and what the database was found to hold.
    if (decisao.tipo == Tipo::Erro && !desfecho.conferencia.isEmpty())
        desfecho.mensagem += kCrLf + kCrLf + desfecho.conferencia;
    return desfecho;
}
