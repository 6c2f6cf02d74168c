#include "Programa.h"

#include "SinaisDeTermino.h"
#include "uAplicacao.h"
#include "uPrincipal.h"

#include <QTimer>

int ExecutarJanela(int argc, char **argv, const std::function<void(TfrmPrincipal &)> &aoMostrar)
{
    TAplicacao::DesligarEscalaDoQt();
    TAplicacao app(argc, argv);
    TfrmPrincipal frmPrincipal(LocaisDeBusca::DoPrograma(argc, argv));

    plataforma::SinaisDeTermino sinais;
    QObject::connect(&sinais, &plataforma::SinaisDeTermino::Pedido, &frmPrincipal, [&frmPrincipal] {
        // A question on screen is closed first (which answers No); a running operation goes to its end.
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
        QTimer::singleShot(0, &frmPrincipal, &QWidget::close);
    });

    frmPrincipal.show();
    if (aoMostrar)
        QTimer::singleShot(0, &frmPrincipal, [&] { aoMostrar(frmPrincipal); });
    app.exec();
    return 0;
}
