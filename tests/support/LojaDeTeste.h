#pragma once

#include "ConexaoFirebird.h"
#include "Configuracao.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A shop for a test: a database on the tests' server with the tables the switch writes, and a folder
// with its loxenda.ini pointing at it. The settings search looks nowhere else (the executable's and the
// fixed folders are empty folders of its own).
class LojaDeTeste
{
public:
    // `ddl` creates the tables (see servidor_de_teste::DdlDaLoja); `servidor` is the ini's Servidor value
    // (empty: the tests' server).
    LojaDeTeste(const QString &nome, const QString &ddl, const QString &servidor = QString());

    bool Valida() const { return !m_banco.isEmpty(); }
    const QString &Banco() const { return m_banco; }
    QString Ini() const;
    LocaisDeBusca Locais() const;
    // The ini written again with another Servidor or Senha value.
    void EscreverIni(const QString &servidor, const QString &senha);
    QStringList Consultar(const QString &sql) const;
    // An open connection of its own, with the shop's settings and the client library found beside the tests.
    std::unique_ptr<ConexaoFirebird> Conectar() const;
    // Another terminal: a connection of its own that ran `sql` in a transaction it keeps open, so the
    // rows it changed stay locked until it rolls back or goes.
    std::unique_ptr<ConexaoFirebird> OutroCaixaSegurando(const QString &sql) const;

private:
    QTemporaryDir m_pasta;
    QString m_banco;
};
