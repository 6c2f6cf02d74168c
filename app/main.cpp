#include "BibliotecaDinamica.h"
#include "LinhaDeComando.h"
#include "Programa.h"

int main(int argc, char *argv[])
{
    plataforma::TirarPastaAtualDaBusca();
    if (PedeLinhaDeComando(argc, argv))
        return ExecutarLinhaDeComando(argc, argv, Executavel::Janela);
    return ExecutarJanela(argc, argv);
}
