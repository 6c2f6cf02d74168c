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
    relatorio.Progresso(kStatusLendoConfiguracao, 0);
    relatorio.Detalhe(QString());
    CarregarConfiguracao();
    relatorio.Detalhe(TextoDetalheConfiguracao(m_config.iniUsado, m_config.servidor, m_config.caminho));
    ConfigurarConexao();
    m_prazos.Comecar(m_conexao);
    relatorio.Progresso(kStatusConectando, m_prazos.Etapa(m_conexao));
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

int OperacaoDeContingencia::Gravar(const QString &sql, const QVariantList &valores, const QList<TFieldType> &tipos,
                                   Desfecho::Gravado &parte)
{
    const int linhas = ExecutarNumaTransacao(m_conexao, sql, valores, tipos,
                                             [&parte] { parte = Desfecho::Gravado::Incerto; });
    parte = Desfecho::Gravado::Sim;
    return linhas;
}

Desfecho OperacaoDeContingencia::Executar(Desfecho::Operacao qual, const QDateTime &fim, RelatorioDaOperacao &relatorio)
{
    if (qual == Desfecho::Operacao::Situacao)
        return LerSituacao();
    const bool desativar = qual == Desfecho::Operacao::Desativacao;
    Desfecho desfecho;
    desfecho.operacao = qual;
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
    // Unknown until a statement's commit is answered; 0 at the end for one that is known not written.
    desfecho.linhasMsaut = -1;
    desfecho.linhasPadrao = -1;
    const auto fechar = qScopeGuard([this] { m_conexao.Fechar(); });
    Capturar(desfecho, [&] {
        ConectarPelaConfiguracao(relatorio);
        relatorio.Progresso(desativar ? kStatusDesativando : kStatusAtivando, m_prazos.Etapa(m_conexao));
        desfecho.linhasMsaut =
            Gravar(desativar ? kSqlDesativarCaixas : kSqlAtivarCaixas, {}, {}, desfecho.caixasGravados);
        // No terminal changed: a database without terminals is no shop's, and its defaults stay as they are.
        if (desfecho.linhasMsaut == 0) {
            desfecho.caixasGravados = Desfecho::Gravado::Nao;
            throw EAvisoConfiguracao(TextoSemCaixas(m_config.iniUsado, m_config.servidor, m_config.caminho));
        }
        relatorio.Progresso(desativar ? kStatusLimpandoFim : TextoGravandoFim(fim, separadores),
                            m_prazos.Etapa(m_conexao));
        desfecho.linhasPadrao = desativar ? Gravar(kSqlLimparFim, {}, {}, desfecho.fimGravado)
                                          : Gravar(kSqlGravarFim, {fim}, {TFieldType::ftTimeStamp}, desfecho.fimGravado);
        relatorio.Progresso(kStatusDesconectando, m_prazos.Etapa(m_conexao));
        m_conexao.Fechar();
        desfecho.tipo = Desfecho::Tipo::Sucesso;
    });
    if (desfecho.tipo == Desfecho::Tipo::Erro)
        ConcluirFalha(desfecho, relatorio);
    if (desfecho.linhasMsaut < 0 && desfecho.caixasGravados == Desfecho::Gravado::Nao)
        desfecho.linhasMsaut = 0;
    if (desfecho.linhasPadrao < 0 && desfecho.fimGravado == Desfecho::Gravado::Nao)
        desfecho.linhasPadrao = 0;
    return desfecho;
}

void OperacaoDeContingencia::ConcluirFalha(Desfecho &desfecho, RelatorioDaOperacao &relatorio)
{
    if (desfecho.caixasGravados == Desfecho::Gravado::Incerto || desfecho.fimGravado == Desfecho::Gravado::Incerto) {
        relatorio.Progresso(kStatusConferindo, m_prazos.Conferencia(m_conexao));
        Conferir(desfecho);
        return;
    }
    if (desfecho.caixasGravados == Desfecho::Gravado::Sim)
        desfecho.tipo = Desfecho::Tipo::Parcial;
}

namespace {

// Whether the state read back holds each half of the switch.
bool CaixasComutados(const SituacaoDosCaixas &situacao, bool desativar)
{
    return situacao.caixas > 0 && situacao.emContingencia == (desativar ? 0 : situacao.caixas);
}

bool FimComutado(const SituacaoDosCaixas &situacao, bool desativar, const QDateTime &fim)
{
    if (desativar)
        return situacao.fins.isEmpty();
    // A DATE column keeps the day alone.
    return situacao.fins.size() == 1
           && (situacao.fins.first() == fim || situacao.fins.first() == QDateTime(fim.date(), QTime(0, 0)));
}

} // namespace

void OperacaoDeContingencia::Conferir(Desfecho &desfecho)
{
    const Separadores separadores = Separadores::DoLocal(QLocale::system());
    try {
        m_conexao.Fechar();
        m_conexao.Abrir();
        // The lost commit may still be on its way or being done: the read waits for it to settle.
        desfecho.situacao = LerSituacaoAberta(ModoDaTransacao::LeituraDoQueAssentou);
        m_conexao.Fechar();
    } catch (const Exception &erro) {
        desfecho.tipo = Desfecho::Tipo::Incerto;
        desfecho.conferencia = QStringLiteral("Não foi possível conferir o banco de dados: ") + erro.Message();
        return;
    }
    desfecho.conferido = true;
    desfecho.conferencia = TextoConferido(desfecho.situacao, QDateTime::currentDateTime(), separadores);
    // A half whose commit was answered is known; the others are what the database holds now.
    if (desfecho.caixasGravados != Desfecho::Gravado::Sim)
        desfecho.caixasGravados = CaixasComutados(desfecho.situacao, desfecho.Desativacao()) ? Desfecho::Gravado::Sim
                                                                                            : Desfecho::Gravado::Nao;
    if (desfecho.fimGravado != Desfecho::Gravado::Sim)
        desfecho.fimGravado = FimComutado(desfecho.situacao, desfecho.Desativacao(), desfecho.fim)
                                  ? Desfecho::Gravado::Sim
                                  : Desfecho::Gravado::Nao;
    const bool caixas = desfecho.caixasGravados == Desfecho::Gravado::Sim;
    if (caixas && desfecho.fimGravado == Desfecho::Gravado::Sim)
        desfecho.tipo = Desfecho::Tipo::Sucesso;
    else if (caixas)
        desfecho.tipo = Desfecho::Tipo::Parcial;
    else // nothing changed: the error, and what the database was found to hold
        desfecho.mensagem += kCrLf + kCrLf + desfecho.conferencia;
}

SituacaoDosCaixas OperacaoDeContingencia::LerSituacaoAberta(ModoDaTransacao modo)
{
    SituacaoDosCaixas situacao;
    m_conexao.IniciarTransacao(modo);
    const QVariantList linha = m_conexao.ConsultarUmaLinha(
        kSqlSituacao, {TipoDaColuna::Inteiro, TipoDaColuna::Inteiro, TipoDaColuna::Inteiro, TipoDaColuna::Momento,
                       TipoDaColuna::Momento});
    situacao.caixas = linha.value(0).toInt();
    situacao.emContingencia = linha.value(1).toInt();
    const int fins = linha.value(2).toInt();
    if (fins > 2) {
        for (const QVariantList &fim : m_conexao.Consultar(kSqlFinsGravados)) {
            if (fim.value(0).isValid())
                situacao.fins << fim.value(0).toDateTime();
        }
    } else {
        // The first and the last are all there are.
        if (fins >= 1)
            situacao.fins << linha.value(3).toDateTime();
        if (fins == 2)
            situacao.fins << linha.value(4).toDateTime();
    }
    std::sort(situacao.fins.begin(), situacao.fins.end());
    m_conexao.Confirmar();
    return situacao;
}

Desfecho OperacaoDeContingencia::LerSituacao()
{
    Desfecho desfecho;
    desfecho.operacao = Desfecho::Operacao::Situacao;
    m_config = {};
    const auto fechar = qScopeGuard([this] { m_conexao.Fechar(); });
    RelatorioSilencioso semRelatorio; // a state query shows no progress
    Capturar(desfecho, [&] {
        ConectarPelaConfiguracao(semRelatorio);
        desfecho.situacao = LerSituacaoAberta(ModoDaTransacao::Leitura);
        desfecho.tipo = Desfecho::Tipo::Sucesso;
    });
    return desfecho;
}
