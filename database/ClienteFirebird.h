#pragma once

#include "ApiFirebird.h"
#include "BibliotecaDinamica.h"

#include <QString>

// The Firebird client library, loaded from a path when a connection opens, with the entry points the
// connection layer calls. Unloaded when the object goes away.
class ClienteFirebird
{
public:
    // Loads `caminho`; with an empty path, the platform's default client library. Throws EFirebird with a
    // clear message when the file cannot be loaded or lacks an entry point.
    explicit ClienteFirebird(const QString &caminho);
    ~ClienteFirebird();
    ClienteFirebird(const ClienteFirebird &) = delete;
    ClienteFirebird &operator=(const ClienteFirebird &) = delete;

    QString ArquivoCarregado() const;

    // Lets go of an attachment whose connection is closed or broken without detaching it: the client
    // notes a detach that cannot reach the server in its log file (firebird.log), and the program writes
    // nothing but the shop's two tables. Its record stays in the client until the process ends, and so
    // does the library, whose unloading would detach it.
    void LargarConexaoPerdida() noexcept { m_manterCarregada = true; }
    // An attach given up on: its thread may still be inside the library, which stays loaded until the
    // process ends, whoever lets go of this object last.
    void AbandonarLigacao() noexcept { m_manterCarregada = true; }

    // The client's text for a status vector, one line per message, lines joined by CR LF.
    QString Interpretar(const fb::Status *status) const;

    fb::AttachDatabase attachDatabase = nullptr;
    fb::DetachDatabase detachDatabase = nullptr;
    fb::StartMultiple startMultiple = nullptr;
    fb::CommitTransaction commitTransaction = nullptr;
    fb::RollbackTransaction rollbackTransaction = nullptr;
    fb::DsqlAllocateStatement dsqlAllocateStatement = nullptr;
    fb::DsqlPrepare dsqlPrepare = nullptr;
    fb::DsqlExecute dsqlExecute = nullptr;
    fb::DsqlExecImmed2 dsqlExecImmed2 = nullptr;
    fb::DsqlFreeStatement dsqlFreeStatement = nullptr;
    fb::DsqlFetch dsqlFetch = nullptr;
    fb::DatabaseInfo databaseInfo = nullptr;
    fb::Interpret interpret = nullptr;
    fb::CancelOperation cancelOperation = nullptr; // null in a client older than 2.5

private:
    void Carregar(const QString &caminho);
    template<typename F>
    void Resolver(F &funcao, const char *nome);

    plataforma::BibliotecaDinamica m_biblioteca;
    QString m_nome; // as asked of the loader
    bool m_manterCarregada = false;
};

// True when the status vector reports an error.
inline bool FalhouFb(const fb::Status *status)
{
    return status[0] == 1 && status[1] != 0;
}
