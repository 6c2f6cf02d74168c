/*
 * Builds a throwaway shop for one test: a database created through the test server helpers, and a
 * loxenda.ini in a "loja" folder of a temporary directory that is removed with the object.
 * Conectar reads that ini back through the settings search with Locais(), so a rewrite by
 * EscreverIni changes the next connection. OutroCaixaSegurando builds on Conectar.
 */
#include "LojaDeTeste.h"

#include "AcessoAoBanco.h"
#include "Arquivos.h"
#include "ClienteLocalizado.h"
#include "ServidorDeTeste.h"

#include <QDir>
#include <QFile>

namespace sdt = servidor_de_teste;

LojaDeTeste::LojaDeTeste(const QString &nome, const QString &ddl, const QString &servidor)
    : m_banco(sdt::CriarBanco(nome, ddl))
{
    // The "loja" folder must exist before EscreverIni opens its file, or the open fails and no ini
    // is written.
    QDir(m_pasta.path()).mkpath(QStringLiteral("loja"));
    EscreverIni(servidor.isEmpty() ? sdt::Servidor() : servidor, sdt::SenhaSysdba());
}

// As the settings search spells it: the folder given, the platform's separator, the file's name.
QString LojaDeTeste::Ini() const
{
    return m_pasta.filePath(QStringLiteral("loja")) + plataforma::kSeparadorDePasta + QStringLiteral("loxenda.ini");
}

LocaisDeBusca LojaDeTeste::Locais() const
{
    return {m_pasta.filePath(QStringLiteral("loja")), m_pasta.filePath(QStringLiteral("exe/")),
            m_pasta.filePath(QStringLiteral("fixa/"))};
}

void LojaDeTeste::EscreverIni(const QString &servidor, const QString &senha)
{
    QFile ini(Ini());
    // On a failed open nothing is written and nothing is reported.
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // Caminho is m_banco, which is empty when the database was not created.
    ini.write(QStringLiteral("[Loxenda]\r\nServidor=%1\r\nCaminho=%2\r\nUsuario=SYSDBA\r\nSenha=%3\r\n")
                  .arg(servidor, m_banco, senha)
                  .toUtf8());
}

QStringList LojaDeTeste::Consultar(const QString &sql) const
{
    return sdt::Consultar(m_banco, sql);
}

std::unique_ptr<ConexaoFirebird> LojaDeTeste::Conectar() const
{
    Configuracao config;
    LerConfiguracao(Locais(), SenhaPadrao(), config);
    auto conexao = std::make_unique<ConexaoFirebird>();
    conexao->Configurar(ParametrosDaLoja(config, LocalizarFbClient(Locais().pastaDoExecutavel)));
    conexao->Abrir();
    return conexao;
}

std::unique_ptr<ConexaoFirebird> LojaDeTeste::OutroCaixaSegurando(const QString &sql) const
{
    auto outroCaixa = Conectar();
    // The transaction starts before the statement, so its changes stay uncommitted while the
    // returned connection lives.
    outroCaixa->IniciarTransacao();
    outroCaixa->Executar(sql);
    return outroCaixa;
}
