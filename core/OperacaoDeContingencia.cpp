#include "OperacaoDeContingencia.h"

#include "AcessoAoBanco.h"
#include "ClienteLocalizado.h"
#include "ComandosSql.h"
#include "EAvisoConfiguracao.h"
#include "ErroFirebird.h"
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

EstadoDoCliente OperacaoDeContingencia::Cliente(OrigemDoErro origem) const
{
    if (!m_conexao.ClienteCarregado())
        return m_dllUsada.isEmpty() ? EstadoDoCliente::NaoEncontrado : EstadoDoCliente::NaoCarregou;
    switch (origem) {
    case OrigemDoErro::Ocupado:
        return EstadoDoCliente::Ocupado;
    case OrigemDoErro::ConexaoRecusada:
        return EstadoDoCliente::ConexaoRecusada;
    case OrigemDoErro::Recusa:
        return EstadoDoCliente::Recusado;
    case OrigemDoErro::SemResposta:
    case OrigemDoErro::Local:
        break;
    }
    return EstadoDoCliente::Carregado;
}

FatosDaOperacao::Parada OperacaoDeContingencia::Capturar(Desfecho &desfecho, const std::function<void()> &passos)
{
    FatosDaOperacao::Parada parada = FatosDaOperacao::Parada::Nenhuma;
    try {
        passos();
    } catch (const EAvisoConfiguracao &aviso) {
        parada = FatosDaOperacao::Parada::AvisoDeConfiguracao;
        desfecho.mensagem = aviso.Message();
    } catch (const EFirebird &erro) {
        parada = FatosDaOperacao::Parada::Falha;
        desfecho.mensagem = erro.Message();
        desfecho.cliente = Cliente(erro.Origem());
    } catch (const Exception &erro) {
        parada = FatosDaOperacao::Parada::Falha;
        desfecho.mensagem = erro.Message();
        desfecho.cliente = Cliente(OrigemDoErro::Local);
    }
    desfecho.iniUsado = m_config.iniUsado;
    if (!desfecho.iniUsado.isEmpty()) {
        desfecho.servidor = m_config.servidor;
        desfecho.caminho = m_config.caminho;
    }
    return parada;
}

int OperacaoDeContingencia::Gravar(const QString &sql, const QVariantList &valores, const QList<TFieldType> &tipos,
                                   Desfecho::Gravado &parte, const std::function<void()> &antesDeConfirmar)
{
    const int linhas = ExecutarNumaTransacao(m_conexao, sql, valores, tipos, [&] {
        if (antesDeConfirmar)
            antesDeConfirmar();
        parte = Desfecho::Gravado::Incerto;
    });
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
    FatosDaOperacao fatos;
    fatos.operacao = qual;
    const Separadores separadores = Separadores::DoLocal(QLocale::system());
    if (!desativar) {
        desfecho.fim = fim;
        fatos.fimGuardado = fim;
        try {
            ValidarFim(fim, QDateTime::currentDateTime(), separadores);
        } catch (const EAvisoConfiguracao &aviso) {
            fatos.parada = FatosDaOperacao::Parada::FimNaoFuturo;
            desfecho.mensagem = aviso.Message();
            return Concluir(desfecho, fatos);
        }
    }
    m_config = {};
    const auto fechar = qScopeGuard([this] { m_conexao.Fechar(); });
    fatos.parada = Capturar(desfecho, [&] {
        ConectarPelaConfiguracao(relatorio);
        relatorio.Progresso(desativar ? kStatusDesativando : kStatusAtivando, m_prazos.Etapa(m_conexao));
        desfecho.linhasMsaut = Gravar(desativar ? kSqlDesativarCaixas : kSqlAtivarCaixas, {}, {}, fatos.caixas);
        // No terminal changed: a database without terminals is no shop's, and its defaults stay as they are.
        if (desfecho.linhasMsaut == 0) {
            fatos.caixas = Desfecho::Gravado::Nao;
            throw EAvisoConfiguracao(TextoSemCaixas(m_config.iniUsado, m_config.servidor, m_config.caminho));
        }
        relatorio.Progresso(desativar ? kStatusLimpandoFim : TextoGravandoFim(fim, separadores),
                            m_prazos.Etapa(m_conexao));
        if (desativar)
            fatos.linhasPadrao = Gravar(kSqlLimparFim, {}, {}, fatos.fim);
        else {
            // A login that may write PADRAO but not read it: the moment as its column keeps it.
            m_conexao.LerDepoisDoComando(kSqlFimGuardado, kSqlFimComoAColunaGuarda);
            fatos.linhasPadrao = Gravar(kSqlGravarFim, {fim}, {TFieldType::ftTimeStamp}, fatos.fim,
                                        [&] { ConferirFimGuardado(desfecho, fatos, separadores); });
        }
        desfecho.linhasPadrao = fatos.linhasPadrao;
        relatorio.Progresso(kStatusDesconectando, m_prazos.Etapa(m_conexao));
        m_conexao.Fechar();
    });
    if (fatos.parada == FatosDaOperacao::Parada::AvisoDeConfiguracao && desfecho.linhasMsaut == 0)
        fatos.parada = FatosDaOperacao::Parada::SemCaixas;
    if (fatos.caixas == Desfecho::Gravado::Incerto || fatos.fim == Desfecho::Gravado::Incerto) {
        relatorio.Progresso(kStatusConferindo, m_prazos.Conferencia(m_conexao));
        Conferir(desfecho, fatos);
    }
    return Concluir(desfecho, fatos);
}

void OperacaoDeContingencia::ConferirFimGuardado(Desfecho &desfecho, FatosDaOperacao &fatos,
                                                 const Separadores &separadores)
{
    // No row read (an empty PADRAO) leaves the moment asked for: nothing was stored anyway.
    const QVariant lido = m_conexao.LidoDepoisDoComando();
    const QDateTime pedido = desfecho.fim;
    const QDateTime guardado = lido.isValid() ? lido.toDateTime() : pedido;
    desfecho.fim = guardado;
    fatos.fimGuardado = guardado;
    if (guardado > QDateTime::currentDateTime())
        return;
    // Kept whole, it was in the future when checked: it passed while the statement waited. Kept as a
    // DATE column keeps it, the day alone, it may have begun already.
    throw Exception(guardado == pedido ? TextoFimPassouNaEspera(guardado, separadores)
                                       : TextoFimGuardadoJaPassou(guardado, separadores));
}

Desfecho OperacaoDeContingencia::Concluir(Desfecho &desfecho, const FatosDaOperacao &fatos)
{
    const DecisaoDoDesfecho decisao = DecidirDesfecho(fatos);
    desfecho.tipo = decisao.tipo;
    desfecho.caixasGravados = decisao.caixas;
    desfecho.fimGravado = decisao.fim;
    // A half known not written changed no row; a count whose answer was lost stays unknown.
    if (decisao.caixas == Desfecho::Gravado::Nao && !desfecho.linhasMsaut)
        desfecho.linhasMsaut = 0;
    if (decisao.fim == Desfecho::Gravado::Nao && !desfecho.linhasPadrao)
        desfecho.linhasPadrao = 0;
    if (decisao.tipo == Desfecho::Tipo::Parcial && fatos.parada == FatosDaOperacao::Parada::Nenhuma
        && fatos.linhasPadrao == 0)
        desfecho.mensagem = TextoPadraoVazia();
    // Nothing changed after a lost answer: the error, and what the database was found to hold.
    if (decisao.tipo == Desfecho::Tipo::Erro && desfecho.conferido)
        desfecho.mensagem += kCrLf + kCrLf + desfecho.conferencia;
    return desfecho;
}

void OperacaoDeContingencia::Conferir(Desfecho &desfecho, FatosDaOperacao &fatos)
{
    const Separadores separadores = Separadores::DoLocal(QLocale::system());
    try {
        m_conexao.Fechar();
        m_conexao.Abrir();
        // The lost commit may still be on its way or being done: the read waits for it to settle.
        fatos.lida = LerSituacaoAberta(ModoDaTransacao::LeituraDoQueAssentou);
        m_conexao.Fechar();
    } catch (const EFirebird &erro) {
        fatos.conferencia = FatosDaOperacao::Conferencia::Falhou;
        // The rows the read waits for are most likely held by this operation's own transaction, whose
        // commit went unanswered: the server lets go of them once it sees that connection gone.
        desfecho.conferencia = QStringLiteral("Não foi possível conferir o banco de dados: ")
                               + (erro.LinhasOcupadas() ? TextoLinhasPresasPelaPropriaOperacao() : erro.Message());
        return;
    } catch (const Exception &erro) {
        fatos.conferencia = FatosDaOperacao::Conferencia::Falhou;
        desfecho.conferencia = QStringLiteral("Não foi possível conferir o banco de dados: ") + erro.Message();
        return;
    }
    fatos.conferencia = FatosDaOperacao::Conferencia::Lida;
    desfecho.situacao = fatos.lida;
    desfecho.conferido = true;
    desfecho.conferencia = TextoConferido(fatos.lida, QDateTime::currentDateTime(), separadores);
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
    FatosDaOperacao fatos;
    fatos.operacao = Desfecho::Operacao::Situacao;
    fatos.parada = Capturar(desfecho, [&] {
        ConectarPelaConfiguracao(semRelatorio);
        desfecho.situacao = LerSituacaoAberta(ModoDaTransacao::Leitura);
    });
    // No terminal at all: as for a switch, most likely the settings name another database.
    if (fatos.parada == FatosDaOperacao::Parada::Nenhuma && desfecho.situacao.caixas == 0) {
        fatos.parada = FatosDaOperacao::Parada::SemCaixas;
        desfecho.mensagem = TextoSemCaixas(m_config.iniUsado, m_config.servidor, m_config.caminho);
    }
    return Concluir(desfecho, fatos);
}
