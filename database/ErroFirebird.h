#pragma once

#include "ApiFirebird.h"
#include "Exception.h"

// A failure reported by the Firebird client: the message is the client's own text, the code the
// first error code of its status vector (0 when the failure did not come from the server).
class EFirebird : public Exception
{
public:
    EFirebird(QString mensagem, fb::Status codigo = 0) : Exception(std::move(mensagem)), m_codigo(codigo) {}
    fb::Status Codigo() const noexcept { return m_codigo; }
    // Whether another transaction held the rows the call wanted (a lock conflict, or its wait timed out).
    bool LinhasOcupadas() const noexcept
    {
        return m_codigo == fb::kIscDeadlock || m_codigo == fb::kIscLockConflict || m_codigo == fb::kIscUpdateConflict
               || m_codigo == fb::kIscLockTimeout;
    }

private:
    fb::Status m_codigo;
};
