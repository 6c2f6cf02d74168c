#include "uAplicacao.h"
#include "uPrincipal.h"

int main(int argc, char *argv[])
{
    TAplicacao::DesligarEscalaDoQt();
    TAplicacao app(argc, argv);
    TfrmPrincipal frmPrincipal(LocaisDeBusca::DoPrograma());
    frmPrincipal.show();
    app.exec();
    return 0;
}
