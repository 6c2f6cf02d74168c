#include "OperacaoDeContingencia.h"

#include "AcessoAoBanco.h"
#include "ClienteLocalizado.h"
#include "ComandosSql.h"
#include "EAvisoConfiguracao.h"
#include "RelatorioDaOperacao.h"
#include "Textos.h"

#include <QLocale>
#include <QScopeGuard>
#include <algorithm>

OperacaoDeContingencia::OperacaoDeContingencia(LocaisDeBusca locais, QString senhaPadrao)
    : m_locais(std::move(locais)), m_senhaPadrao(std::move(senhaPadrao))
{
}

void OperacaoDeContingencia::CarregarConfiguracao()
{
    ::CarregarConfiguracao(m_locais, m_senhaPadrao, m_config);
}

void OperacaoDeContingencia::ConfigurarConexao()
{
    m_dllUsada = LocalizarFbClient(m_locais.pastaDoExecutavel);
    ::ConfigurarConexao(m_config, m_dllUsada, m_driver, m_conexao);
}

int OperacaoDeContingencia::ExecutarSQL(const QString &sql, const QVariantList &valores,
                                        const QList<TFieldType> &tipos)
{
    return ::ExecutarSQL(m_conexao, sql, valores, tipos);
}

void OperacaoDeContingencia::ConectarPelaConfiguracao(RelatorioDaOperacao *relatorio)
{
    if (relatorio) {
        relatorio->Progresso(kStatusLendoConfiguracao);
        relatorio->Detalhe(QString());
    }
    CarregarConfiguracao();
    if (relatorio)
        relatorio->Detalhe(TextoDetalheConfiguracao(m_config.iniUsado, m_config.servidor, m_config.caminho));
    ConfigurarConexao();
    if (relatorio)
        relatorio->Progresso(kStatusConectando);
    m_conexao.Abrir();
}

void OperacaoDeContingencia::Executar(bool desativar, const QDateTime &fim, RelatorioDaOperacao &relatorio)
{
    // After a failure the outcome is told while the connection is still open; it closes right after.
    const auto fechar = qScopeGuard([this] { m_conexao.Fechar(); });
    try {
        const Separadores separadores = Separadores::DoLocal(QLocale::system());
        if (!desativar)
            ValidarFim(fim, QDateTime::currentDateTime(), separadores);
        ConectarPelaConfiguracao(&relatorio);

        int linhasMsaut = 0;
        int linhasPadrao = 0;
        if (!desativar) {
            relatorio.Progresso(kStatusAtivando);
            linhasMsaut = ExecutarSQL(kSqlAtivarCaixas);
            relatorio.Progresso(TextoGravandoFim(fim, separadores));
            linhasPadrao = ExecutarSQL(kSqlGravarFim, {fim}, {TFieldType::ftTimeStamp});
        } else {
            relatorio.Progresso(kStatusDesativando);
            linhasMsaut = ExecutarSQL(kSqlDesativarCaixas);
            relatorio.Progresso(kStatusLimpandoFim);
            linhasPadrao = ExecutarSQL(kSqlLimparFim);
        }
        relatorio.Progresso(kStatusDesconectando);
        m_conexao.Fechar();
        relatorio.Sucesso(desativar, linhasMsaut, linhasPadrao);
    } catch (const EAvisoConfiguracao &aviso) {
        relatorio.Aviso(aviso.Message());
    } catch (const Exception &erro) {
        relatorio.Erro(desativar, erro.Message(), DicaDoErro(SemBibliotecaCliente()));
    }
}

SituacaoDosCaixas OperacaoDeContingencia::LerSituacao()
{
    const auto fechar = qScopeGuard([this] { m_conexao.Fechar(); });
    ConectarPelaConfiguracao(nullptr);
    m_conexao.IniciarTransacao(ModoDaTransacao::Leitura);
    SituacaoDosCaixas situacao;
    const QList<QVariantList> contagem = m_conexao.Consultar(kSqlContarCaixas);
    if (!contagem.isEmpty() && contagem.first().size() == 2) {
        situacao.caixas = contagem.first().at(0).toInt();
        situacao.emContingencia = contagem.first().at(1).toInt();
    }
    for (const QVariantList &linha : m_conexao.Consultar(kSqlFinsGravados)) {
        const QVariant fim = linha.value(0);
        if (fim.isValid())
            situacao.fins << fim.toDateTime();
    }
    std::sort(situacao.fins.begin(), situacao.fins.end());
    m_conexao.Confirmar();
    return situacao;
}
