#include "ExecucaoDasLojas.h"

#include "Configuracao.h"
#include "IdentidadeDoBanco.h"
#include "OperacaoDeContingencia.h"
#include "TrabalhoDaOperacao.h"

#include <QEventLoop>
#include <mutex>
#include <optional>

// The databases the shops begun reached, as their servers name them, and which shop repeats which. Asked
// from the shops' threads.
class BancosDasLojas
{
public:
    // `loja` reached the database `chave` names: the earlier shop on it, if any (`loja` is then its
    // repetition); otherwise `loja` is now the one that runs on it. A database not named is nobody's.
    std::optional<int> Registrar(int loja, const QByteArray &chave)
    {
        if (chave.isEmpty())
            return std::nullopt;
        const std::lock_guard<std::mutex> trava(m_trava);
        const auto [primeira, nova] = m_primeiraDoBanco.emplace(chave, loja);
        if (nova)
            return std::nullopt;
        m_repete[loja] = primeira->second;
        return primeira->second;
    }

    // The shop `loja` repeats, if it was let go as a repetition.
    std::optional<int> Repete(int loja)
    {
        const std::lock_guard<std::mutex> trava(m_trava);
        const auto achada = m_repete.find(loja);
        if (achada == m_repete.end())
            return std::nullopt;
        return achada->second;
    }

private:
    std::mutex m_trava;
    std::map<QByteArray, int> m_primeiraDoBanco;
    std::map<int, int> m_repete;
};

namespace {

// Thrown from inside an operation, after its attach, to let go of a shop whose database another runs on.
// It derives from no standard error, so it leaves the operation with nothing written; the outcome the job
// then gives is set aside for the repetition.
struct MesmoBanco
{
};

} // namespace

struct TrabalhoDasLojas::Loja
{
    explicit Loja(const LocaisDeBusca &locais) : operacao(locais, AgoraDoSistema), trabalho(operacao) {}
    OperacaoDeContingencia operacao;
    TrabalhoDaOperacao trabalho;
};

TrabalhoDasLojas::TrabalhoDasLojas(QStringList alvos, QList<int> lojas, PedidoDasLojas pedido,
                                   std::function<bool()> interrompida, AcompanhamentoDasLojas &acompanhamento,
                                   QObject *parent)
    : QObject(parent)
    , m_alvos(std::move(alvos))
    , m_lojas(std::move(lojas))
    , m_pedido(std::move(pedido))
    , m_interrompida(std::move(interrompida))
    , m_acompanhamento(acompanhamento)
{
    // A lone shop has nothing to be the same as: it pays no round trip to ask.
    if (m_lojas.size() > 1)
        m_bancos = std::make_unique<BancosDasLojas>();
}

TrabalhoDasLojas::~TrabalhoDasLojas() = default;

void TrabalhoDasLojas::Iniciar()
{
    PreencherVagas();
    // Nothing to run: the end still comes after Iniciar returns, as every job's does.
    if (m_emCurso.empty())
        QMetaObject::invokeMethod(this, [this] { emit Terminou(m_lojas.mid(m_proxima)); }, Qt::QueuedConnection);
}

void TrabalhoDasLojas::PreencherVagas()
{
    const int vagas = std::max(1, m_pedido.paralelo);
    while (!m_parado && int(m_emCurso.size()) < vagas && m_proxima < m_lojas.size()) {
        if (m_interrompida()) {
            m_parado = true;
            break;
        }
        const int indice = m_lojas[m_proxima++];
        LocaisDeBusca locais {m_alvos[indice], m_pedido.pastaDoExecutavel, m_pedido.pastaPadrao};
        locais.soOArgumento = true;
        auto loja = std::make_unique<Loja>(locais);
        if (BancosDasLojas *const bancos = m_bancos.get()) {
            loja->operacao.AoConectar([bancos, indice](const IdentidadeDoBanco &identidade) {
                if (bancos->Registrar(indice, identidade.Chave()))
                    throw MesmoBanco {};
            });
        }
        // The shop's own line says what it did; its steps go unshown.
        connect(&loja->trabalho, &TrabalhoDaOperacao::Terminou, this,
                [this, indice](const Desfecho &desfecho) { AoTerminar(indice, desfecho); });
        TrabalhoDaOperacao &trabalho = loja->trabalho;
        m_emCurso.emplace(indice, std::move(loja));
        m_acompanhamento.Comecou(indice);
        trabalho.Iniciar(m_pedido.operacao, m_pedido.fim);
    }
}

void TrabalhoDasLojas::AoTerminar(int loja, const Desfecho &desfecho)
{
    Largar(loja);
    const std::optional<int> primeira = m_bancos ? m_bancos->Repete(loja) : std::nullopt;
    if (!primeira) {
        m_acompanhamento.Concluiu(loja, desfecho);
        Contar(loja);
    } else if (m_terminadas.count(*primeira) > 0) {
        m_acompanhamento.Repetiu(loja, *primeira);
    } else {
        // Told after the shop it repeats, never beside it.
        m_repeticoesAEsperar.emplace(*primeira, loja);
    }
    PreencherVagas();
    if (m_emCurso.empty())
        emit Terminou(m_lojas.mid(m_proxima));
}

void TrabalhoDasLojas::Contar(int loja)
{
    m_terminadas.insert(loja);
    const auto [de, ate] = m_repeticoesAEsperar.equal_range(loja);
    for (auto repeticao = de; repeticao != ate; ++repeticao)
        m_acompanhamento.Repetiu(repeticao->second, loja);
    m_repeticoesAEsperar.erase(de, ate);
}

void TrabalhoDasLojas::Largar(int loja)
{
    const auto achada = m_emCurso.find(loja);
    if (achada == m_emCurso.end())
        return;
    // Its thread has ended, but its signal is still being delivered: it goes at the next shop's end, or
    // with the run. The one before it has long finished its own.
    m_acabada = std::move(achada->second);
    m_emCurso.erase(achada);
}

QList<int> RodarLojas(const QStringList &alvos, const QList<int> &lojas, const PedidoDasLojas &pedido,
                      const std::function<bool()> &interrompida, AcompanhamentoDasLojas &acompanhamento)
{
    TrabalhoDasLojas trabalho(alvos, lojas, pedido, interrompida, acompanhamento);
    QEventLoop laco;
    QList<int> naoIniciadas;
    QObject::connect(&trabalho, &TrabalhoDasLojas::Terminou, &laco, [&](const QList<int> &restantes) {
        naoIniciadas = restantes;
        laco.quit();
    });
    trabalho.Iniciar();
    laco.exec();
    return naoIniciadas;
}
