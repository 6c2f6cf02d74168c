#include "TrabalhoForaDaJanela.h"

#include <QEventLoop>
#include <QThread>
#include <exception>
#include <memory>

bool ExecutarForaDaJanela(const std::function<void()> &trabalho, unsigned pilha)
{
    QEventLoop laco;
    std::exception_ptr erro;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            trabalho();
        } catch (...) {
            erro = std::current_exception();
        }
    }));
    QObject::connect(thread.get(), &QThread::finished, &laco, &QEventLoop::quit, Qt::QueuedConnection);
    thread->setStackSize(pilha);
    thread->start();
    // A thread that failed to start is neither running nor finished, and would never end the loop.
    if (!thread->isRunning() && !thread->isFinished())
        return false;
    laco.exec();
    thread->wait();
    if (erro)
        std::rethrow_exception(erro);
    return true;
}

void ExecutarNaThreadDe(QObject *objeto, const std::function<void()> &acao)
{
    if (QThread::currentThread() == objeto->thread()) {
        acao();
        return;
    }
    QMetaObject::invokeMethod(objeto, acao, Qt::BlockingQueuedConnection);
}
