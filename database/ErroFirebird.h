#pragma once

#include "ApiFirebird.h"
#include "Exception.h"

// Where a failure came from, as far as the client can tell: it decides what the operator is told to check.
enum class OrigemDoErro {
    SemResposta, // the server never answered or stopped answering (no route, refused, silent, dropped)
    Local,       // the client side itself, before or after the server's part
    Ocupado,         // another transaction held the rows the call wanted: the same call may go through later
    ConexaoRecusada, // the server refused the attach for what the settings name (a wrong path or login)
    Recusa,          // the database refused the work for a reason of its own, named in the message (a
                     // permission, a trigger's exception, a read-only or shut-down database, a wrong statement)
};

// A failure reported by the Firebird client: the message is the client's own text, the code the
// first error code of its status vector (0 when the failure did not come from the server).
class EFirebird : public Exception
{
public:
    EFirebird(QString mensagem, fb::Status codigo = 0)
        : Exception(std::move(mensagem)), m_codigo(codigo), m_origem(OrigemDoCodigo(codigo, OrigemDoErro::Recusa))
    {
    }
    EFirebird(QString mensagem, fb::Status codigo, OrigemDoErro origem)
        : Exception(std::move(mensagem)), m_codigo(codigo), m_origem(origem)
    {
    }
    fb::Status Codigo() const noexcept { return m_codigo; }
    OrigemDoErro Origem() const noexcept { return m_origem; }
    // Whether another transaction held the rows the call wanted (a lock conflict, or its wait timed out).
    bool LinhasOcupadas() const noexcept
    {
        return m_codigo == fb::kIscDeadlock || m_codigo == fb::kIscLockConflict || m_codigo == fb::kIscUpdateConflict
               || m_codigo == fb::kIscLockTimeout;
    }

    // A network code means no answer; no code, the client's own; any other, the server's answer, of the kind
    // `resposta` unless the code says otherwise.
    static OrigemDoErro OrigemDoCodigo(fb::Status codigo, OrigemDoErro resposta) noexcept
    {
        switch (codigo) {
        case 0:
            return OrigemDoErro::Local;
        case fb::kIscNetworkError:
        case fb::kIscConnectReject:
        case fb::kIscNetConnectErr:
        case fb::kIscNetReadErr:
        case fb::kIscNetWriteErr:
        case fb::kIscLostDbConnection:
            return OrigemDoErro::SemResposta;
        case fb::kIscDeadlock:
        case fb::kIscLockConflict:
        case fb::kIscUpdateConflict:
        case fb::kIscLockTimeout:
            return OrigemDoErro::Ocupado;
        case fb::kIscShutdown: // refused at the attach, and no setting of the shop's is wrong
            return OrigemDoErro::Recusa;
        default:
            return resposta;
        }
    }

private:
    fb::Status m_codigo;
    OrigemDoErro m_origem;
};
