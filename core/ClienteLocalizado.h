#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// An environment variable's value as a folder ending in "\" (the platform's separator); empty when unset.
QString PastaDeAmbiente(const QString &nome);

// The five places searched for the Firebird client library, in order; one whose folder is not known (an
// empty executable folder, an environment variable unset or empty) is empty. On a 32-bit Windows, which
// has no ProgramFiles(x86), ProgramFiles names the 32-bit Program Files.
QStringList CandidatosFbClient(const QString &pastaDoExecutavel);

// The first candidate that is an absolute path to an existing file; empty when none is.
QString LocalizarFbClient(const QString &pastaDoExecutavel);

class ClienteFirebird;

// The client library found for `pastaDoExecutavel`, loaded once and held while this lives: every
// connection made meanwhile takes the same one (a run of several shops loads it before any shop's thread).
// None found or loaded: nothing is held, and each connection says why in its own outcome.
class ClienteMantido
{
public:
    explicit ClienteMantido(const QString &pastaDoExecutavel);
    ~ClienteMantido();
    ClienteMantido(const ClienteMantido &) = delete;
    ClienteMantido &operator=(const ClienteMantido &) = delete;

private:
    std::unique_ptr<ClienteFirebird> m_cliente;
};
