/*
 * After the platform's process setup, runs the command line when the arguments ask for it,
 * otherwise the window.
 */
#include "ArgumentosDaLinha.h"
#include "ArgumentosDoPrograma.h"
#include "BibliotecaDinamica.h"
#include "FluxosPadrao.h"
#include "LinhaDeComando.h"
#include "Programa.h"

int main(int argc, char *argv[])
{
    plataforma::ReservarFluxosPadrao();
    plataforma::TirarPastaAtualDaBusca();
    // mid(1) drops the program name; ExecutarJanela never returns.
    if (PedeLinhaDeComando(plataforma::ArgumentosDoPrograma(argc, argv).mid(1)))
        return ExecutarLinhaDeComando(argc, argv, Executavel::Janela);
    ExecutarJanela(argc, argv);
}
