#include "TrabalhoForaDaJanela.h"

#include <QEventLoop>
#include <QThread>
#include <exception>
#include <memory>

void ExecutarForaDaJanela(const std::function<void()> &trabalho)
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
    thread->start();
    laco.exec();
    thread->wait();
    if (erro)
        std::rethrow_exception(erro);
}

void ExecutarNaThreadDe(QObject *objeto, const std::function<void()> &acao)
{
    if (QThread::currentThread() == objeto->thread()) {
        acao();
        return;
    }
    QMetaObject::invokeMethod(objeto, acao, Qt::BlockingQueuedConnection);
}
