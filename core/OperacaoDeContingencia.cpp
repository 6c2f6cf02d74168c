#include "OperacaoDeContingencia.h"

#include "AcessoAoBanco.h"
#include "ClienteLocalizado.h"
#include "ComandosSql.h"
#include "EAvisoConfiguracao.h"
#include "ErroFirebird.h"
#include "LeituraDasConexoes.h"
#include "RelatorioDaOperacao.h"
#include "Textos.h"

#include <QLocale>
#include <QScopeGuard>
#include <algorithm>

struct OperacaoDeContingencia::DoBanco
{
    ConexaoFirebird conexao;
    PrazosDaOperacao prazos;
    LeituraNoComando leituraDasConexoes = LeituraDasConexoes();
};

QDateTime AgoraDoSistema()
{
    return QDateTime::currentDateTime();
}

OperacaoDeContingencia::OperacaoDeContingencia(LocaisDeBusca locais, Relogio relogio, QString senhaPadrao)
    : m_locais(std::move(locais))
    , m_relogio(std::move(relogio))
    , m_senhaPadrao(std::move(senhaPadrao))
    , m_doBanco(std::make_unique<DoBanco>())
    , m_conexao(m_doBanco->conexao)
    , m_prazos(m_doBanco->prazos)
    , m_leituraDasConexoes(m_doBanco->leituraDasConexoes)
{
}

OperacaoDeContingencia::~OperacaoDeContingencia() = default;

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
    return ExecutarNumaTransacao(m_conexao, sql, valores, tipos).linhas;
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
    // Within the connect step's bound, like the attach.
    if (m_aoConectar)
        m_aoConectar(m_conexao.LerIdentidade());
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

void OperacaoDeContingencia::Capturar(FatosDaOperacao &fatos, const std::function<void()> &passos)
{
    try {
        passos();
    } catch (const EAvisoConfiguracao &aviso) {
        fatos.parada = FatosDaOperacao::Parada::AvisoDeConfiguracao;
        fatos.mensagem = aviso.Message();
    } catch (const EFirebird &erro) {
        fatos.parada = FatosDaOperacao::Parada::Falha;
        fatos.mensagem = erro.Message();
        fatos.cliente = Cliente(erro.Origem());
    } catch (const Exception &erro) {
        fatos.parada = FatosDaOperacao::Parada::Falha;
        fatos.mensagem = erro.Message();
        fatos.cliente = Cliente(OrigemDoErro::Local);
    } catch (const std::exception &erro) {
        // Memory, a thread, a fault of the program's own: what was sent by then is what the rule weighs.
        fatos.parada = FatosDaOperacao::Parada::Inesperada;
        fatos.mensagem = TextoErroInesperado(QString::fromLocal8Bit(erro.what()));
        fatos.cliente = EstadoDoCliente::SemRecursoDoSistema;
    }
    fatos.iniUsado = m_config.iniUsado;
    if (!fatos.iniUsado.isEmpty()) {
        fatos.servidor = m_config.servidor;
        fatos.caminho = m_config.caminho;
    }
}

ResultadoDoComando OperacaoDeContingencia::Gravar(const QString &sql, const QVariantList &valores,
                                                 const QList<TFieldType> &tipos, const LeituraNoComando &leitura,
                                                 Desfecho::Gravado &parte, FatosDaOperacao &fatos,
                                                 const std::function<void(const ResultadoDoComando &)> &antesDeConfirmar)
{
    try {
        const ResultadoDoComando resultado =
            ExecutarNumaTransacao(m_conexao, sql, valores, tipos, leitura, [&](const ResultadoDoComando &lido) {
                if (antesDeConfirmar)
                    antesDeConfirmar(lido);
                parte = Desfecho::Gravado::Incerto;
            });
        parte = Desfecho::Gravado::Sim;
        return resultado;
    } catch (const EFirebird &erro) {
        // Another transaction held the rows, or committed them while this one waited: the server tells
        // the two apart by no code of its own.
        if (parte == Desfecho::Gravado::Nao && erro.LinhasOcupadas())
            fatos.linhasOcupadas = true;
        throw;
    }
}

ResultadoDoComando OperacaoDeContingencia::GravarLendoConexoes(const QString &sql, const QVariantList &valores,
                                                              const QList<TFieldType> &tipos,
                                                              const LeituraNoComando &leitura,
                                                              Desfecho::Gravado &parte, FatosDaOperacao &fatos)
{
    const auto proprias = leitura.colunas.size();
    ResultadoDoComando resultado =
        Gravar(sql, valores, tipos, ComLeitura(leitura, m_leituraDasConexoes), parte, fatos,
               [&](const ResultadoDoComando &lido) { fatos.conexoes = ConexoesDasColunas(lido.lidos.mid(proprias), m_relogio()); });
    resultado.lidos = resultado.lidos.mid(0, proprias);
    return resultado;
}

Desfecho OperacaoDeContingencia::Executar(Desfecho::Operacao qual, const QDateTime &fim, RelatorioDaOperacao &relatorio)
{
    if (qual == Desfecho::Operacao::Situacao)
        return LerSituacao();
    const bool desativar = qual == Desfecho::Operacao::Desativacao;
    FatosDaOperacao fatos;
    fatos.operacao = qual;
    const Separadores separadores = Separadores::DoLocal(QLocale::system());
    if (!desativar) {
        fatos.fimGuardado = fim;
        try {
            ValidarFim(fim, m_relogio(), separadores);
        } catch (const EFimRecusado &aviso) {
            fatos.parada = FatosDaOperacao::Parada::FimNaoFuturo;
            fatos.mensagem = aviso.Message();
            return Concluir(fatos);
        }
    }
    m_config = {};
    const auto fechar = qScopeGuard([this] { m_conexao.Fechar(); });
    Capturar(fatos, [&] {
        ConectarPelaConfiguracao(relatorio);
        relatorio.Progresso(desativar ? kStatusDesativando : kStatusAtivando, m_prazos.Etapa(m_conexao));
        const ResultadoDoComando caixas = GravarLendoConexoes(desativar ? kSqlDesativarCaixas : kSqlAtivarCaixas, {},
                                                              {}, kLeituraDosCaixas, fatos.caixas, fatos);
        fatos.linhasMsaut = caixas.linhas;
        fatos.lidoNosCaixas = SituacaoDaLinha(caixas.lidos.mid(0, 3)); // the terminals' three columns
        // No terminal: a database without terminals is no shop's, and its defaults stay as they are.
        if (SemCaixas(fatos))
            return;
        relatorio.Progresso(desativar ? kStatusLimpandoFim : TextoGravandoFim(fim, separadores),
                            m_prazos.Etapa(m_conexao));
        // A view's rows cannot be held: its terminals are read as they stand.
        const bool tabela = ValorLido(kLeituraDosCaixas, caixas, QStringLiteral("MSAUT_E_TABELA")).toInt() > 0;
        const LeituraNoComando &doFim = tabela ? kLeituraDoFimEDosCaixas : kLeituraDoFimEDosCaixasNumaVisao;
        const LeituraNoComando leitura = desativar ? doFim : ComOFimNaColuna(doFim);
        const auto conferir = [&](const ResultadoDoComando &lido) {
            fatos.lidoNoFim = SituacaoDaLinha(lido.lidos);
            fatos.lidoAntesDoFim = SituacaoDaLinha(
                {ValorLido(leitura, lido, QStringLiteral("CAIXAS_ANTES")),
                 ValorLido(leitura, lido, QStringLiteral("EM_CONTINGENCIA_ANTES")),
                 ValorLido(leitura, lido, QStringLiteral("NORMAIS_ANTES"))});
            const QVariant naColuna = ValorLido(leitura, lido, QStringLiteral("FIM_NA_COLUNA"));
            if (naColuna.isValid())
                fatos.fimGuardado = naColuna.toDateTime();
            ConferirAntesDeConfirmar(fatos, fim, separadores);
        };
        const ResultadoDoComando padrao =
            desativar ? Gravar(kSqlLimparFim, {}, {}, leitura, fatos.fim, fatos, conferir)
                      : Gravar(kSqlGravarFim, {fim}, {TFieldType::ftTimeStamp}, leitura, fatos.fim, fatos, conferir);
        fatos.linhasPadrao = padrao.linhas;
        relatorio.Progresso(kStatusDesconectando, m_prazos.Etapa(m_conexao));
        m_conexao.Fechar();
    });
    // A lost answer, or another operation seen by the end moment's statement (whose own read of PADRAO
    // was rolled back with it): the read waits for what is in doubt, or the other one's end moment, to
    // settle. A statement that failed on rows held or changed by another transaction: what is committed
    // now, waiting for nothing.
    const bool perdida = fatos.caixas == Desfecho::Gravado::Incerto || fatos.fim == Desfecho::Gravado::Incerto;
    if (perdida || fatos.outraOperacao || fatos.linhasOcupadas) {
        relatorio.Progresso(kStatusConferindo, m_prazos.Conferencia(m_conexao));
        Conferir(fatos, perdida || fatos.outraOperacao ? ModoDaTransacao::LeituraDoQueAssentou : ModoDaTransacao::Leitura);
    }
    return Concluir(fatos);
}

void OperacaoDeContingencia::ConferirAntesDeConfirmar(FatosDaOperacao &fatos, const QDateTime &pedido,
                                                     const Separadores &separadores)
{
    const bool desativar = fatos.operacao == Desfecho::Operacao::Desativacao;
    // Fewer terminals at this operation's value, before the end moment was written, than its terminals'
    // statement left: another operation's came in between. The end moment is left as it was, so that it
    // stays the other one's.
    if (fatos.lidoNosCaixas && fatos.lidoAntesDoFim
        && OutraOperacaoNoMeio(*fatos.lidoNosCaixas, *fatos.lidoAntesDoFim, desativar)) {
        fatos.outraOperacao = true;
        throw Exception(TextoOutraOperacao(desativar));
    }
    // The moment asked for, as its column keeps it, is the one every row holds: whether it is still ahead.
    // Another moment stored instead is a trigger's, and the outcome says the end moment was not kept.
    const SituacaoDosCaixas &lido = *fatos.lidoNoFim;
    const QDateTime guardado = fatos.fimGuardado;
    if (desativar || lido.fins != QList<QDateTime> {guardado} || guardado > m_relogio())
        return;
    // Kept whole, it was in the future when checked: it passed while the statement waited. Kept as a
    // DATE column keeps it, the day alone, it may have begun already.
    throw Exception(guardado == pedido ? TextoFimPassouNaEspera(guardado, separadores)
                                            : TextoFimGuardadoJaPassou(guardado, separadores));
}

Desfecho OperacaoDeContingencia::Concluir(FatosDaOperacao &fatos) const
{
    fatos.agora = m_relogio();
    return DesfechoDosFatos(fatos, Separadores::DoLocal(QLocale::system()));
}

void OperacaoDeContingencia::Conferir(FatosDaOperacao &fatos, ModoDaTransacao modo)
{
    try {
        // After a lost answer the connection is not to be trusted; after a statement's failure it is.
        if (modo == ModoDaTransacao::LeituraDoQueAssentou)
            m_conexao.Fechar();
        m_conexao.Abrir();
        // The lost commit may still be on its way or being done: that read waits for it to settle.
        fatos.lida = LerSituacaoAberta(modo);
        m_conexao.Fechar();
    } catch (const EFirebird &erro) {
        fatos.conferencia = FatosDaOperacao::Conferencia::Falhou;
        fatos.erroDaConferencia = erro.Message();
        // The rows the read waits for are most likely held by this operation's own transaction, whose
        // commit went unanswered: the server lets go of them once it sees that connection gone.
        fatos.conferenciaPresa = erro.LinhasOcupadas();
        return;
    } catch (const Exception &erro) {
        fatos.conferencia = FatosDaOperacao::Conferencia::Falhou;
        fatos.erroDaConferencia = erro.Message();
        return;
    }
    fatos.conferencia = FatosDaOperacao::Conferencia::Lida;
}

SituacaoDosCaixas OperacaoDeContingencia::LerSituacaoAberta(ModoDaTransacao modo,
                                                            std::optional<ConexoesDaLoja> *conexoes)
{
    m_conexao.IniciarTransacao(modo);
    const QList<TipoDaColuna> tipos {TipoDaColuna::Inteiro, TipoDaColuna::Inteiro, TipoDaColuna::Inteiro,
                                     TipoDaColuna::Inteiro, TipoDaColuna::Inteiro, TipoDaColuna::Inteiro,
                                     TipoDaColuna::Momento, TipoDaColuna::Momento};
    const QVariantList linha =
        m_conexao.ConsultarUmaLinha(kSqlSituacao, tipos, conexoes ? m_leituraDasConexoes : LeituraNoComando {});
    if (conexoes)
        *conexoes = ConexoesDasColunas(linha.mid(tipos.size()), m_relogio());
    SituacaoDosCaixas situacao = SituacaoDaLinha(linha);
    if (situacao.finsDistintos > 2) {
        situacao.fins.clear();
        for (const QVariantList &fim : m_conexao.Consultar(kSqlFinsGravados))
            situacao.fins << fim.value(0).toDateTime();
        std::sort(situacao.fins.begin(), situacao.fins.end());
    }
    m_conexao.Confirmar();
    return situacao;
}

Desfecho OperacaoDeContingencia::LerSituacao()
{
    m_config = {};
    const auto fechar = qScopeGuard([this] { m_conexao.Fechar(); });
    RelatorioSilencioso semRelatorio; // a state query shows no progress
    FatosDaOperacao fatos;
    fatos.operacao = Desfecho::Operacao::Situacao;
    Capturar(fatos, [&] {
        ConectarPelaConfiguracao(semRelatorio);
        fatos.lida = LerSituacaoAberta(ModoDaTransacao::Leitura, &fatos.conexoes);
        fatos.conferencia = FatosDaOperacao::Conferencia::Lida;
    });
    return Concluir(fatos);
}
