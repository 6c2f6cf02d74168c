#pragma once

#include "ApiFirebird.h"

#include <list>
#include <string>
#include <vector>

// The server's status vector for a statement that ran inside a block wrapped around it, rewritten as the
// statement run alone would have failed: a line of its text named as the statement's own line (the
// block's header lines taken off), and the block's own line dropped from the stack of a run-time error.
// The texts it points at live as long as the object.
class StatusDoComando
{
public:
    StatusDoComando(const fb::Status *status, int linhasDoCabecalho);
    StatusDoComando(const StatusDoComando &) = delete;
    StatusDoComando &operator=(const StatusDoComando &) = delete;

    const fb::Status *Vetor() const { return m_vetor.data(); }

private:
    void Copiar(const fb::Status *status, int linhasDoCabecalho);

    std::vector<fb::Status> m_vetor;
    std::list<std::string> m_textos; // list: their addresses stay put as texts are added
};
