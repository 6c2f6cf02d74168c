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
    LerConfiguracao(m_locais, m_senhaPadrao, m_config);
}

void OperacaoDeContingencia::ConfigurarConexao()
{
    m_dllUsada = LocalizarFbClient(m_locais.pastaDoExecutavel);
    m_conexao.Configurar(ParametrosDaLoja(m_config, m_dllUsada));
}

int OperacaoDeContingencia::ExecutarSQL(const QString &sql, const QVariantList &valores,
                                        const QList<TFieldType> &tipos)
{
    return ExecutarNumaTransacao(m_conexao, sql, valores, tipos);
}

void OperacaoDeContingencia::ConectarPelaConfiguracao(RelatorioDaOperacao &relatorio)
{
    relatorio.Progresso(kStatusLendoConfiguracao);
    relatorio.Detalhe(QString());
    CarregarConfiguracao();
    relatorio.Detalhe(TextoDetalheConfiguracao(m_config.iniUsado, m_config.servidor, m_config.caminho));
    ConfigurarConexao();
    relatorio.Progresso(kStatusConectando);
    m_conexao.Abrir();
}

EstadoDoCliente OperacaoDeContingencia::Cliente() const
{
    if (m_conexao.ClienteCarregado())
        return EstadoDoCliente::Carregado;
    return m_dllUsada.isEmpty() ? EstadoDoCliente::NaoEncontrado : EstadoDoCliente::NaoCarregou;
}

void OperacaoDeContingencia::Capturar(Desfecho &desfecho, const std::function<void()> &passos)
{
    try {
        passos();
    } catch (const EAvisoConfiguracao &aviso) {
        desfecho.tipo = Desfecho::Tipo::AvisoDeConfiguracao;
        desfecho.mensagem = aviso.Message();
    } catch (const Exception &erro) {
        desfecho.tipo = Desfecho::Tipo::Erro;
        desfecho.mensagem = erro.Message();
        desfecho.cliente = Cliente();
    }
    desfecho.iniUsado = m_config.iniUsado;
    if (!desfecho.iniUsado.isEmpty()) {
        desfecho.servidor = m_config.servidor;
        desfecho.caminho = m_config.caminho;
    }
}

Desfecho OperacaoDeContingencia::Executar(bool desativar, const QDateTime &fim, RelatorioDaOperacao &relatorio)
{
    Desfecho desfecho;
    desfecho.desativar = desativar;
    const Separadores separadores = Separadores::DoLocal(QLocale::system());
    if (!desativar) {
        desfecho.fim = fim;
        try {
            ValidarFim(fim, QDateTime::currentDateTime(), separadores);
        } catch (const EAvisoConfiguracao &aviso) {
            desfecho.tipo = Desfecho::Tipo::FimNaoFuturo;
            desfecho.mensagem = aviso.Message();
            return desfecho;
        }
    }
    m_config = {};
    const auto fechar = qScopeGuard([this] { m_conexao.Fechar(); });
    Capturar(desfecho, [&] {
        ConectarPelaConfiguracao(relatorio);
        if (!desativar) {
            relatorio.Progresso(kStatusAtivando);
            desfecho.linhasMsaut = ExecutarSQL(kSqlAtivarCaixas);
            relatorio.Progresso(TextoGravandoFim(fim, separadores));
            desfecho.linhasPadrao = ExecutarSQL(kSqlGravarFim, {fim}, {TFieldType::ftTimeStamp});
        } else {
            relatorio.Progresso(kStatusDesativando);
            desfecho.linhasMsaut = ExecutarSQL(kSqlDesativarCaixas);
            relatorio.Progresso(kStatusLimpandoFim);
            desfecho.linhasPadrao = ExecutarSQL(kSqlLimparFim);
        }
        relatorio.Progresso(kStatusDesconectando);
        m_conexao.Fechar();
        desfecho.tipo = Desfecho::Tipo::Sucesso;
    });
    return desfecho;
}

Desfecho OperacaoDeContingencia::LerSituacao()
{
    Desfecho desfecho;
    m_config = {};
    const auto fechar = qScopeGuard([this] { m_conexao.Fechar(); });
    RelatorioSilencioso semRelatorio; // a state query shows no progress
    Capturar(desfecho, [&] {
        ConectarPelaConfiguracao(semRelatorio);
        m_conexao.IniciarTransacao(ModoDaTransacao::Leitura);
        SituacaoDosCaixas &situacao = desfecho.situacao;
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
        desfecho.tipo = Desfecho::Tipo::Sucesso;
    });
    return desfecho;
}
