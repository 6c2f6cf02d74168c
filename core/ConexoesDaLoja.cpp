/*
 * Turns a ConexoesDaLoja into operator-facing Portuguese text in three sizes: LinhasDasConexoes
 * gives every line for the full text, ParagrafoDasConexoes gives a CRLF-joined paragraph for the
 * result card capped at kNoCartao connections, and ContagemDasConexoes gives a single count line
 * for a many-shop run. Cabecalho and TextoDasNaoVistas choose their wording from `vistas` and
 * `depoisDaTroca`, so all three forms describe the same visibility case the same way.
 */
#include "ConexoesDaLoja.h"

#include "Textos.h"

#include <algorithm>

QString ConexaoDaLoja::NomeDoPrograma() const
{
    // A Windows client sends its path with backslashes, a Linux one with slashes; this side may be either.
    const qsizetype barra = std::max(programa.lastIndexOf(u'/'), programa.lastIndexOf(u'\\'));
    return programa.mid(barra + 1);
}

namespace {

QString Cabecalho(const ConexoesDaLoja &conexoes, bool depoisDaTroca)
{
    const bool doUsuario = conexoes.vistas == ConexoesDaLoja::Vistas::DoUsuario;
    if (depoisDaTroca)
        return doUsuario ? QStringLiteral("Conexões do mesmo usuário abertas antes da troca e ainda ativas")
                         : QStringLiteral("Conexões abertas antes da troca e ainda ativas");
    return doUsuario ? QStringLiteral("Conexões do mesmo usuário com o banco agora")
                     : QStringLiteral("Conexões com o banco agora");
}

// The database keeps no moment of a switch: the technician compares the moments with the one known.
const QString kSemMomentoDaTroca =
    QStringLiteral("O banco não guarda o momento da última troca: as conexões abertas antes dela seguem no modo "
                   "anterior até o programa ser reaberto.");

QString TextoDasOmitidas(int omitidas)
{
    return QStringLiteral("e mais %1").arg(omitidas);
}

// The card names a few, one a line: beyond that it would push the window off the screen.
constexpr int kNoCartao = 5;

} // namespace

QString TextoDaConexao(const ConexaoDaLoja &conexao, const Separadores &separadores)
{
    // Each missing part is named rather than left blank, so a line never starts with a stray
    // comma.
    QString texto = conexao.endereco.isEmpty() ? QStringLiteral("endereço não informado") : conexao.endereco;
    if (!conexao.maquina.isEmpty())
        texto += QStringLiteral(" (") + conexao.maquina + u')';
    const QString programa = conexao.NomeDoPrograma();
    texto += QStringLiteral(", ") + (programa.isEmpty() ? QStringLiteral("programa não informado") : programa);
    // To the second: a connection begun in the same minute as a switch may be on either side of it.
    return texto + QStringLiteral(", desde ") + FormatarMomento(conexao.desde, separadores, true) + separadores.hora
           + conexao.desde.toString(QStringLiteral("ss"));
}

QString TextoDasNaoVistas(const ConexoesDaLoja &conexoes, bool depoisDaTroca)
{
    // Todas has nothing unseen and DoUsuario has one fixed sentence; only Nenhuma falls through to
    // build a sentence that depends on `depoisDaTroca` and on the error code.
    switch (conexoes.vistas) {
    case ConexoesDaLoja::Vistas::Todas:
        return QString();
    case ConexoesDaLoja::Vistas::DoUsuario:
        return QStringLiteral("As conexões de outros usuários não puderam ser vistas: só o SYSDBA e o dono do banco "
                              "veem todas.");
    case ConexoesDaLoja::Vistas::Nenhuma:
        break;
    }
    QString texto = depoisDaTroca ? QStringLiteral("As conexões abertas antes da troca não puderam ser vistas")
                                  : QStringLiteral("As conexões com o banco não puderam ser vistas");
    texto += QStringLiteral(": o servidor não permitiu ler as tabelas de monitoramento");
    // A code of 0 means the server gave none, so the parenthesis is left out rather than printing
    // "código 0".
    if (conexoes.codigoDoErro != 0)
        texto += QStringLiteral(" (código %1 do Firebird)").arg(conexoes.codigoDoErro);
    return texto + u'.';
}

QStringList LinhasDasConexoes(const ConexoesDaLoja &conexoes, bool depoisDaTroca, const Separadores &separadores)
{
    QStringList linhas;
    const QString naoVistas = TextoDasNaoVistas(conexoes, depoisDaTroca);
    // Everything was visible and there were no connections, so there is nothing to tell: callers
    // get an empty list.
    if (conexoes.vistas == ConexoesDaLoja::Vistas::Todas && conexoes.total == 0)
        return linhas;
    // There is no header when nothing could be read or the count is zero; with DoUsuario and total
    // 0, only the unseen sentence and the moment note follow.
    if (conexoes.vistas != ConexoesDaLoja::Vistas::Nenhuma && conexoes.total > 0)
        linhas << Cabecalho(conexoes, depoisDaTroca) + QStringLiteral(": %1").arg(conexoes.total);
    for (const ConexaoDaLoja &conexao : conexoes.lista)
        linhas << QStringLiteral("  ") + TextoDaConexao(conexao, separadores);
    // Omitidas compares the server's total with the list it returned, so this reports what did not
    // fit in the reply, not a cap of this code.
    if (conexoes.Omitidas() > 0)
        linhas << QStringLiteral("  ") + TextoDasOmitidas(conexoes.Omitidas())
                      + QStringLiteral(" (a lista completa não coube na resposta do servidor).");
    if (!naoVistas.isEmpty())
        linhas << naoVistas;
    // The moment note belongs only to a state query, and only when some connection could actually
    // be seen.
    if (!depoisDaTroca && conexoes.vistas != ConexoesDaLoja::Vistas::Nenhuma)
        linhas << kSemMomentoDaTroca;
    return linhas;
}

QString ParagrafoDasConexoes(const ConexoesDaLoja &conexoes, bool depoisDaTroca, const Separadores &separadores)
{
    QStringList linhas;
    if (conexoes.vistas != ConexoesDaLoja::Vistas::Nenhuma && conexoes.total > 0) {
        linhas << Cabecalho(conexoes, depoisDaTroca) + QStringLiteral(" (%1):").arg(conexoes.total);
        // The card shows at most five, and its remainder counts against `total`, not the list:
        // with total 8 and a list of 6, five are shown and then "e mais 3.".
        for (const ConexaoDaLoja &conexao : conexoes.lista.mid(0, kNoCartao))
            linhas << TextoDaConexao(conexao, separadores);
        if (conexoes.total > kNoCartao)
            linhas << TextoDasOmitidas(conexoes.total - kNoCartao) + u'.';
    }
    const QString naoVistas = TextoDasNaoVistas(conexoes, depoisDaTroca);
    if (!naoVistas.isEmpty())
        linhas << naoVistas;
    // This returns an empty string when neither block added a line, which is how the card knows to
    // stay hidden.
    return linhas.join(kCrLf);
}

QString ContagemDasConexoes(const ConexoesDaLoja &conexoes, bool depoisDaTroca)
{
    const QString rotulo = depoisDaTroca ? QStringLiteral("Conexões abertas antes da troca")
                                         : QStringLiteral("Conexões com o banco");
    // Todas breaks out to the plain count below; the other two cases return their own qualified
    // text.
    switch (conexoes.vistas) {
    case ConexoesDaLoja::Vistas::Todas:
        break;
    case ConexoesDaLoja::Vistas::DoUsuario:
        return rotulo + QStringLiteral(": %1 do mesmo usuário (as de outros usuários não puderam ser vistas).")
                            .arg(conexoes.total);
    case ConexoesDaLoja::Vistas::Nenhuma:
        return rotulo + QStringLiteral(": não puderam ser vistas.");
    }
    return rotulo + QStringLiteral(": %1.").arg(conexoes.total);
}
