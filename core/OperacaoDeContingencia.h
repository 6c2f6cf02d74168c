#pragma once

#include "Configuracao.h"
#include "ConexaoFirebird.h"
#include "Desfecho.h"
#include "DriverFirebird.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

class RelatorioDaOperacao;

// The contingency switch without a window: finds the settings, the client library, connects and runs the
// two statements of an activation or a deactivation, each in a transaction of its own, and reports each
// step and the outcome. It also reads the current state. The values of the last operation (settings,
// client library) stay until the next one.
class OperacaoDeContingencia
{
public:
    explicit OperacaoDeContingencia(LocaisDeBusca locais, QString senhaPadrao = SenhaPadrao());
    OperacaoDeContingencia(const OperacaoDeContingencia &) = delete;
    OperacaoDeContingencia &operator=(const OperacaoDeContingencia &) = delete;

    // The whole switch. An activation first checks that `fim` lies after the current moment; a
    // deactivation ignores it. Progress and the detail lines go to `relatorio`; the outcome is returned.
    // Every failure of the program's error type becomes the outcome; any other escapes after the
    // connection was closed. The connection is closed on every way out.
    Desfecho Executar(bool desativar, const QDateTime &fim, RelatorioDaOperacao &relatorio);

    // Reads, in a read-only transaction that waits for no lock, how many terminals there are, how many
    // issue in contingency and the stored end moments, into the outcome's `situacao`.
    Desfecho LerSituacao();

    // The steps, one by one.
    void CarregarConfiguracao();
    void ConfigurarConexao();
    int ExecutarSQL(const QString &sql, const QVariantList &valores = {}, const QList<TFieldType> &tipos = {});

    const LocaisDeBusca &Locais() const { return m_locais; }
    const Configuracao &Config() const { return m_config; }
    const QString &DllUsada() const { return m_dllUsada; }
    // Whether a client library is loaded, and if not, whether a candidate was found that failed to load.
    EstadoDoCliente Cliente() const;
    ConexaoFirebird &Conexao() { return m_conexao; }
    DriverFirebird &Driver() { return m_driver; }

private:
    void ConectarPelaConfiguracao(RelatorioDaOperacao *relatorio);
    // Runs `passos`; the one place where a failure becomes the outcome.
    void Capturar(Desfecho &desfecho, const std::function<void()> &passos);

    LocaisDeBusca m_locais;
    QString m_senhaPadrao;
    Configuracao m_config;
    QString m_dllUsada;
    DriverFirebird m_driver;
    ConexaoFirebird m_conexao {m_driver};
};
