// The program's window, as the program starts it, that runs one activation as soon as it shows and says
// each step and the outcome on its standard output; for the tests of how the program ends.
#include "JanelaEmTeste.h"
#include "Programa.h"
#include "uBotaoModerno.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    ExecutarJanela(argc, argv, [](TfrmPrincipal &janela) {
        TrabalhoDaOperacao &trabalho = JanelaEmTeste(janela).Trabalho();
        QObject::connect(&trabalho, &TrabalhoDaOperacao::Progresso, &janela, [](const QString &texto) {
            std::printf("passo: %s\n", qPrintable(texto));
            std::fflush(stdout);
        });
        QObject::connect(&trabalho, &TrabalhoDaOperacao::Terminou, &janela, [&janela] {
            std::printf("pronto: %s\n", qPrintable(JanelaEmTeste(janela).lblStatus()->text()));
            std::fflush(stdout);
        });
        janela.btnAtivarClick();
    });
}
