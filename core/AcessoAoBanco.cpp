/*
 * Connects the program to a shop's Firebird database, runs single statements in their own
 * transactions and tracks an operation's deadlines. ParametrosDaLoja turns the configuration into
 * connection settings. ExecutarNumaTransacao commits a statement or rolls it back and rethrows.
 * PrazosDaOperacao fixes two end times when an operation starts and passes one to each step it
 * starts.
 */
#include "AcessoAoBanco.h"

#include "Configuracao.h"

ServidorEPorta SepararServidor(const QString &servidor)
{
    // "host/3050" gives "host" and "3050". Text without a slash gives an empty port, and "a/b/c"
    // gives "a" and "b/c".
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

ResultadoDoComando ExecutarNumaTransacao(ConexaoFirebird &conexao, const QString &sql, const QVariantList &valores,
                                         const QList<TFieldType> &tipos, const LeituraNoComando &leitura,
                                         const std::function<void(const ResultadoDoComando &)> &aoConfirmar)
{
    // This call is outside the try, so a failure to start leaves nothing to roll back and
    // propagates as is.
    conexao.IniciarTransacao();
    try {
        const ResultadoDoComando resultado = conexao.Executar(sql, valores, tipos, leitura);
        // A throw from aoConfirmar reaches the catch below, so the transaction is rolled back
        // instead of committed.
        if (aoConfirmar)
            aoConfirmar(resultado);
        conexao.Confirmar();
        return resultado;
    } catch (...) {
        // The statement's own failure is the one to tell; a rollback that fails too has let go of the
        // attachment already, so its locks go with it.
        try {
            // The rollback is attempted only while the transaction is still active.
            if (conexao.TransacaoAtiva())
                conexao.Desfazer();
        } catch (...) {
        }
        throw;
    }
}

void PrazosDaOperacao::Comecar(const ConexaoFirebird &conexao)
{
    const auto agora = std::chrono::steady_clock::now();
    m_fimDaEscrita = agora + conexao.PrazoDeResposta();
    // The read back ends half a deadline after the writing ends: with 20 s, writing ends at 20 s
    // and the read back at 30 s.
    m_fimDaConferencia = m_fimDaEscrita + conexao.PrazoDeResposta() / 2;
}

int PrazosDaOperacao::Etapa(ConexaoFirebird &conexao) const
{
    return conexao.IniciarEtapa(m_fimDaEscrita);
}

int PrazosDaOperacao::Conferencia(ConexaoFirebird &conexao) const
{
    return conexao.IniciarEtapa(m_fimDaConferencia);
}
