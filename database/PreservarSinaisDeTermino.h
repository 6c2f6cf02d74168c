#pragma once

#include <memory>

// Keeps the process's handlers of SIGTERM, SIGINT, SIGHUP and SIGPIPE across its lifetime: the Firebird
// client puts its own in place at its first attach, and with them a terminal signal no longer does what
// the program set it to do. Nothing to keep on Windows.
class PreservarSinaisDeTermino
{
public:
    PreservarSinaisDeTermino();
    ~PreservarSinaisDeTermino();
    PreservarSinaisDeTermino(const PreservarSinaisDeTermino &) = delete;
    PreservarSinaisDeTermino &operator=(const PreservarSinaisDeTermino &) = delete;

private:
    struct Salvos;
    std::unique_ptr<Salvos> m_salvos;
};
