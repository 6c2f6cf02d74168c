#include "Programa.h"

#include "FimDoProcesso.h"
#include "FimSemDisplay.h"
#include "SinaisDeTermino.h"
#include "uAplicacao.h"
#include "uPrincipal.h"

#include <QTimer>

namespace {

int RodarAJanela(int argc, char **argv, const std::function<void(TfrmPrincipal &)> &aoMostrar)
{
    // Before the application object, which starts threads of its own.
    plataforma::SinaisDeTermino sinais;
    TAplicacao::DesligarEscalaDoQt();
    TAplicacao app(argc, argv);
    TfrmPrincipal frmPrincipal(LocaisDeBusca::DoPrograma(argc, argv));
    const FimSemDisplay semDisplay([&frmPrincipal] { frmPrincipal.EsperarOFimDaOperacao(); });

    QObject::connect(&sinais, &plataforma::SinaisDeTermino::Pedido, &frmPrincipal, [&frmPrincipal] {
        // A question on screen is closed first (which answers No); a running operation goes to its end.
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
        QTimer::singleShot(0, &frmPrincipal, &QWidget::close);
    });

    frmPrincipal.show();
    if (aoMostrar)
        QTimer::singleShot(0, &frmPrincipal, [&] { aoMostrar(frmPrincipal); });
    return app.exec();
}

} // namespace

void ExecutarJanela(int argc, char **argv, const std::function<void(TfrmPrincipal &)> &aoMostrar)
{
    const int status = RodarAJanela(argc, argv, aoMostrar);
    // The window is gone and its operation over. What is left is the client library's shutdown at exit,
    // which frees nothing the process's end does not, and waits forever for a call that was given up on
    // (an attach stuck in a silent network): the process ends here.
    plataforma::EncerrarOProcesso(status);
}
