#include "TrabalhoForaDaJanela.h"

#include "OperacaoDeContingencia.h"
#include "RelatorioDaOperacao.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <exception>
#include <memory>

namespace {

// Work for the boundary's thread, posted ahead of what waits there (paints, timers): a step of the
// operation never waits behind a repaint of the rest of the window.
class Chamada : public QEvent
{
public:
    static QEvent::Type Tipo()
    {
        static const auto tipo = QEvent::Type(QEvent::registerEventType());
        return tipo;
    }
    Chamada(std::function<void()> acao, QSemaphore *feita) : QEvent(Tipo()), m_acao(std::move(acao)), m_feita(feita) {}

    void Executar()
    {
        const auto liberar = qScopeGuard([this] {
            if (m_feita)
                m_feita->release();
        });
        m_acao();
    }

private:
    std::function<void()> m_acao;
    QSemaphore *m_feita; // released once the work ran; null when nobody waits
};

void Postar(QObject *alvo, std::function<void()> acao, QSemaphore *feita = nullptr)
{
    QCoreApplication::postEvent(alvo, new Chamada(std::move(acao), feita), Qt::HighEventPriority);
}

} // namespace

// Called on the operation's thread. A progress text comes before a step that may wait (on a file or the
// network), so the call waits until it was handled; a detail line is posted without waiting: the
// boundary's thread handles it before the next progress text, which the operation then waits for.
class TrabalhoForaDaJanela::Relatorio : public RelatorioDaOperacao
{
public:
    explicit Relatorio(TrabalhoForaDaJanela &trabalho) : m_trabalho(trabalho) {}

    void Progresso(const QString &texto) override
    {
        QSemaphore feita;
        Postar(&m_trabalho, [this, texto] { emit m_trabalho.Progresso(texto); }, &feita);
        feita.acquire();
    }
    void Detalhe(const QString &texto) override
    {
        Postar(&m_trabalho, [this, texto] { emit m_trabalho.Detalhe(texto); });
    }

private:
    TrabalhoForaDaJanela &m_trabalho;
};

TrabalhoForaDaJanela::TrabalhoForaDaJanela(OperacaoDeContingencia &operacao, QObject *parent)
    : QObject(parent), m_operacao(operacao)
{
}

bool TrabalhoForaDaJanela::event(QEvent *evento)
{
    if (evento->type() != Chamada::Tipo())
        return QObject::event(evento);
    static_cast<Chamada *>(evento)->Executar();
    return true;
}

std::optional<Desfecho> TrabalhoForaDaJanela::Executar(bool desativar, const QDateTime &fim)
{
    Relatorio relatorio(*this);
    Desfecho desfecho;
    std::exception_ptr erro;
    QEventLoop laco;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            desfecho = m_operacao.Executar(desativar, fim, relatorio);
        } catch (...) {
            erro = std::current_exception();
        }
        // The outcome is shown as soon as it is there, ahead of any paint still waiting.
        Postar(this, [&laco] { laco.quit(); });
    }));
    thread->setStackSize(m_pilha);
    thread->start();
    // A thread that failed to start is neither running nor finished, and would never end the loop.
    if (!thread->isRunning() && !thread->isFinished())
        return std::nullopt;
    laco.exec();
    thread->wait();
    if (erro)
        std::rethrow_exception(erro);
    return desfecho;
}
