#include "TrabalhoForaDaJanela.h"

#include "OperacaoDeContingencia.h"
#include "RelatorioDaOperacao.h"

#include <QEventLoop>
#include <QThread>
#include <exception>
#include <memory>

// Called on the operation's thread. A progress text comes before a step that may wait (on a file or the
// network), so the call waits until it was handled; a detail line is queued without waiting: the boundary's
// thread handles it before the next progress text, which the operation then waits for.
class TrabalhoForaDaJanela::Relatorio : public RelatorioDaOperacao
{
public:
    explicit Relatorio(TrabalhoForaDaJanela &trabalho) : m_trabalho(trabalho) {}

    void Progresso(const QString &texto) override
    {
        QMetaObject::invokeMethod(&m_trabalho, [&] { emit m_trabalho.Progresso(texto); }, Qt::BlockingQueuedConnection);
    }
    void Detalhe(const QString &texto) override
    {
        TrabalhoForaDaJanela *trabalho = &m_trabalho;
        QMetaObject::invokeMethod(trabalho, [trabalho, texto] { emit trabalho->Detalhe(texto); }, Qt::QueuedConnection);
    }

private:
    TrabalhoForaDaJanela &m_trabalho;
};

TrabalhoForaDaJanela::TrabalhoForaDaJanela(OperacaoDeContingencia &operacao, QObject *parent)
    : QObject(parent), m_operacao(operacao)
{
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
    }));
    connect(thread.get(), &QThread::finished, &laco, &QEventLoop::quit, Qt::QueuedConnection);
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
