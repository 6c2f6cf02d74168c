#include "TrabalhoForaDaJanela.h"

#include "OperacaoDeContingencia.h"
#include "Exception.h"
#include "RelatorioDaOperacao.h"
#include "Textos.h"

#include <QThread>

// Called on the operation's thread: the signals reach the window's thread queued, in order, and the
// operation goes on at once.
class TrabalhoForaDaJanela::Relatorio : public RelatorioDaOperacao
{
public:
    explicit Relatorio(TrabalhoForaDaJanela &trabalho) : m_trabalho(trabalho) {}

    void Progresso(const QString &texto, int esperaMaxima) override { emit m_trabalho.Progresso(texto, esperaMaxima); }
    void Detalhe(const QString &texto) override { emit m_trabalho.Detalhe(texto); }

private:
    TrabalhoForaDaJanela &m_trabalho;
};

namespace {

// An operation that ended without the outcome it returns: it never started, or an error of a kind it
// does not turn into an outcome left it.
Desfecho SemDesfechoDaOperacao(Desfecho::Operacao qual, const QString &mensagem)
{
    Desfecho desfecho;
    desfecho.tipo = Desfecho::Tipo::Erro;
    desfecho.operacao = qual;
    desfecho.mensagem = mensagem;
    desfecho.cliente = EstadoDoCliente::SemRecursoDoSistema;
    return desfecho;
}

} // namespace

TrabalhoForaDaJanela::TrabalhoForaDaJanela(OperacaoDeContingencia &operacao, QObject *parent)
    : QObject(parent), m_operacao(operacao)
{
}

TrabalhoForaDaJanela::~TrabalhoForaDaJanela()
{
    if (m_thread)
        m_thread->wait();
}

void TrabalhoForaDaJanela::Iniciar(Desfecho::Operacao qual, const QDateTime &fim)
{
    if (m_emAndamento)
        return;
    m_emAndamento = true;
    m_desfecho = {};
    {
        const std::lock_guard<std::mutex> trava(m_trava);
        m_executando = true;
    }
    m_thread.reset(QThread::create([this, qual, fim] {
        Relatorio relatorio(*this);
        try {
            m_desfecho = m_operacao.Executar(qual, fim, relatorio);
        } catch (const Exception &erro) {
            m_desfecho = SemDesfechoDaOperacao(qual, TextoErroInesperado(erro.Message()));
        } catch (const std::exception &erro) {
            m_desfecho = SemDesfechoDaOperacao(qual, TextoErroInesperado(QString::fromLocal8Bit(erro.what())));
        } catch (...) {
            m_desfecho = SemDesfechoDaOperacao(qual, TextoErroInesperado(QString()));
        }
        Terminar();
    }));
    // Queued: it comes after every progress text and detail line the operation sent.
    connect(m_thread.get(), &QThread::finished, this, &TrabalhoForaDaJanela::AoTerminarAThread, Qt::QueuedConnection);
    m_thread->setStackSize(m_pilha);
    m_thread->start();
    // A thread that failed to start is neither running nor finished: its outcome comes the same way.
    if (!m_thread->isRunning() && !m_thread->isFinished()) {
        m_thread.reset();
        m_desfecho = SemDesfechoDaOperacao(qual, kErroSemThread);
        Terminar();
        QMetaObject::invokeMethod(this, &TrabalhoForaDaJanela::Entregar, Qt::QueuedConnection);
    }
}

void TrabalhoForaDaJanela::Terminar()
{
    {
        const std::lock_guard<std::mutex> trava(m_trava);
        m_executando = false;
    }
    m_terminou.notify_all();
}

void TrabalhoForaDaJanela::EsperarOFim()
{
    std::unique_lock<std::mutex> trava(m_trava);
    m_terminou.wait(trava, [this] { return !m_executando; });
}

void TrabalhoForaDaJanela::AoTerminarAThread()
{
    m_thread->wait(); // finished was sent just before the thread's end
    m_thread.reset();
    Entregar();
}

void TrabalhoForaDaJanela::Entregar()
{
    m_emAndamento = false;
    emit Terminou(m_desfecho);
}
