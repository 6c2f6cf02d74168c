#include "Apresentacao.h"

#include "ApresentacaoDasConexoes.h"
#include "LinhaDeComando.h"
#include "NomesDoDesfecho.h"
#include "Textos.h"
#include "TextosDoDesfecho.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString NomeDoGravado(Desfecho::Gravado gravado)
{
    switch (gravado) {
    case Desfecho::Gravado::Sim:
        return QStringLiteral("sim");
    case Desfecho::Gravado::Nao:
        return QStringLiteral("nao");
    case Desfecho::Gravado::Incerto:
        break;
    }
    return QStringLiteral("incerto");
}

QJsonObject SituacaoEmJson(const SituacaoDosCaixas &situacao)
{
    QJsonArray fins;
    for (const QDateTime &fim : situacao.fins)
        fins.append(MomentoEmJson(fim));
    return {{QStringLiteral("caixas"), situacao.caixas},
            {QStringLiteral("em_contingencia"), situacao.emContingencia},
            {QStringLiteral("fins"), fins}};
}

void AnotarSituacao(QJsonObject &objeto, const Desfecho &desfecho)
{
    if (desfecho.tipo != Desfecho::Tipo::Sucesso)
        return;
    const QJsonObject situacao = SituacaoEmJson(desfecho.situacao);
    for (auto it = situacao.begin(); it != situacao.end(); ++it)
        objeto.insert(it.key(), it.value());
}

// What an activation or a deactivation committed: the rows each statement changed (a count whose
// commit's answer was lost is left out), each half's state when it is not plain success, and what
// was read back after a lost answer.
void AnotarGravacao(QJsonObject &objeto, const Desfecho &desfecho)
{
    const bool falhou = desfecho.tipo != Desfecho::Tipo::Sucesso;
    const bool algoGravado =
        desfecho.caixasGravados != Desfecho::Gravado::Nao || desfecho.fimGravado != Desfecho::Gravado::Nao;
    if (falhou && !algoGravado && !desfecho.conferido)
        return;
    if (desfecho.linhasMsaut)
        objeto.insert(QStringLiteral("caixas_alterados"), *desfecho.linhasMsaut);
    if (desfecho.linhasPadrao)
        objeto.insert(QStringLiteral("padroes_alterados"), *desfecho.linhasPadrao);
    if (falhou || desfecho.conferido) {
        objeto.insert(QStringLiteral("caixas_gravados"), NomeDoGravado(desfecho.caixasGravados));
        objeto.insert(QStringLiteral("fim_gravado"), NomeDoGravado(desfecho.fimGravado));
    }
    if (desfecho.conferido)
        objeto.insert(QStringLiteral("conferido"), SituacaoEmJson(desfecho.situacao));
    else if (!desfecho.conferencia.isEmpty())
        objeto.insert(QStringLiteral("conferencia"), desfecho.conferencia);
}

// Progress goes to standard error: standard output is the object's alone.
class EmJson : public Apresentacao
{
public:
    // `pedido` names what was asked (an operation, the help, the version) for an object without an
    // outcome; an outcome names its own operation.
    EmJson(SaidasDaLinha &saidas, const QString &pedido) : m_saidas(saidas), m_operacao(pedido) {}

    void Andamento(const QString &texto) override { m_saidas.Erros(EmLinhas(texto)); }

    int Mostrar(const Desfecho &desfecho) override
    {
        // The outcome's object names its operation, kind and status itself.
        m_objeto = ObjetoDoDesfecho(desfecho);
        return Escrever(StatusDoTipo(desfecho.tipo));
    }

    int ErroDeUso(const QString &erro) override
    {
        m_objeto.insert(QStringLiteral("mensagem"), erro);
        return Terminar(QStringLiteral("uso"), kSaidaUso);
    }

    int SemConfirmacao() override
    {
        m_objeto.insert(QStringLiteral("mensagem"), TextoSemConfirmacao());
        return Terminar(QStringLiteral("sem_confirmacao"), kSaidaUso);
    }

    int Texto(const QString &chave, const QString &texto) override
    {
        m_objeto.insert(chave, texto);
        return Terminar(QStringLiteral("sucesso"), kSaidaSucesso);
    }

private:
    int Terminar(const QString &desfecho, int status)
    {
        if (!m_operacao.isEmpty())
            m_objeto.insert(QStringLiteral("operacao"), m_operacao);
        m_objeto.insert(QStringLiteral("desfecho"), desfecho);
        m_objeto.insert(QStringLiteral("status"), status);
        return Escrever(status);
    }

    int Escrever(int status)
    {
        m_saidas.Saida(JsonEmAscii(QJsonDocument(m_objeto).toJson(QJsonDocument::Compact)) + u'\n');
        return status;
    }

    SaidasDaLinha &m_saidas;
    QString m_operacao;
    QJsonObject m_objeto;
};

// Qt writes a lone surrogate as its \uXXXX escape, which strict readers refuse. One that stands for a byte
// a name kept from the system (plataforma::TextoDoSistema) becomes the character that byte is in Latin-1,
// what such a name most likely was written in; any other becomes U+FFFD.
QByteArray SemSurrogatesSozinhos(const QByteArray &json)
{
    QByteArray limpo;
    limpo.reserve(json.size());
    for (int i = 0; i < int(json.size()); ++i) {
        limpo += json[i];
        if (json[i] != '\\' || i + 1 >= int(json.size()))
            continue;
        limpo += json[++i];
        if (json[i] != 'u' || i + 4 >= int(json.size()))
            continue;
        bool numero = false;
        const uint unidade = json.mid(i + 1, 4).toUInt(&numero, 16);
        if (!numero || unidade < 0xD800 || unidade > 0xDFFF)
            continue;
        const uint caractere = unidade >= 0xDC80 && unidade <= 0xDCFF ? unidade - 0xDC00 : 0xFFFD;
        limpo += QByteArray::number(caractere, 16).rightJustified(4, '0');
        i += 4;
    }
    return limpo;
}

} // namespace

QString JsonEmAscii(const QByteArray &json)
{
    const QString texto = QString::fromUtf8(SemSurrogatesSozinhos(json));
    QString ascii;
    ascii.reserve(texto.size());
    for (const QChar c : texto) {
        if (c.unicode() < 0x80)
            ascii += c;
        else
            ascii += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return ascii;
}

QJsonObject ObjetoDoDesfecho(const Desfecho &desfecho)
{
    QJsonObject objeto;
    objeto.insert(QStringLiteral("operacao"), NomeDaOperacao(desfecho.operacao));
    if (!desfecho.iniUsado.isEmpty()) {
        objeto.insert(QStringLiteral("configuracao"), desfecho.iniUsado);
        objeto.insert(QStringLiteral("servidor"), desfecho.servidor);
        objeto.insert(QStringLiteral("banco"), desfecho.caminho);
    }
    if (desfecho.operacao == Desfecho::Operacao::Ativacao)
        objeto.insert(QStringLiteral("fim"), MomentoEmJson(desfecho.fim));
    if (desfecho.operacao == Desfecho::Operacao::Situacao)
        AnotarSituacao(objeto, desfecho);
    else
        AnotarGravacao(objeto, desfecho);
    AnotarConexoes(objeto, desfecho);
    if (desfecho.tipo != Desfecho::Tipo::Sucesso)
        objeto.insert(QStringLiteral("mensagem"), desfecho.mensagem);
    // The hint the window and the text show under an error; an incomplete switch's text says what to do
    // itself.
    if (desfecho.tipo == Desfecho::Tipo::Erro)
        objeto.insert(QStringLiteral("dica"), DicaDoDesfecho(desfecho));
    objeto.insert(QStringLiteral("desfecho"), NomeDoDesfecho(desfecho.tipo));
    objeto.insert(QStringLiteral("status"), StatusDoTipo(desfecho.tipo));
    return objeto;
}

std::unique_ptr<Apresentacao> ApresentacaoEmJson(SaidasDaLinha &saidas, const QString &pedido)
{
    return std::make_unique<EmJson>(saidas, pedido);
}
