/*
 * Presents a many-shop run. Loja is called for each shop's outcome, and Resumo is called once with
 * the whole list; Resumo prints the summary and returns the exit status from StatusDasLojas. The
 * text form writes shop lines and the summary to standard output. If that output was lost, it
 * repeats everything on standard error. The JSON form keeps standard output for one compact ASCII
 * object written at the end, and sends the shop lines to standard error. A shop's line is its
 * target, an upper-case label for its type, and a one-line detail.
 */
#include "ApresentacaoDasLojas.h"

#include "Apresentacao.h"
#include "ApresentacaoDasConexoes.h"
#include "LinhaDeComando.h"
#include "SituacaoDosCaixas.h"
#include "NomesDoDesfecho.h"
#include "Textos.h"
#include "TextosDoDesfecho.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <array>

namespace {

using Tipo = DesfechoDaLoja::Tipo;

// A text of several lines on one.
QString NumaLinha(QString texto)
{
    // The paragraph break is replaced first, so it becomes one space and not two. Example:
    // "A\r\n\r\nB\r\nC" becomes "A B C".
    texto.replace(kCrLf + kCrLf, QStringLiteral(" "));
    texto.replace(kCrLf, QStringLiteral(" "));
    texto.replace(u'\n', u' ');
    return texto.trimmed();
}

QString Rotulo(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Sucesso:
        return QStringLiteral("SUCESSO");
    case Tipo::Parcial:
        return QStringLiteral("PARCIAL");
    case Tipo::Incerto:
        return QStringLiteral("INCERTO");
    case Tipo::Erro:
        return QStringLiteral("ERRO");
    case Tipo::FimNaoFuturo:
        return QStringLiteral("FIM NÃO FUTURO");
    case Tipo::AvisoDeConfiguracao:
        return QStringLiteral("AVISO DE CONFIGURAÇÃO");
    case Tipo::Repeticao:
        return QStringLiteral("REPETIÇÃO");
    case Tipo::NaoIniciada:
        // NaoIniciada, and any type outside these cases, is labelled "NÃO INICIADA".
        break;
    }
    return QStringLiteral("NÃO INICIADA");
}

QString TextoDaRepeticao(const QString &primeiro)
{
    return QStringLiteral("o mesmo servidor e banco de dados de %1: não executada (vale o desfecho daquela).").arg(primeiro);
}

const QString kTextoNaoIniciada = QStringLiteral("a interrupção chegou antes do início desta loja: nada foi feito nela.");

const QString kSaidaPerdida = QStringLiteral("A saída padrão deixou de ser lida: o desfecho de cada loja segue aqui.");

// The detail that follows the label, with separators from the system locale. Outcomes of a state
// query never get kNadaAlterado, because a query alters nothing.
QString DetalheDoDesfecho(const Desfecho &desfecho)
{
    const Separadores separadores = Separadores::DoLocal(QLocale::system());
    const bool situacao = desfecho.operacao == Desfecho::Operacao::Situacao;
    switch (desfecho.tipo) {
    case Desfecho::Tipo::Sucesso:
        if (situacao)
            return NumaLinha(TextoSituacao(desfecho.situacao, desfecho.agora, separadores));
        // For a successful switch: the status text, ". ", then the result line.
        return TextoDoStatus(desfecho, separadores) + QStringLiteral(". ") + NumaLinha(LinhaDoResultado(desfecho));
    case Desfecho::Tipo::Parcial:
    case Desfecho::Tipo::Incerto:
        // Which half is in the database, why, and what to do; the title is the line's label.
        return NumaLinha(TextoIncompleto(desfecho).section(kCrLf + kCrLf, 1));
    case Desfecho::Tipo::Erro: {
        QString texto = NumaLinha(desfecho.mensagem);
        const QString dica = DicaNumaLinha(desfecho);
        if (!dica.isEmpty())
            texto += u' ' + dica;
        return situacao ? texto : texto + u' ' + kNadaAlterado;
    }
    case Desfecho::Tipo::AvisoDeConfiguracao:
    case Desfecho::Tipo::FimNaoFuturo:
        break;
    }
    // Configuration warnings, an end that is not in the future, and any other type: the message
    // alone, plus kNadaAlterado for a switch.
    const QString texto = NumaLinha(desfecho.mensagem);
    return situacao ? texto : texto + u' ' + kNadaAlterado;
}

// Order of precedence: a real outcome, with the connection count appended when there is one; then
// a repetition naming the first shop; otherwise the not-started text.
QString Detalhe(const DesfechoDaLoja &loja)
{
    if (loja.desfecho) {
        const QString conexoes = ContagemDasConexoesDaLoja(*loja.desfecho);
        return conexoes.isEmpty() ? DetalheDoDesfecho(*loja.desfecho) : DetalheDoDesfecho(*loja.desfecho) + u' ' + conexoes;
    }
    if (!loja.repete.isEmpty())
        return TextoDaRepeticao(loja.repete);
    return kTextoNaoIniciada;
}

std::array<int, kTiposDaLoja> Contagem(const QList<DesfechoDaLoja> &lojas)
{
    std::array<int, kTiposDaLoja> contagem {};
    // Indexes by the type's value, so every Tipo value must be below kTiposDaLoja.
    for (const DesfechoDaLoja &loja : lojas)
        ++contagem[static_cast<size_t>(loja.tipo)];
    return contagem;
}

class LojasTexto : public ApresentacaoDasLojas
{
public:
    explicit LojasTexto(SaidasDaLinha &saidas) : m_saidas(saidas) {}

    void Loja(const DesfechoDaLoja &loja) override { m_saidas.Saida(LinhaDaLoja(loja) + u'\n'); }

    int Resumo(const QList<DesfechoDaLoja> &lojas) override
    {
        const QString conexoes = ResumoDasConexoes(lojas);
        const QString resumo = TextoDoResumo(lojas) + (conexoes.isEmpty() ? QString() : u' ' + conexoes);
        m_saidas.Saida(resumo + u'\n');
        // Lines a reader that left never read, or that could not be written: all of them again where the
        // user still sees them.
        if (m_saidas.SaidaPerdida()) {
            QString texto = kSaidaPerdida + u'\n';
            for (const DesfechoDaLoja &loja : lojas)
                texto += LinhaDaLoja(loja) + u'\n';
            m_saidas.Erros(texto + resumo + u'\n');
        }
        // The same status whether or not the output was lost.
        return StatusDasLojas(lojas);
    }

private:
    SaidasDaLinha &m_saidas;
};

class LojasJson : public ApresentacaoDasLojas
{
public:
    LojasJson(SaidasDaLinha &saidas, Desfecho::Operacao operacao) : m_saidas(saidas), m_operacao(operacao) {}

    // Standard output is the object's alone.
    void Loja(const DesfechoDaLoja &loja) override { m_saidas.Erros(LinhaDaLoja(loja) + u'\n'); }

    int Resumo(const QList<DesfechoDaLoja> &lojas) override
    {
        QJsonArray elementos;
        for (const DesfechoDaLoja &loja : lojas)
            elementos.append(Elemento(loja));
        const std::array<int, kTiposDaLoja> contagem = Contagem(lojas);
        QJsonObject resumo;
        // The summary has one key per type, named by NomeDoDesfecho, and zero counts are kept.
        for (size_t i = 0; i < contagem.size(); ++i)
            resumo.insert(NomeDoDesfecho(static_cast<Tipo>(i)), contagem[i]);
        const int status = StatusDasLojas(lojas);
        const QJsonObject objeto {{QStringLiteral("operacao"), NomeDaOperacao(m_operacao)},
                                  {QStringLiteral("lojas"), elementos},
                                  {QStringLiteral("resumo"), resumo},
                                  {QStringLiteral("resumo_das_conexoes"), ResumoDasConexoesEmJson(lojas)},
                                  {QStringLiteral("status"), status}};
        // Compact output plus JsonEmAscii makes the whole object a single ASCII line.
        m_saidas.Saida(JsonEmAscii(QJsonDocument(objeto).toJson(QJsonDocument::Compact)) + u'\n');
        // Each shop's line is on standard error already; the summary joins them when the object was lost.
        if (m_saidas.SaidaPerdida())
            m_saidas.Erros(TextoDoResumo(lojas) + u'\n');
        return status;
    }

private:
    // Without an outcome, a shop gets only the run's operation, its type name and status, and any
    // repetition. "alvo" is inserted last, and QJsonObject::insert replaces a key of the same
    // name.
    QJsonObject Elemento(const DesfechoDaLoja &loja) const
    {
        QJsonObject elemento;
        if (loja.desfecho) {
            elemento = ObjetoDoDesfecho(*loja.desfecho);
        } else {
            elemento.insert(QStringLiteral("operacao"), NomeDaOperacao(m_operacao));
            elemento.insert(QStringLiteral("desfecho"), NomeDoDesfecho(loja.tipo));
            elemento.insert(QStringLiteral("status"), StatusDoTipo(loja.tipo));
            if (!loja.repete.isEmpty()) {
                elemento.insert(QStringLiteral("repete"), loja.repete);
                elemento.insert(QStringLiteral("mensagem"), TextoDaRepeticao(loja.repete));
            }
        }
        elemento.insert(QStringLiteral("alvo"), loja.alvo);
        return elemento;
    }

    SaidasDaLinha &m_saidas;
    Desfecho::Operacao m_operacao;
};

} // namespace

QString LinhaDaLoja(const DesfechoDaLoja &loja)
{
    return loja.alvo + QStringLiteral(": ") + Rotulo(loja.tipo) + QStringLiteral(" - ") + Detalhe(loja);
}

QString TextoDoResumo(const QList<DesfechoDaLoja> &lojas)
{
    const std::array<int, kTiposDaLoja> c = Contagem(lojas);
    // One shop gives "Resumo da única loja", three give "Resumo das 3 lojas".
    const QString quantas = lojas.size() == 1 ? QStringLiteral("Resumo da única loja")
                                              : QStringLiteral("Resumo das %1 lojas").arg(lojas.size());
    // Each %n takes the count at that index, so this wording has to follow the order of the Tipo
    // values.
    return quantas
           + QStringLiteral(": sucesso %1, parcial %2, incerto %3, erro %4, fim não futuro %5, aviso de configuração %6, "
                            "repetição %7, não iniciada %8.")
                 .arg(c[0])
                 .arg(c[1])
                 .arg(c[2])
                 .arg(c[3])
                 .arg(c[4])
                 .arg(c[5])
                 .arg(c[6])
                 .arg(c[7]);
}

// Text presentation bound to the given outputs, which must outlive it.
std::unique_ptr<ApresentacaoDasLojas> LojasEmTexto(SaidasDaLinha &saidas)
{
    return std::make_unique<LojasTexto>(saidas);
}

// `operacao` names every element that has no outcome of its own, as well as the top-level object.
std::unique_ptr<ApresentacaoDasLojas> LojasEmJson(SaidasDaLinha &saidas, Desfecho::Operacao operacao)
{
    return std::make_unique<LojasJson>(saidas, operacao);
}
