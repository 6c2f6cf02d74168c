// The anchor for one activation as the operator sees it: the least a Qt Widgets window does for the same
// work. A 520x512 window with one label; each time, the floor's work (TrabalhoDoPiso.h) runs on a thread of
// its own while the window shrinks by 120 px, and the outcome comes back queued, goes into the label and the
// window grows back, as the program's window hides and shows its result card. Each time is printed in
// microseconds, click to outcome painted, with the processor time the window's thread spent on it (Linux;
// else -1), as zozuro_medir_janela ativacao prints them.
//   ISC_USER=... ISC_PASSWORD=... zozuro_janela_com_piso <servidor:banco> <vezes>
#include "Medicao.h"
#include "TrabalhoDoPiso.h"

#include <QApplication>
#include <QLabel>
#include <QThread>
#include <algorithm>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const char *usuario = std::getenv("ISC_USER");
    const char *senha = std::getenv("ISC_PASSWORD");
    if (argc < 3 || !usuario || !senha) {
        QTextStream(stderr) << "uso: ISC_USER=... ISC_PASSWORD=... zozuro_janela_com_piso <servidor:banco> <vezes>"
                            << Qt::endl;
        return 2;
    }
    const QByteArray banco = QByteArray(argv[1]);
    const int vezes = std::max(1, QByteArray(argv[2]).toInt());
    const piso::Ativacao ativacao(usuario, senha);

    QWidget janela;
    janela.setFixedSize(520, 512);
    QLabel rotulo(QStringLiteral("Pronto."), &janela);
    rotulo.setGeometry(24, 24, 472, 40);
    janela.show();
    QCoreApplication::processEvents();
    medicao::AoPintar rotuloPintado(&rotulo);
    QTextStream saida(stdout);
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer relogio;
        medicao::ZerarContagem();
        const qint64 processadorAntes = medicao::ProcessadorDaThreadEmUs();
        relogio.start();
        bool deuCerto = false;
        bool terminou = false;
        std::unique_ptr<QThread> thread(QThread::create([&] { deuCerto = ativacao.Ativar(banco.constData()); }));
        QObject::connect(thread.get(), &QThread::finished, &janela, [&] {
            rotulo.setText(deuCerto ? QStringLiteral("Contingência ativada.") : QStringLiteral("Falhou."));
            janela.setFixedSize(520, 512);
            rotuloPintado.pintado = false;
            terminou = true;
        });
        thread->start();
        rotulo.setText(QStringLiteral("Ativando..."));
        janela.setFixedSize(520, 392);
        while (!terminou || !rotuloPintado.pintado)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const qint64 us = relogio.nsecsElapsed() / 1000;
        const qint64 processador = processadorAntes < 0 ? -1 : medicao::ProcessadorDaThreadEmUs() - processadorAntes;
        medicao::GravarContagem("ativacao");
        thread->wait();
        if (!deuCerto)
            return 1;
        saida << us << ' ' << processador << Qt::endl;
        QCoreApplication::processEvents();
    }
    return 0;
}
