/*
 * Turns a SituacaoDosCaixas read into the one line the operator sees. TextoSituacao chooses among
 * empty, active and disabled by the counts, then the helpers append terminals with another value,
 * the stored end moments and the PADRAO rows lacking one. Moments are written by FormatarMomento
 * with the caller's separators, and an end moment is judged past or future against the given
 * `agora`.
 */
#include "SituacaoDosCaixas.h"

#include "Textos.h"

#include <QStringList>

namespace {

QString ListaDeFins(const QList<QDateTime> &fins, const Separadores &separadores)
{
    QStringList textos;
    for (const QDateTime &fim : fins)
        textos << FormatarMomento(fim, separadores, true);
    return textos.join(QStringLiteral("; "));
}

// The PADRAO rows without an end moment beside those with one: NULLs count in no aggregate of the read.
QString SemFimEmParte(const SituacaoDosCaixas &situacao)
{
    const int semFim = situacao.registrosPadrao - situacao.registrosComFim;
    // Only a mix is worth telling, so nothing is added when no row lacks an end moment or when
    // none holds one; e.g. 5 rows with 3 holding an end moment gives " (2 de 5 registros da PADRAO
    // sem fim gravado)".
    if (semFim <= 0 || situacao.registrosComFim == 0)
        return QString();
    return QStringLiteral(" (%1 de %2 registros da PADRAO sem fim gravado)").arg(semFim).arg(situacao.registrosPadrao);
}

// Declared ahead so that SobreOFim, defined before it, can call it.
QString SobreOFimGravado(const SituacaoDosCaixas &situacao, const QDateTime &agora, const Separadores &separadores);

// What the stored end moment means for terminals in contingency.
QString SobreOFim(const SituacaoDosCaixas &situacao, const QDateTime &agora, const Separadores &separadores)
{
    if (situacao.fins.isEmpty())
        return QStringLiteral(", sem fim da contingência gravado") + SemFimEmParte(situacao);
    return SobreOFimGravado(situacao, agora, separadores) + SemFimEmParte(situacao);
}

QString SobreOFimGravado(const SituacaoDosCaixas &situacao, const QDateTime &agora, const Separadores &separadores)
{
    // More than one distinct end moment is listed whole, none of them judged against now.
    if (situacao.fins.size() > 1)
        return QStringLiteral(", com fins diferentes gravados: ") + ListaDeFins(situacao.fins, separadores);
    const QString fim = FormatarMomento(situacao.fins.first(), separadores, true);
    // A moment equal to `agora` counts as already past.
    if (situacao.fins.first() > agora)
        return QStringLiteral(", até ") + fim;
    return QStringLiteral(", mas o fim da contingência (") + fim + QStringLiteral(") já passou");
}

// Terminals the switch did not put at either of its values: neither in contingency nor issuing normally,
// as far as the database says.
QString ComOutroValor(const SituacaoDosCaixas &situacao)
{
    if (situacao.comOutroValor <= 0)
        return QString();
    return situacao.comOutroValor == 1
               ? QStringLiteral(" (1 caixa com outro valor que não 'Y' nem 'N')")
               : QStringLiteral(" (%1 caixas com outro valor que não 'Y' nem 'N')").arg(situacao.comOutroValor);
}

} // namespace

QString TextoSituacao(const SituacaoDosCaixas &situacao, const QDateTime &agora, const Separadores &separadores)
{
    if (situacao.caixas == 0)
        return QStringLiteral("Nenhum caixa cadastrado (a tabela msaut está vazia)");
    // A single terminal in contingency makes the line say ATIVA, even when the others hold 'N' or
    // another value.
    if (situacao.emContingencia > 0)
        return QStringLiteral("Contingência ATIVA em %1 de %2 caixas").arg(situacao.emContingencia).arg(situacao.caixas)
               + ComOutroValor(situacao) + SobreOFim(situacao, agora, separadores);
    QString texto;
    // With terminals at another value, the count shown is Normais(), those holding exactly 'N',
    // not all terminals.
    if (situacao.comOutroValor > 0)
        texto = QStringLiteral("Contingência DESATIVADA em %1 de %2 caixas").arg(situacao.Normais()).arg(situacao.caixas)
                + ComOutroValor(situacao);
    else
        texto = situacao.caixas == 1 ? QStringLiteral("Contingência DESATIVADA no único caixa")
                                     : QStringLiteral("Contingência DESATIVADA em todos os %1 caixas").arg(situacao.caixas);
    // End moments still stored while no terminal is in contingency are pointed out.
    if (!situacao.fins.isEmpty())
        texto += QStringLiteral(", mas ainda há fim da contingência gravado: ") + ListaDeFins(situacao.fins, separadores)
                 + SemFimEmParte(situacao);
    return texto;
}
