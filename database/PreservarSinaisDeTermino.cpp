#include "PreservarSinaisDeTermino.h"

#include <iterator>

#ifndef _WIN32
#include <csignal>

namespace {

// What the program sets up (the window and the command line), and must find as it left it after an attach.
constexpr int kPreservados[] = {SIGTERM, SIGINT, SIGHUP, SIGPIPE};

} // namespace

struct PreservarSinaisDeTermino::Salvos
{
    struct sigaction acoes[std::size(kPreservados)];
};

PreservarSinaisDeTermino::PreservarSinaisDeTermino() : m_salvos(std::make_unique<Salvos>())
{
    for (std::size_t i = 0; i < std::size(kPreservados); ++i)
        ::sigaction(kPreservados[i], nullptr, &m_salvos->acoes[i]);
}

PreservarSinaisDeTermino::~PreservarSinaisDeTermino()
{
    for (std::size_t i = 0; i < std::size(kPreservados); ++i)
        ::sigaction(kPreservados[i], &m_salvos->acoes[i], nullptr);
}

#else

struct PreservarSinaisDeTermino::Salvos
{
};
PreservarSinaisDeTermino::PreservarSinaisDeTermino() = default;
PreservarSinaisDeTermino::~PreservarSinaisDeTermino() = default;

#endif
