// The program's window, as the program starts it, that runs one activation as soon as it shows and then
// says so on its standard output; for the tests of how the program ends.
#include "JanelaEmTeste.h"
#include "Programa.h"
#include "uBotaoModerno.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    return ExecutarJanela(argc, argv, [](TfrmPrincipal &janela) {
        QObject::connect(&JanelaEmTeste(janela).Trabalho(), &TrabalhoForaDaJanela::Terminou, &janela, [&janela] {
            std::printf("pronto: %s\n", qPrintable(JanelaEmTeste(janela).lblStatus()->text()));
            std::fflush(stdout);
        });
        janela.btnAtivarClick();
    });
}
