// The in-process floor of one activation: straight calls into libfbclient, with nothing of the program
// around them (TrabalhoDoPiso.h); as many times as asked, printing each time in microseconds.
// "leitura": the least a state query can do instead: attach, one read-only transaction with one query of
// one row, detach. "sem-conexoes": an activation without the list of the shop's other connections;
// "sem-segurar": without holding the terminals' rows in the end moment's statement.
//   ISC_USER=... ISC_PASSWORD=... zozuro_piso_de_ativacao <servidor:banco> <vezes> [processo|leitura|sem-conexoes|sem-segurar]
#include "TrabalhoDoPiso.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char *argv[])
{
    // The login comes from the environment, as isql takes it: a command line is visible to every user.
    const char *usuarioDoAmbiente = std::getenv("ISC_USER");
    const char *senhaDoAmbiente = std::getenv("ISC_PASSWORD");
    const std::string modo = argc > 3 ? argv[3] : "";
    const bool modoConhecido = modo.empty() || modo == "processo" || modo == "leitura" || modo == "sem-conexoes"
                               || modo == "sem-segurar";
    if (argc < 3 || argc > 4 || !modoConhecido || !usuarioDoAmbiente || !senhaDoAmbiente) {
        std::fprintf(stderr, "uso: ISC_USER=... ISC_PASSWORD=... %s <servidor:banco> <vezes> [processo|leitura|sem-conexoes|sem-segurar]\n",
                     argv[0]);
        return 2;
    }
    const int vezes = std::atoi(argv[2]);
    // "processo": once, silent, and the process ends as the command line's does, without the client's shutdown.
    const bool leitura = modo == "leitura";
    const bool processoInteiro = leitura || modo == "processo";
    const piso::Ativacao ativacao(usuarioDoAmbiente, senhaDoAmbiente, {modo == "sem-conexoes", modo == "sem-segurar"});
    for (int i = 0; i < vezes; ++i) {
        const auto inicio = std::chrono::steady_clock::now();
        if (!(leitura ? ativacao.LerSituacao(argv[1]) : ativacao.Ativar(argv[1])))
            return 1;
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - inicio);
        if (!processoInteiro)
            std::printf("%lld\n", static_cast<long long>(us.count()));
    }
    if (processoInteiro)
        _exit(0);
    return 0;
}
