#include "ExecucaoDasLojas.h"

#include "Configuracao.h"
#include "OperacaoDeContingencia.h"
#include "RelatorioDaOperacao.h"

#include <QEventLoop>
#include <QObject>
#include <exception>
#include <mutex>
#include <optional>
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

Desfecho UmaLoja(const QString &alvo, const PedidoDasLojas &pedido, RelatorioDaOperacao &relatorio)
{
    LocaisDeBusca locais {alvo, pedido.pastaDoExecutavel, pedido.pastaPadrao};
    locais.soOArgumento = true;
    try {
        OperacaoDeContingencia operacao(locais, AgoraDoSistema);
        return operacao.Executar(pedido.operacao, pedido.fim, relatorio);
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
            const Desfecho desfecho = UmaLoja(alvos[indice], pedido, relatorio);
            Postar(&receptor, [&acompanhamento, indice, desfecho] { acompanhamento.Concluiu(indice, desfecho); });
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
