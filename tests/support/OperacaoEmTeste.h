#pragma once

#include "LeituraDasConexoes.h"
#include "OperacaoDeContingencia.h"

// A look inside the operation for tests: its steps one by one, its connection and what the last
// operation found.
class OperacaoEmTeste
{
public:
    explicit OperacaoEmTeste(OperacaoDeContingencia &operacao) : o(operacao) {}

    void CarregarConfiguracao() { o.CarregarConfiguracao(); }
    void ConfigurarConexao() { o.ConfigurarConexao(); }
    int ExecutarSQL(const QString &sql) { return o.ExecutarSQL(sql); }
    // The other connections read from `tabela` instead of the server's monitoring table.
    void LerConexoesDe(const QString &tabela) { o.m_leituraDasConexoes = LeituraDasConexoes(tabela); }

    ConexaoFirebird &Conexao() const { return o.m_conexao; }
    const Configuracao &Config() const { return o.m_config; }
    const QString &DllUsada() const { return o.m_dllUsada; }

private:
    OperacaoDeContingencia &o;
};

inline OperacaoEmTeste Dentro(OperacaoDeContingencia &operacao)
{
    return OperacaoEmTeste(operacao);
}
