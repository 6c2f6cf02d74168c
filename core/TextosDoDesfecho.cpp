/*
 * Turns a Desfecho into the operator's texts by switching on its tipo: a status line, a result
 * line with row counts, the result card's main text and the hint under an error. TextoDoCartao
 * builds on TextoDoResultado. That function hands partial and unconfirmed switches to
 * TextoIncompleto and errors to TextoErro, whose hint comes from DicaDoDesfecho. In each switch,
 * Tipo::Erro and any value outside the listed cases break out to the failure text.
 */
#include "TextosDoDesfecho.h"

#include "Textos.h"

QString TextoDoStatus(const Desfecho &desfecho, const Separadores &separadores)
{
    switch (desfecho.tipo) {
    case Desfecho::Tipo::Sucesso:
        // A successful state query changed nothing, so it gets an empty status line.
        if (desfecho.operacao == Desfecho::Operacao::Situacao)
            return QString();
        // A deactivation's fixed status. An activation's status instead carries the end moment it
        // wrote.
        return desfecho.Desativacao() ? kStatusDesativado : TextoStatusAtivado(desfecho.fim, separadores);
    case Desfecho::Tipo::Parcial:
        return kStatusIncompleta;
    case Desfecho::Tipo::Incerto:
        return kStatusNaoConfirmado;
    case Desfecho::Tipo::AvisoDeConfiguracao:
    case Desfecho::Tipo::FimNaoFuturo:
        return kStatusAtencao;
    case Desfecho::Tipo::Erro:
        break;
    }
    return kStatusFalha;
}

QString LinhaDoResultado(const Desfecho &desfecho)
{
    // Without known counts (a success confirmed only by reading back), the read-back text stands
    // in. Both optionals are dereferenced only after ContagensConhecidas has passed.
    if (!desfecho.ContagensConhecidas())
        return desfecho.conferencia;
    return TextoContagem(*desfecho.linhasMsaut, *desfecho.linhasPadrao);
}

QString TextoDoResultado(const Desfecho &desfecho)
{
    switch (desfecho.tipo) {
    case Desfecho::Tipo::Sucesso:
        return TextoSucesso(desfecho.Desativacao());
    case Desfecho::Tipo::Parcial:
    case Desfecho::Tipo::Incerto:
        return TextoIncompleto(desfecho);
    case Desfecho::Tipo::AvisoDeConfiguracao:
    case Desfecho::Tipo::FimNaoFuturo:
        return desfecho.mensagem;
    case Desfecho::Tipo::Erro:
        break;
    }
    return TextoErro(desfecho.Desativacao(), desfecho.mensagem, DicaDoDesfecho(desfecho));
}

QString TextoDoCartao(const Desfecho &desfecho, const Separadores &separadores)
{
    const QString texto = TextoDoResultado(desfecho);
    // With no connection facts the card is the main text alone. An empty paragraph also adds no
    // trailing blank lines.
    if (!desfecho.conexoes)
        return texto;
    // The second argument is true for an activation or deactivation and false for a state query.
    const QString conexoes = ParagrafoDasConexoes(*desfecho.conexoes,
                                                  desfecho.operacao != Desfecho::Operacao::Situacao, separadores);
    return conexoes.isEmpty() ? texto : texto + kCrLf + kCrLf + conexoes;
}

QString DicaDoDesfecho(const Desfecho &desfecho)
{
    // The outcome's own advice, when set, replaces the hint derived from the client library's
    // state.
    return desfecho.orientacao.isEmpty() ? DicaDoErro(desfecho.cliente) : desfecho.orientacao;
}

QString DicaNumaLinha(const Desfecho &desfecho)
{
    // Carregado with no advice would yield only the general hint, which a one-line summary omits.
    if (desfecho.cliente == EstadoDoCliente::Carregado && desfecho.orientacao.isEmpty())
        return QString();
    return DicaDoDesfecho(desfecho);
}

namespace {

QString SobreOsCaixas(bool desativar, Desfecho::Gravado gravado, const SituacaoDosCaixas &lido)
{
    // Some terminals in contingency and some not, as the database was read.
    if (gravado == Desfecho::Gravado::Nao && lido.emContingencia > 0 && lido.emContingencia < lido.caixas)
        return QStringLiteral("Só %1 de %2 caixas ESTÃO em contingência").arg(lido.emContingencia).arg(lido.caixas);
    switch (gravado) {
    case Desfecho::Gravado::Sim:
        return desativar ? QStringLiteral("Os caixas JÁ VOLTARAM a emitir normalmente")
                         : QStringLiteral("Os caixas JÁ ESTÃO em contingência");
    case Desfecho::Gravado::Nao:
        return desativar ? QStringLiteral("Os caixas NÃO voltaram a emitir normalmente")
                         : QStringLiteral("Os caixas NÃO foram colocados em contingência");
    case Desfecho::Gravado::Incerto:
        break;
    }
    // Gravado::Incerto, and any unlisted value, reports that the terminals' state could not be
    // confirmed.
    return desativar ? QStringLiteral("Não foi possível confirmar se os caixas voltaram a emitir normalmente")
                     : QStringLiteral("Não foi possível confirmar se os caixas passaram para contingência");
}

QString SobreOFim(bool desativar, Desfecho::Gravado gravado)
{
    // A deactivation clears the end moment, hence "apagado"; an activation writes it, hence
    // "gravado".
    const QString verbo = desativar ? QStringLiteral("apagado") : QStringLiteral("gravado");
    switch (gravado) {
    case Desfecho::Gravado::Sim:
        return QStringLiteral("o fim da contingência FOI ") + verbo;
    case Desfecho::Gravado::Nao:
        return QStringLiteral("o fim da contingência NÃO foi ") + verbo;
    case Desfecho::Gravado::Incerto:
        break;
    }
    return QStringLiteral("não foi possível confirmar se o fim da contingência foi ") + verbo;
}

} // namespace

QString TextoIncompleto(const Desfecho &desfecho)
{
    const bool desativar = desfecho.Desativacao();
    const QString operacao = desativar ? QStringLiteral("DESATIVAÇÃO") : QStringLiteral("ATIVAÇÃO");
    // Parcial gets "INCOMPLETA!". Incerto, the only other tipo TextoDoResultado sends here, gets
    // "NÃO CONFIRMADO!".
    const QString titulo = desfecho.tipo == Desfecho::Tipo::Parcial
                               ? QString(operacao + QStringLiteral(" INCOMPLETA!"))
                               : QString(QStringLiteral("RESULTADO DA ") + operacao + QStringLiteral(" NÃO CONFIRMADO!"));
    // One sentence covers both halves, terminals first and the end moment second, joined by "; ".
    // The database's message follows as its own paragraph.
    QString texto = titulo + kCrLf + kCrLf + SobreOsCaixas(desativar, desfecho.caixasNoBanco, desfecho.situacao) + QStringLiteral("; ")
                    + SobreOFim(desativar, desfecho.fimNoBanco) + QStringLiteral(".") + kCrLf + kCrLf
                    + desfecho.mensagem;
    if (!desfecho.conferencia.isEmpty())
        texto += kCrLf + kCrLf + desfecho.conferencia;
    const QString repetir = desativar ? QStringLiteral("desativação") : QStringLiteral("ativação");
    texto += kCrLf + kCrLf;
    // Advice is chosen in priority order: the outcome's orientacao, then a database refusal, then
    // the plain advice to repeat.
    if (!desfecho.orientacao.isEmpty())
        texto += desfecho.orientacao;
    // Refused for a reason of the database's own, the same refusal would come again.
    else if (desfecho.cliente == EstadoDoCliente::Recusado)
        texto += QStringLiteral("Repetir agora não adianta: corrija antes o motivo acima; depois, repita a ") + repetir
                 + QStringLiteral(" (os dois comandos podem ser repetidos sem risco).");
    else
        texto += QStringLiteral("Repita a ") + repetir + QStringLiteral(": os dois comandos podem ser repetidos sem risco.");
    // Only an unconfirmed result adds the command that shows the current state.
    if (desfecho.tipo == Desfecho::Tipo::Incerto)
        texto += QStringLiteral(" Para ver a situação: RedevUzerurovodivZozuroRAV --situacao");
    return texto;
}
