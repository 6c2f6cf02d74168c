#include "AcessoAoBanco.h"

#include "Configuracao.h"

ServidorEPorta SepararServidor(const QString &servidor)
{
    const int barra = servidor.indexOf(u'/');
    if (barra < 0)
        return {servidor, QString()};
    return {servidor.left(barra), servidor.mid(barra + 1)};
}

ParametrosDaConexao ParametrosDaLoja(const Configuracao &config, const QString &dllUsada)
{
    const ServidorEPorta servidor = SepararServidor(config.servidor);
    ParametrosDaConexao parametros;
    parametros.driver.VendorLib = dllUsada;
    parametros.protocolo = ParametrosDaConexao::Protocolo::TcpIp;
    parametros.servidor = servidor.host;
    parametros.porta = servidor.porta;
    parametros.banco = config.caminho;
    parametros.usuario = config.usuario;
    parametros.senha = config.senha;
    return parametros;
}

int ExecutarNumaTransacao(ConexaoFirebird &conexao, const QString &sql, const QVariantList &valores,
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
