/*
 * Turns the other connections that an outcome reports into the command line's text lines and JSON
 * fields, both for one target and summed over a many-shop run. Wording and keys depend on whether
 * the outcome follows a switch or a state query. Somar is the one place the run's counts are made,
 * so the text summary and the JSON summary always agree.
 */
#include "ApresentacaoDasConexoes.h"

#include "Apresentacao.h"
#include "FimDaContingencia.h"

#include <QJsonArray>
#include <QLocale>
#include <algorithm>

namespace {

// Every operation other than a state query counts as after a switch. This choice sets the wording
// and the JSON key of the connection list.
bool DepoisDaTroca(const Desfecho &desfecho)
{
    return desfecho.operacao != Desfecho::Operacao::Situacao;
}

QString NomeDasVistas(ConexoesDaLoja::Vistas vistas)
{
    switch (vistas) {
    case ConexoesDaLoja::Vistas::Todas:
        return QStringLiteral("todas");
    case ConexoesDaLoja::Vistas::DoUsuario:
        return QStringLiteral("do_usuario");
    // Nenhuma, and any value outside these cases, falls through to "nenhuma".
    case ConexoesDaLoja::Vistas::Nenhuma:
        break;
    }
    return QStringLiteral("nenhuma");
}

QJsonObject ConexaoEmJson(const ConexaoDaLoja &conexao)
{
    QJsonObject objeto {{QStringLiteral("id"), conexao.id},
                        {QStringLiteral("endereco"), conexao.endereco},
                        {QStringLiteral("programa"), conexao.programa},
                        {QStringLiteral("usuario"), conexao.usuario},
                        {QStringLiteral("desde"), MomentoEmJson(conexao.desde)}};
    // "maquina" is left out when it is empty, so readers must treat it as optional.
    if (!conexao.maquina.isEmpty())
        objeto.insert(QStringLiteral("maquina"), conexao.maquina);
    return objeto;
}

// What the shops of a run tell: how many connections, in how many shops, and in how many shops some
// could not be seen.
struct Somadas
{
    int conexoes = 0;
    int lojas = 0;
    int naoVistas = 0;
};

Somadas Somar(const QList<DesfechoDaLoja> &lojas)
{
    Somadas somadas;
    for (const DesfechoDaLoja &loja : lojas) {
        // A shop with no outcome (not started, or repeated) or with no connection data adds
        // nothing to any count.
        if (!loja.desfecho || !loja.desfecho->conexoes)
            continue;
        const ConexoesDaLoja &conexoes = *loja.desfecho->conexoes;
        somadas.conexoes += conexoes.total;
        if (conexoes.total > 0)
            ++somadas.lojas;
        // A shop counts as not fully seen even when its total is zero. Example: A has 2
        // connections, all seen; B has 0, seen only for the user; C has no outcome. That gives
        // conexoes 2, lojas 1, naoVistas 1.
        if (conexoes.vistas != ConexoesDaLoja::Vistas::Todas)
            ++somadas.naoVistas;
    }
    return somadas;
}

QString Lojas(int n)
{
    // Zero takes the plural: "0 lojas".
    return n == 1 ? QStringLiteral("1 loja") : QStringLiteral("%1 lojas").arg(n);
}

} // namespace

QStringList LinhasDasConexoesDoDesfecho(const Desfecho &desfecho)
{
    if (!desfecho.conexoes)
        return {};
    // Numbers and moments use the separators of the system locale.
    return LinhasDasConexoes(*desfecho.conexoes, DepoisDaTroca(desfecho), Separadores::DoLocal(QLocale::system()));
}

void AnotarConexoes(QJsonObject &objeto, const Desfecho &desfecho)
{
    if (!desfecho.conexoes)
        return;
    const ConexoesDaLoja &conexoes = *desfecho.conexoes;
    QJsonArray lista;
    for (const ConexaoDaLoja &conexao : conexoes.lista)
        lista.append(ConexaoEmJson(conexao));
    objeto.insert(DepoisDaTroca(desfecho) ? QStringLiteral("conexoes_anteriores") : QStringLiteral("conexoes"), lista);
    objeto.insert(QStringLiteral("conexoes_total"), conexoes.total);
    objeto.insert(QStringLiteral("conexoes_vistas"), NomeDasVistas(conexoes.vistas));
    // The sentence is added only when TextoDasNaoVistas returns text.
    const QString naoVistas = TextoDasNaoVistas(conexoes, DepoisDaTroca(desfecho));
    if (!naoVistas.isEmpty())
        objeto.insert(QStringLiteral("conexoes_nao_vistas"), naoVistas);
}

QString ContagemDasConexoesDaLoja(const Desfecho &desfecho)
{
    return desfecho.conexoes ? ContagemDasConexoes(*desfecho.conexoes, DepoisDaTroca(desfecho)) : QString();
}

QString ResumoDasConexoes(const QList<DesfechoDaLoja> &lojas)
{
    const Somadas somadas = Somar(lojas);
    // With nothing counted and every shop fully seen, no summary line is printed.
    if (somadas.conexoes == 0 && somadas.naoVistas == 0)
        return QString();
    // If any shop's outcome is a state query, the query wording is used instead of the
    // after-switch wording.
    const bool situacao = std::any_of(lojas.begin(), lojas.end(), [](const DesfechoDaLoja &loja) {
        return loja.desfecho && loja.desfecho->operacao == Desfecho::Operacao::Situacao;
    });
    QString texto = (situacao ? QStringLiteral("Conexões com os bancos: %1 em %2.")
                              : QStringLiteral("Conexões abertas antes da troca e ainda ativas: %1 em %2."))
                        .arg(somadas.conexoes)
                        .arg(Lojas(somadas.lojas));
    // With the example counts (2, 1, 1) this gives "Conexões abertas antes da troca e ainda
    // ativas: 2 em 1 loja. Em 1 loja, não puderam ser vistas todas."
    if (somadas.naoVistas > 0)
        texto += QStringLiteral(" Em %1, não puderam ser vistas todas.").arg(Lojas(somadas.naoVistas));
    return texto;
}

QJsonObject ResumoDasConexoesEmJson(const QList<DesfechoDaLoja> &lojas)
{
    // Unlike the text form, this always returns all three counts, zeros included.
    const Somadas somadas = Somar(lojas);
    return {{QStringLiteral("conexoes"), somadas.conexoes},
            {QStringLiteral("lojas"), somadas.lojas},
            {QStringLiteral("lojas_sem_ver_todas"), somadas.naoVistas}};
}
