#include "TrabalhoDaOperacao.h"

#include "OperacaoDeContingencia.h"
#include "RegraDoDesfecho.h"
#include "RelatorioDaOperacao.h"
#include "Textos.h"

#include <QLocale>
#include <QThread>
#include <exception>

// Called on the operation's thread: the signals reach the job's thread queued, in order, and the
// operation goes on at once.
class TrabalhoDaOperacao::Relatorio : public RelatorioDaOperacao
{
public:
    explicit Relatorio(TrabalhoDaOperacao &trabalho) : m_trabalho(trabalho) {}

    void Progresso(const QString &texto, int esperaMaxima) override { emit m_trabalho.Progresso(texto, esperaMaxima); }
    void Detalhe(const QString &texto) override { emit m_trabalho.Detalhe(texto); }

private:
    TrabalhoDaOperacao &m_trabalho;
};

namespace {

// A stop the operation itself did not record. `enviado`: whether a commit may have been sent by then.
Desfecho ParadaInesperada(Desfecho::Operacao qual, const QString &mensagem, bool enviado)
{
    FatosDaOperacao fatos;
    fatos.operacao = qual;
    fatos.parada = FatosDaOperacao::Parada::Inesperada;
    fatos.mensagem = mensagem;
    fatos.cliente = EstadoDoCliente::SemRecursoDoSistema;
    if (enviado && qual != Desfecho::Operacao::Situacao)
        fatos.caixas = fatos.fim = Desfecho::Gravado::Incerto;
    fatos.agora = QDateTime::currentDateTime();
    return DesfechoDosFatos(fatos, Separadores::DoLocal(QLocale::system()));
}

} // namespace

Desfecho ExecutarAteODesfecho(OperacaoDeContingencia &operacao, Desfecho::Operacao qual, const QDateTime &fim,
                              RelatorioDaOperacao &relatorio)
{
    // The operation makes every standard error of its steps a fact of its own; what still escapes it
    // says nothing of how far it got.
    try {
        return operacao.Executar(qual, fim, relatorio);
    } catch (const std::exception &erro) {
        return ParadaInesperada(qual, TextoErroInesperado(QString::fromLocal8Bit(erro.what())), true);
    } catch (...) {
        return ParadaInesperada(qual, TextoErroInesperado(QString()), true);
    }
}

Desfecho DesfechoSemThread(Desfecho::Operacao qual)
{
    return ParadaInesperada(qual, kErroSemThread, false);
}

TrabalhoDaOperacao::TrabalhoDaOperacao(OperacaoDeContingencia &operacao, QObject *parent)
    : QObject(parent), m_operacao(operacao)
{
}

TrabalhoDaOperacao::~TrabalhoDaOperacao()
{
    if (m_thread)
        m_thread->wait();
}

void TrabalhoDaOperacao::Iniciar(Desfecho::Operacao qual, const QDateTime &fim)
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
        m_desfecho = ExecutarAteODesfecho(m_operacao, qual, fim, relatorio);
        Terminar();
    }));
    // Queued: it comes after every progress text and detail line the operation sent.
    connect(m_thread.get(), &QThread::finished, this, &TrabalhoDaOperacao::AoTerminarAThread, Qt::QueuedConnection);
    m_thread->setStackSize(m_pilha);
    m_thread->start();
    // A thread that failed to start is neither running nor finished: its outcome comes the same way.
    if (!m_thread->isRunning() && !m_thread->isFinished()) {
        m_thread.reset();
        m_desfecho = DesfechoSemThread(qual);
        Terminar();
        QMetaObject::invokeMethod(this, &TrabalhoDaOperacao::Entregar, Qt::QueuedConnection);
    }
}

void TrabalhoDaOperacao::Terminar()
{
    {
        const std::lock_guard<std::mutex> trava(m_trava);
        m_executando = false;
    }
    m_terminou.notify_all();
}

void TrabalhoDaOperacao::EsperarOFim()
{
    std::unique_lock<std::mutex> trava(m_trava);
    m_terminou.wait(trava, [this] { return !m_executando; });
}

void TrabalhoDaOperacao::AoTerminarAThread()
{
    m_thread->wait(); // finished was sent just before the thread's end
    m_thread.reset();
    Entregar();
}

void TrabalhoDaOperacao::Entregar()
{
    m_emAndamento = false;
    emit Terminou(m_desfecho);
}
