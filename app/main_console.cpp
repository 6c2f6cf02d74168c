#include "BibliotecaDinamica.h"
#include "FluxosPadrao.h"
#include "LinhaDeComando.h"

// The console twin: the command line only, with the same options and exit statuses, and none of the
// window's libraries.
int main(int argc, char *argv[])
{
    plataforma::ReservarFluxosPadrao();
    plataforma::TirarPastaAtualDaBusca();
    return ExecutarLinhaDeComando(argc, argv, Executavel::Console);
}
