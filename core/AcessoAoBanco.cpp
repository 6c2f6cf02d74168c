#include "AcessoAoBanco.h"

#include "Configuracao.h"
#include "DriverFirebird.h"

ServidorEPorta SepararServidor(const QString &servidor)
{
    const int barra = servidor.indexOf(u'/');
    if (barra < 0)
        return {servidor, QString()};
    return {servidor.left(barra), servidor.mid(barra + 1)};
}

void ConfigurarConexao(const Configuracao &config, const QString &dllUsada, DriverFirebird &driver,
                       ConexaoFirebird &conexao)
{
    driver.VendorLib = dllUsada;
    const ServidorEPorta servidor = SepararServidor(config.servidor);
    conexao.Fechar();
    conexao.LimparParametros();
    conexao.DefinirParametro(QStringLiteral("DriverID"), QStringLiteral("FB"));
    conexao.DefinirParametro(QStringLiteral("Database"), config.caminho);
    conexao.DefinirParametro(QStringLiteral("User_Name"), config.usuario);
    conexao.DefinirParametro(QStringLiteral("Password"), config.senha);
    conexao.DefinirParametro(QStringLiteral("Server"), servidor.host);
    if (!servidor.porta.isEmpty())
        conexao.DefinirParametro(QStringLiteral("Port"), servidor.porta);
    conexao.DefinirParametro(QStringLiteral("Protocol"), QStringLiteral("TCPIP"));
}

int ExecutarSQL(ConexaoFirebird &conexao, const QString &sql, const QVariantList &valores,
                const QList<TFieldType> &tipos)
{
    conexao.IniciarTransacao();
    try {
        const int linhas = conexao.Executar(sql, valores, tipos);
        conexao.Confirmar();
        return linhas;
    } catch (...) {
        if (conexao.TransacaoAtiva())
            conexao.Desfazer();
        throw;
    }
}
