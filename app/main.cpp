#include "BibliotecaDinamica.h"
#include "FluxosPadrao.h"
#include "LinhaDeComando.h"
#include "Programa.h"

int main(int argc, char *argv[])
{
    plataforma::ReservarFluxosPadrao();
    plataforma::TirarPastaAtualDaBusca();
    if (PedeLinhaDeComando(argc, argv))
        return ExecutarLinhaDeComando(argc, argv, Executavel::Janela);
    ExecutarJanela(argc, argv);
}
