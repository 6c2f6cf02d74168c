#include "ExecucaoDasLojas.h"

#include "Configuracao.h"
#include "IdentidadeDoBanco.h"
#include "OperacaoDeContingencia.h"
#include "RelatorioDaOperacao.h"

#include <QEventLoop>
#include <QObject>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Hands the shops out one at a time, in order, and none once the run is interrupted.
class Distribuidor
{
public:
    Distribuidor(const QList<int> &lojas, const std::function<bool()> &interrompida)
        : m_lojas(lojas), m_interrompida(interrompida)
    {
    }

    std::optional<int> Proxima()
    {
        const std::lock_guard<std::mutex> trava(m_trava);
        if (m_proxima >= m_lojas.size() || m_interrompida())
            return std::nullopt;
        return m_lojas[m_proxima++];
    }

    QList<int> NaoIniciadas()
    {
        const std::lock_guard<std::mutex> trava(m_trava);
        return m_lojas.mid(m_proxima);
    }

private:
    std::mutex m_trava;
    const QList<int> &m_lojas;
    const std::function<bool()> &m_interrompida;
    int m_proxima = 0;
};

// The databases the shops begun reached, as their servers name them, and which of those shops ended.
class BancosDasLojas
{
public:
    // `loja` reached the database `chave` names: the earlier shop on it, if any; otherwise `loja` is
    // now the one that runs on it. A database not named is nobody's.
    std::optional<int> Registrar(int loja, const QByteArray &chave)
    {
        if (chave.isEmpty())
            return std::nullopt;
        const std::lock_guard<std::mutex> trava(m_trava);
        const auto [primeira, nova] = m_primeiraDoBanco.emplace(chave, loja);
        if (nova)
            return std::nullopt;
        return primeira->second;
    }

    void Terminou(int loja)
    {
        {
            const std::lock_guard<std::mutex> trava(m_trava);
            m_terminadas.insert(loja);
        }
        m_aviso.notify_all();
    }

    // The shop that ran on the database ends within its own bounds: waiting for it is bounded too.
    void EsperarOFim(int loja)
    {
        std::unique_lock<std::mutex> trava(m_trava);
        m_aviso.wait(trava, [&] { return m_terminadas.count(loja) > 0; });
    }

private:
    std::mutex m_trava;
    std::condition_variable m_aviso;
    std::map<QByteArray, int> m_primeiraDoBanco;
    std::set<int> m_terminadas;
};

// Thrown from inside an operation, after its attach, to let go of a shop whose database another runs on.
struct MesmoBanco
{
    int primeira;
};

// Runs `funcao` on the receiver's thread, queued after whatever was posted before.
template<typename F>
void Postar(QObject *receptor, F funcao)
{
    QMetaObject::invokeMethod(receptor, std::move(funcao), Qt::QueuedConnection);
}

// An error of any other kind escaped the operation after its connection was closed: where it stopped is
// unknown, so nothing is claimed of what the database holds.
Desfecho Inesperado(Desfecho::Operacao operacao, const QString &motivo)
{
    Desfecho desfecho;
    desfecho.operacao = operacao;
    desfecho.mensagem = QStringLiteral("ERRO INESPERADO: ") + motivo;
    if (operacao == Desfecho::Operacao::Situacao)
        return desfecho;
    desfecho.tipo = Desfecho::Tipo::Incerto;
    desfecho.caixasGravados = Desfecho::Gravado::Incerto;
    desfecho.fimGravado = Desfecho::Gravado::Incerto;
    desfecho.caixasNoBanco = desfecho.fimNoBanco = Desfecho::Gravado::Incerto;
    return desfecho;
}

// One shop's operation; with `bancos`, after its attach it goes on only on a database no earlier shop
// reached, and throws MesmoBanco otherwise.
Desfecho UmaLoja(int loja, const QString &alvo, const PedidoDasLojas &pedido, RelatorioDaOperacao &relatorio,
                 BancosDasLojas *bancos)
{
    LocaisDeBusca locais {alvo, pedido.pastaDoExecutavel, pedido.pastaPadrao};
    locais.soOArgumento = true;
    try {
        OperacaoDeContingencia operacao(locais, AgoraDoSistema);
        if (bancos) {
            operacao.AoConectar([bancos, loja](const IdentidadeDoBanco &identidade) {
                if (const std::optional<int> primeira = bancos->Registrar(loja, identidade.Chave()))
                    throw MesmoBanco {*primeira};
            });
        }
        return operacao.Executar(pedido.operacao, pedido.fim, relatorio);
    } catch (const MesmoBanco &) {
        throw;
    } catch (const std::exception &erro) {
        return Inesperado(pedido.operacao, QString::fromLocal8Bit(erro.what()));
    } catch (...) {
        return Inesperado(pedido.operacao, QStringLiteral("?"));
    }
}

} // namespace

QList<int> RodarLojas(const QStringList &alvos, const QList<int> &lojas, const PedidoDasLojas &pedido,
                      const std::function<bool()> &interrompida, AcompanhamentoDasLojas &acompanhamento)
{
    Distribuidor distribuidor(lojas, interrompida);
    // A lone shop has nothing to be the same as: it pays no round trip to ask.
    BancosDasLojas bancos;
    BancosDasLojas *const conferirBancos = lojas.size() > 1 ? &bancos : nullptr;
    QObject receptor;
    QEventLoop laco;
    int terminados = 0;
    std::vector<std::thread> trabalhadores;
    const int quantos = std::max(1, std::min(pedido.paralelo, int(lojas.size())));

    const auto trabalhar = [&] {
        while (const std::optional<int> loja = distribuidor.Proxima()) {
            const int indice = *loja;
            Postar(&receptor, [&acompanhamento, indice] { acompanhamento.Comecou(indice); });
            // The shop's own line says what it did; its steps go unshown.
            RelatorioSilencioso relatorio;
            try {
                const Desfecho desfecho = UmaLoja(indice, alvos[indice], pedido, relatorio, conferirBancos);
                // Posted before a repetition waiting on it can post its own.
                Postar(&receptor, [&acompanhamento, indice, desfecho] { acompanhamento.Concluiu(indice, desfecho); });
                bancos.Terminou(indice);
            } catch (const MesmoBanco &mesmo) {
                // Its connection is closed; it is told after the shop it repeats, never beside it.
                bancos.EsperarOFim(mesmo.primeira);
                const int primeira = mesmo.primeira;
                Postar(&receptor, [&acompanhamento, indice, primeira] { acompanhamento.Repetiu(indice, primeira); });
            }
        }
        // The last thing each thread posts: once every one of them ran, nothing more comes.
        Postar(&receptor, [&] {
            if (++terminados == int(trabalhadores.size()))
                laco.quit();
        });
    };
    // Without a thread for every one, the shops wait for those made; without any, nothing begins.
    for (int i = 0; i < quantos; ++i) {
        try {
            trabalhadores.emplace_back(trabalhar);
        } catch (const std::system_error &) {
            if (trabalhadores.empty())
                throw;
            break;
        }
    }
    laco.exec();
    for (std::thread &trabalhador : trabalhadores)
        trabalhador.join();
    return distribuidor.NaoIniciadas();
}
