#pragma once

#include "ApiFirebird.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <memory>

class ClienteFirebird;
struct DriverFirebird;

// Declared type of a statement parameter.
enum class TFieldType { ftTimeStamp };

// A connection to a Firebird database over the client's C API: named settings, open and close, explicit
// transactions and statements with positional parameters. Every client handle is released on every path.
class ConexaoFirebird
{
public:
    // How long the client waits for the server's answer when attaching.
    static constexpr int kTempoLimiteConexaoSegundos = 10;
    // How long a statement waits for a row that another transaction holds before it fails.
    static constexpr int kTempoLimiteBloqueioSegundos = 10;

    // `driver` names the client library to load at open time; it must outlive the connection.
    explicit ConexaoFirebird(const DriverFirebird &driver);
    ~ConexaoFirebird();
    ConexaoFirebird(const ConexaoFirebird &) = delete;
    ConexaoFirebird &operator=(const ConexaoFirebird &) = delete;

    // Settings, in the order they were given: "DriverID", "Database", "User_Name", "Password",
    // "Server", "Port", "Protocol".
    void LimparParametros();
    void DefinirParametro(const QString &nome, const QString &valor);
    bool TemParametro(const QString &nome) const;
    QString Parametro(const QString &nome) const;
    const QList<QPair<QString, QString>> &Parametros() const { return m_parametros; }
    // host[/port]:database over TCP/IP, or the database alone without a protocol.
    QString TextoDeConexao() const;

    // Loads the client library and attaches. Throws EFirebird with the client's message on failure.
    void Abrir();
    // Rolls back an active transaction and detaches; never throws. The client library stays loaded for
    // the next open and goes with the connection object.
    void Fechar() noexcept;
    bool Aberta() const { return m_banco != fb::Handle{}; }
    // File of the client library loaded by the last open; empty before any.
    QString BibliotecaCarregada() const;

    void IniciarTransacao();
    void Confirmar();
    void Desfazer();
    bool TransacaoAtiva() const { return m_transacao != fb::Handle{}; }

    // Runs one statement in the active transaction, with `valores` bound by position and declared with
    // the type at the same position (an invalid QVariant binds NULL). Returns the rows it changed.
    int Executar(const QString &sql, const QVariantList &valores = {}, const QList<TFieldType> &tipos = {});

private:
    // Index of the setting of that name, compared without regard to letter case; -1 when absent.
    int Procurar(const QString &nome) const;
    void ExigirAberta() const;
    void ExigirTransacao() const;

    const DriverFirebird &m_driver;
    QList<QPair<QString, QString>> m_parametros;
    std::unique_ptr<ClienteFirebird> m_cliente;
    QString m_bibliotecaPedida; // the driver's path m_cliente was loaded from
    fb::Handle m_banco {};
    fb::Handle m_transacao {};
};
