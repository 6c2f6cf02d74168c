#include "VariasLojas.h"

#include "Apresentacao.h"
#include "ApresentacaoDasLojas.h"
#include "ArgumentosDaLinha.h"
#include "ChaveDoBanco.h"
#include "ClienteLocalizado.h"
#include "Configuracao.h"
#include "Exception.h"
#include "ExecucaoDasLojas.h"
#include "FimDaContingencia.h"
#include "LinhaDeComando.h"
#include "ListaDeLojas.h"
#include "ProgressoDasLojas.h"
#include "Textos.h"

#include <QHash>
#include <QLocale>

namespace {

// The server and database a target's settings name; empty when they cannot be read (the shop's own run
// then says why).
QString ChaveDoAlvo(const QString &alvo, const QString &pastaDoExecutavel, const QString &pastaPadrao)
{
    LocaisDeBusca locais {alvo, pastaDoExecutavel, pastaPadrao};
    locais.soOArgumento = true;
    Configuracao config;
    try {
        LerConfiguracao(locais, SenhaPadrao(), config);
    } catch (const Exception &) {
        return QString();
    }
    return ChaveDoBanco(config.servidor, config.caminho);
}

// What the shops' threads tell, shown on the calling thread: each shop's line as it ends, the progress
// line in between.
class AcompanhamentoDaLinha : public AcompanhamentoDasLojas
{
public:
    AcompanhamentoDaLinha(QList<DesfechoDaLoja> &lojas, ApresentacaoDasLojas &apresentacao, ProgressoDasLojas &progresso)
        : m_lojas(lojas), m_apresentacao(apresentacao), m_progresso(progresso)
    {
    }

    // A shop whose outcome is known before any runs (a repetition).
    void JaConhecida(int loja)
    {
        ++m_concluidas;
        Escrever(loja);
    }

    // Once its settings are read, which takes no time, all a shop under way does is wait on its server.
    void Comecou(int) override
    {
        ++m_aguardando;
        m_progresso.Mostrar(m_concluidas, int(m_lojas.size()), m_aguardando);
    }

    void Concluiu(int loja, const Desfecho &desfecho) override
    {
        --m_aguardando;
        m_lojas[loja] = DesfechoDaLoja::DaOperacao(m_lojas[loja].alvo, desfecho);
        ++m_concluidas;
        Escrever(loja);
    }

    void Repetiu(int loja, int primeira) override
    {
        --m_aguardando;
        m_lojas[loja] = DesfechoDaLoja::Repeticao(m_lojas[loja].alvo, m_lojas[primeira].alvo);
        ++m_concluidas;
        Escrever(loja);
    }

private:
    void Escrever(int loja)
    {
        m_progresso.Apagar();
        m_apresentacao.Loja(m_lojas[loja]);
        m_progresso.Mostrar(m_concluidas, int(m_lojas.size()), m_aguardando);
    }

    QList<DesfechoDaLoja> &m_lojas;
    ApresentacaoDasLojas &m_apresentacao;
    ProgressoDasLojas &m_progresso;
    int m_concluidas = 0;
    int m_aguardando = 0;
};

// Every target, those of the line first, then each list's, in order; false with `erro` when a list cannot
// be read or none is named.
bool ReunirAlvos(const ArgumentosDaLinha &pedido, QStringList &alvos, QString &erro)
{
    alvos = pedido.alvos;
    for (const QString &lista : pedido.listas) {
        if (!LerListaDeLojas(lista, alvos, erro))
            return false;
    }
    if (alvos.isEmpty())
        erro = QStringLiteral("Nenhuma pasta ou arquivo de configuração na lista de lojas.");
    return !alvos.isEmpty();
}

// A second target naming a database already named is never run: it would only contend with the first. It
// is told at once; the others, to be run, are returned in order.
QList<int> SepararRepeticoes(QList<DesfechoDaLoja> &lojas, const QString &pastaDoExecutavel, const QString &pastaPadrao,
                             AcompanhamentoDaLinha &acompanhamento)
{
    QHash<QString, int> primeiraDoBanco;
    QList<int> aRodar;
    for (int i = 0; i < lojas.size(); ++i) {
        const QString chave = ChaveDoAlvo(lojas[i].alvo, pastaDoExecutavel, pastaPadrao);
        const auto primeira = primeiraDoBanco.constFind(chave);
        if (chave.isEmpty() || primeira == primeiraDoBanco.constEnd()) {
            if (!chave.isEmpty())
                primeiraDoBanco.insert(chave, i);
            aRodar << i;
            continue;
        }
        lojas[i] = DesfechoDaLoja::Repeticao(lojas[i].alvo, lojas[*primeira].alvo);
        acompanhamento.JaConhecida(i);
    }
    return aRodar;
}

} // namespace

int RodarVariasLojas(const ArgumentosDaLinha &pedido, const QString &pastaDoExecutavel, const QString &pastaPadrao,
                     SaidasDaLinha &saidas, Apresentacao &apresentacao, std::unique_ptr<ClienteMantido> &cliente)
{
    QStringList alvos;
    QString erro;
    if (!ReunirAlvos(pedido, alvos, erro))
        return apresentacao.ErroDeUso(erro);
    const Desfecho::Operacao operacao = OperacaoDoModo(pedido.modo).value();
    // The same moment for every shop: refused once, before any begins, by the rule each operation applies.
    if (operacao == Desfecho::Operacao::Ativacao) {
        const QString motivo =
            MotivoDoFimRecusado(pedido.fim, QDateTime::currentDateTime(), Separadores::DoLocal(QLocale::system()));
        if (!motivo.isEmpty())
            return apresentacao.ErroDeUso(motivo);
    }
    saidas.ComecaODesfecho();

    // Loaded here, before any shop's thread: each connection then finds it loaded.
    cliente = std::make_unique<ClienteMantido>(pastaDoExecutavel);

    const std::unique_ptr<ApresentacaoDasLojas> lojasApresentadas =
        pedido.json ? LojasEmJson(saidas, operacao) : LojasEmTexto(saidas);
    ProgressoDasLojas progresso(saidas.ErrosNumTerminal() ? std::function<void(const QString &)>(
                                                                [&saidas](const QString &texto) { saidas.Erros(texto); })
                                                          : std::function<void(const QString &)>());
    QList<DesfechoDaLoja> lojas;
    for (const QString &alvo : alvos)
        lojas << DesfechoDaLoja {alvo, DesfechoDaLoja::Tipo::NaoIniciada, std::nullopt, QString()};
    AcompanhamentoDaLinha acompanhamento(lojas, *lojasApresentadas, progresso);

    const QList<int> aRodar = SepararRepeticoes(lojas, pastaDoExecutavel, pastaPadrao, acompanhamento);
    const PedidoDasLojas pedidoDasLojas {operacao, pedido.fim, pedido.paralelo, pastaDoExecutavel, pastaPadrao};
    const QList<int> naoIniciadas =
        RodarLojas(alvos, aRodar, pedidoDasLojas, [&saidas] { return saidas.Interrompida(); }, acompanhamento);
    progresso.Apagar();
    for (const int loja : naoIniciadas)
        lojasApresentadas->Loja(lojas[loja]);
    return lojasApresentadas->Resumo(lojas);
}
