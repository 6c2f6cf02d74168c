#include "RegraDoDesfecho.h"

#include "LeituraDasConexoes.h"
#include "Textos.h"

#include <QStringList>

namespace {

using Gravado = Desfecho::Gravado;
using Tipo = Desfecho::Tipo;
using Parada = FatosDaOperacao::Parada;

// How much of one half the database holds.
enum class Grau { Nada, Parte, Inteiro, Incerto };

Grau GrauDosCaixas(const SituacaoDosCaixas &s, bool desativar)
{
    if (s.CaixasComutados(desativar))
        return Grau::Inteiro;
    return s.NoAlvo(desativar) > 0 ? Grau::Parte : Grau::Nada;
}

Grau GrauDoFim(const SituacaoDosCaixas &s, bool desativar, const QDateTime &fim)
{
    if (s.FimComutado(desativar, fim))
        return Grau::Inteiro;
    if (desativar)
        return s.registrosComFim < s.registrosPadrao ? Grau::Parte : Grau::Nada;
    return s.fins.contains(fim) ? Grau::Parte : Grau::Nada;
}

// A half read back is what the read found; one never committed (or rolled back) and not read back is
// taken as not there; one whose commit was answered is what its own transaction read before the commit.
template<typename Medir>
Grau NoBanco(Gravado conhecido, const SituacaoDosCaixas *conferida, const std::optional<SituacaoDosCaixas> &propria,
             Medir medir)
{
    if (conferida)
        return medir(*conferida);
    if (conhecido == Gravado::Nao)
        return Grau::Nada;
    if (conhecido == Gravado::Incerto)
        return Grau::Incerto;
    return propria ? medir(*propria) : Grau::Inteiro;
}

Gravado ComoGravado(Grau grau)
{
    return grau == Grau::Inteiro ? Gravado::Sim : grau == Grau::Incerto ? Gravado::Incerto : Gravado::Nao;
}

// Written by this operation and committed: as its commit was answered; one in doubt, as the read back
// found it.
Gravado Escrito(Gravado conhecido, Grau noBanco)
{
    return conhecido == Gravado::Incerto ? ComoGravado(noBanco) : conhecido;
}

// The outcome's kind, each half as the database holds it, and each half as this operation wrote it.
struct Decisao
{
    Tipo tipo;
    Grau caixas;
    Grau fim;
    Gravado caixasEscritos;
    Gravado fimEscrito;
};

Decisao Decidir(const FatosDaOperacao &fatos)
{
    switch (fatos.parada) {
    case Parada::FimNaoFuturo:
        return {Tipo::FimNaoFuturo, Grau::Nada, Grau::Nada, Gravado::Nao, Gravado::Nao};
    case Parada::AvisoDeConfiguracao:
        return {Tipo::AvisoDeConfiguracao, Grau::Nada, Grau::Nada, Gravado::Nao, Gravado::Nao};
    case Parada::Nenhuma:
    case Parada::Falha:
    case Parada::Inesperada:
        break;
    }
    if (SemCaixas(fatos))
        return {Tipo::AvisoDeConfiguracao, Grau::Nada, Grau::Nada, Gravado::Nao, Gravado::Nao};
    if (fatos.operacao == Desfecho::Operacao::Situacao)
        return {fatos.parada == Parada::Nenhuma ? Tipo::Sucesso : Tipo::Erro, Grau::Nada, Grau::Nada, Gravado::Nao,
                Gravado::Nao};

    const bool desativar = fatos.operacao == Desfecho::Operacao::Desativacao;
    const SituacaoDosCaixas *conferida =
        fatos.conferencia == FatosDaOperacao::Conferencia::Lida ? &fatos.lida : nullptr;
    // The latest read of the terminals: the end moment's statement's after it wrote, or, when it was
    // rolled back, before it wrote (what its triggers did went with it).
    const std::optional<SituacaoDosCaixas> &caixasLidos =
        fatos.fim == Gravado::Nao && fatos.lidoAntesDoFim ? fatos.lidoAntesDoFim
        : fatos.lidoNoFim                                 ? fatos.lidoNoFim
                                                          : fatos.lidoNosCaixas;
    const Grau caixas = NoBanco(fatos.caixas, conferida, caixasLidos,
                                [&](const SituacaoDosCaixas &s) { return GrauDosCaixas(s, desativar); });
    const Grau fim = NoBanco(fatos.fim, conferida, fatos.lidoNoFim,
                             [&](const SituacaoDosCaixas &s) { return GrauDoFim(s, desativar, fatos.fimGuardado); });
    const Decisao decisao {Tipo::Parcial, caixas, fim, Escrito(fatos.caixas, caixas), Escrito(fatos.fim, fim)};

    const auto com = [&decisao](Tipo tipo) {
        Decisao d = decisao;
        d.tipo = tipo;
        return d;
    };
    if (caixas == Grau::Inteiro && fim == Grau::Inteiro)
        return com(Tipo::Sucesso);
    if (caixas == Grau::Incerto || fim == Grau::Incerto)
        return com(Tipo::Incerto);
    // Nothing of this operation committed: whatever else the database holds, it changed nothing.
    if (fatos.caixas == Gravado::Nao && fatos.fim == Gravado::Nao)
        return com(Tipo::Erro);
    if (caixas == Grau::Nada && fim == Grau::Nada)
        return com(Tipo::Erro);
    return com(Tipo::Parcial);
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

// The end moment's statement changed terminals itself (read before and after it wrote): a trigger of
// the shop's on PADRAO, since another operation's terminals wait for its commit.
bool FimMudouOsCaixas(const FatosDaOperacao &fatos, bool desativar)
{
    return fatos.lidoAntesDoFim && fatos.lidoNoFim
           && fatos.lidoNoFim->NoAlvo(desativar) < fatos.lidoAntesDoFim->NoAlvo(desativar);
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
    if (decisao.caixas != Grau::Inteiro)
        motivos << (FimMudouOsCaixas(fatos, desativar) ? TextoCaixasMudadosPeloFim(desativar, lido)
                                                       : TextoCaixasMantidos(desativar, lido));
    if (decisao.fim != Grau::Inteiro)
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
    return depois.NoAlvo(desativar) < antes.NoAlvo(desativar);
}

Desfecho DesfechoDosFatos(const FatosDaOperacao &fatos, const Separadores &separadores)
{
    const Decisao decisao = Decidir(fatos);
    Desfecho desfecho;
    desfecho.tipo = decisao.tipo;
    desfecho.operacao = fatos.operacao;
    desfecho.caixasGravados = decisao.caixasEscritos;
    desfecho.fimGravado = decisao.fimEscrito;
    desfecho.caixasNoBanco = ComoGravado(decisao.caixas);
    desfecho.fimNoBanco = ComoGravado(decisao.fim);
    desfecho.linhasMsaut = Contagem(fatos.caixas, fatos.linhasMsaut);
    desfecho.linhasPadrao = Contagem(fatos.fim, fatos.linhasPadrao);
    desfecho.fim = fatos.fimGuardado;
    desfecho.agora = fatos.agora;
    desfecho.mensagem = fatos.mensagem;
    desfecho.cliente = fatos.cliente;
    desfecho.iniUsado = fatos.iniUsado;
    desfecho.servidor = fatos.servidor;
    desfecho.caminho = fatos.caminho;
    // Any terminal switched in the database leaves the programs connected before it in the old mode.
    const bool algumCaixa = decisao.caixas == Grau::Inteiro || decisao.caixas == Grau::Parte;
    desfecho.conexoes = ConexoesDoDesfecho(fatos, algumCaixa ? Gravado::Sim : Gravado::Nao);
    Lido(fatos, separadores, desfecho);
    if (SemCaixas(fatos)) {
        desfecho.mensagem = TextoSemCaixas(fatos.iniUsado, fatos.servidor, fatos.caminho);
        return desfecho;
    }
    if (decisao.tipo == Tipo::Sucesso && fatos.operacao != Desfecho::Operacao::Situacao) {
        // A statement's failure after which the read back found the whole switch (another writer did the
        // same) is no part of a success.
        desfecho.mensagem.clear();
        return desfecho;
    }
    if (fatos.operacao == Desfecho::Operacao::Situacao || fatos.parada == Parada::FimNaoFuturo
        || fatos.parada == Parada::AvisoDeConfiguracao)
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
