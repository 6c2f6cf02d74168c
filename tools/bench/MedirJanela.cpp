// Measures the program's window for the benchmark command.
//   zozuro_medir_janela inicio                     start-up to first paint, then quits; and peak memory
//   zozuro_medir_janela ativacao <pasta> <vezes>   one activation as the operator sees it, click to outcome
//                                                  painted, each time in microseconds, then the processor
//                                                  time the window's thread spent on it (Linux; else -1)
//   zozuro_medir_janela operacao <pasta> <vezes>   the same activation without the window: where the time
//                                                  goes, the window's part or the database layer's
#include "JanelaEmTeste.h"
#include "Medicao.h"
#include "OperacaoDeContingencia.h"
#include "RelatorioDaOperacao.h"
#include "Textos.h"
#include "TextosDaJanela.h"
#include "uAplicacao.h"
#include "uBotaoModerno.h"
#include "uPrincipal.h"

#include <QEventLoop>
#include <QTextStream>
#include <algorithm>

namespace {

int Inicio(const QElapsedTimer &desde)
{
    TfrmPrincipal janela(LocaisDeBusca {}); // no operation runs here
    medicao::SairAposPrimeiraPintura sair(&janela, desde);
    janela.show();
    return QCoreApplication::exec();
}

int Ativacao(const QString &pasta, int vezes)
{
    QTextStream saida(stdout);
    TfrmPrincipal janela({pasta, QString(), QString()});
    janela.show();
    QCoreApplication::processEvents();
    // The end signal reaches the window first, which shows the outcome; this connection comes after it.
    QEventLoop laco;
    QObject::connect(&JanelaEmTeste(janela).Trabalho(), &TrabalhoDaOperacao::Terminou, &laco, &QEventLoop::quit);
    // The outcome is on screen once the window's own paint after the end has drawn its card and gone to the
    // screen: the paint the operator sees, of what changed, no more.
    medicao::AoPintar cardPintado(JanelaEmTeste(janela).cardResultado());
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer relogio;
        medicao::ZerarContagem();
        const qint64 processadorAntes = medicao::ProcessadorDaThreadEmUs();
        relogio.start();
        emit JanelaEmTeste(janela).btnAtivar()->OnClick();
        cardPintado.pintado = false; // hidden by the click
        laco.exec();
        while (!cardPintado.pintado)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const qint64 us = relogio.nsecsElapsed() / 1000;
        const qint64 processador = processadorAntes < 0 ? -1 : medicao::ProcessadorDaThreadEmUs() - processadorAntes;
        medicao::GravarContagem("ativacao");
        if (JanelaEmTeste(janela).lblTitulo()->text() != kTituloAtivado) {
            saida << "a ativação não deu certo: " << JanelaEmTeste(janela).cardResultado()->Caption() << Qt::endl;
            return 1;
        }
        saida << us << ' ' << processador << Qt::endl;
        QCoreApplication::processEvents();
    }
    return 0;
}

int Operacao(const QString &pasta, int vezes)
{
    QTextStream saida(stdout);
    OperacaoDeContingencia operacao({pasta, QString(), QString()}, AgoraDoSistema);
    RelatorioSilencioso relatorio;
    const QDateTime fim(QDate::currentDate().addDays(4), QTime(10, 0));
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        const Desfecho desfecho = operacao.Executar(Desfecho::Operacao::Ativacao, fim, relatorio);
        const qint64 us = relogio.nsecsElapsed() / 1000;
        if (desfecho.tipo != Desfecho::Tipo::Sucesso) {
            saida << "a ativação não deu certo: " << desfecho.mensagem << Qt::endl;
            return 1;
        }
        saida << us << Qt::endl;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer desde;
    desde.start();
    TAplicacao::DesligarEscalaDoQt();
    TAplicacao app(argc, argv);
    const QString modo = app.arguments().value(1);
    if (modo == QStringLiteral("inicio"))
        return Inicio(desde);
    if (modo == QStringLiteral("operacao"))
        return Operacao(app.arguments().value(2), std::max(1, app.arguments().value(3).toInt()));
    if (modo == QStringLiteral("ativacao"))
        return Ativacao(app.arguments().value(2), std::max(1, app.arguments().value(3).toInt()));
    QTextStream(stderr) << "uso: zozuro_medir_janela inicio | ativacao|operacao <pasta da loja> <vezes>" << Qt::endl;
    return 2;
}
