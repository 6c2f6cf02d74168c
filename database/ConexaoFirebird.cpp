#include "ConexaoFirebird.h"

#include "BlocoDoComando.h"
#include "BlocosDeParametros.h"
#include "ClassificacaoDoErro.h"
#include "ClienteFirebird.h"
#include "DescritorDeEntrada.h"
#include "DescritorDeSaida.h"
#include "ErroFirebird.h"
#include "LigacaoComPrazo.h"
#include "StatusDoComando.h"
#include "TextoSql.h"
#include "TextosDoBanco.h"

#include <QElapsedTimer>

namespace {

// A statement handle of the client, freed on every way out by `liberar` (which must not throw).
class Comando
{
public:
    explicit Comando(std::function<void(fb::Handle *)> liberar) : m_liberar(std::move(liberar)) {}
    ~Comando()
    {
        if (m_handle != fb::Handle{})
            m_liberar(&m_handle);
    }
    Comando(const Comando &) = delete;
    Comando &operator=(const Comando &) = delete;
    fb::Handle *Handle() { return &m_handle; }

private:
    std::function<void(fb::Handle *)> m_liberar;
    fb::Handle m_handle {};
};

} // namespace

ConexaoFirebird::ConexaoFirebird() : m_vigia(std::chrono::seconds(kPrazoDeRespostaSegundos)) {}

ConexaoFirebird::~ConexaoFirebird()
{
    Fechar();
}

void ConexaoFirebird::Configurar(ParametrosDaConexao parametros)
{
    Fechar();
    m_parametros = std::move(parametros);
    m_etapa.Encerrar();
}

void ConexaoFirebird::Abrir()
{
    if (Aberta())
        return;
    const QByteArray dpb = BlocoDeConexao(m_parametros.usuario, m_parametros.senha, kTempoLimiteConexaoSegundos);
    const QByteArray nome = m_parametros.TextoDeConexao().toUtf8();
    const QString &biblioteca = m_parametros.driver.VendorLib;

    // Unloading the client costs tens of milliseconds: it stays loaded until another library is asked for.
    if (!m_cliente || m_bibliotecaPedida != biblioteca) {
        m_cliente.reset();
        m_cliente = std::make_shared<ClienteFirebird>(biblioteca);
        m_bibliotecaPedida = biblioteca;
    }
    QElapsedTimer relogio;
    relogio.start();
    if (m_espiao)
        m_espiao("isc_attach_database");
    const std::shared_ptr<ClienteFirebird> cliente = m_cliente;
    const QString usuario = m_parametros.usuario;
    const FimDaLigacao fim = LigarComPrazo(
        [cliente, nome, dpb](fb::Status *status) {
            fb::Handle banco {};
            cliente->attachDatabase(status, 0, nome.constData(), &banco, short(dpb.size()), dpb.constData());
            return banco;
        },
        [cliente, usuario](const fb::Status *status) {
            return ComExplicacaoDaRecusa(status, usuario, cliente->Interpretar(status));
        },
        [cliente](fb::Handle banco) {
            fb::Status descarte[fb::kTamanhoStatus] = {};
            cliente->detachDatabase(descarte, &banco);
        },
        PrazoDaChamada());
    if (!fim.terminou) {
        // No attachment to cut short yet: the call ends on its own thread, inside the library.
        m_cliente->AbandonarLigacao();
        throw ErroDaLigacaoSemFim(SegundosDoPrazo());
    }
    if (fim.falhou) {
        const bool semResposta = LigacaoSemResposta(fim.codigo, std::chrono::milliseconds(relogio.elapsed()),
                                                    kTempoLimiteConexaoSegundos);
        throw ErroDaLigacao(fim.codigo, fim.texto, semResposta, kTempoLimiteConexaoSegundos);
    }
    m_banco = fim.banco;
}

std::chrono::milliseconds ConexaoFirebird::PrazoDaChamada() const
{
    return m_etapa.DaChamada(std::chrono::steady_clock::now(), m_vigia.Prazo());
}

int ConexaoFirebird::SegundosDoPrazo() const
{
    return m_etapa.Segundos(m_vigia.Prazo());
}

int ConexaoFirebird::IniciarEtapa(std::optional<std::chrono::steady_clock::time_point> ate)
{
    return m_etapa.Iniciar(std::chrono::steady_clock::now(), m_vigia.Prazo(), ate);
}

QString ConexaoFirebird::Interpretar(const fb::Status *status, int linhasDoCabecalho) const
{
    if (linhasDoCabecalho == 0)
        return m_cliente->Interpretar(status);
    const StatusDoComando doComando(status, linhasDoCabecalho);
    return m_cliente->Interpretar(doComando.Vetor());
}

template<typename F>
void ConexaoFirebird::Chamar(const char *nome, fb::Status *status, F &&chamada, int linhasDoCabecalho)
{
    if (m_espiao)
        m_espiao(nome);
    bool estourou = false;
    bool interrompeu = false;
    if (m_cliente->cancelOperation && Aberta()) {
        const ClienteFirebird *cliente = m_cliente.get();
        const fb::Handle banco = m_banco;
        const auto cancelar = [cliente, banco](unsigned short como) {
            fb::Status s[fb::kTamanhoStatus] = {};
            fb::Handle h = banco;
            cliente->cancelOperation(s, &h, como);
        };
        // Just before the deadline the server is asked to cancel the call: one that is there answers, and
        // the call ends told as busy; at the deadline the client side is closed, told as no answer.
        const Vigia::Chamada vigiada(m_vigia, [cancelar] { cancelar(fb::kCancelarAbortar); }, PrazoDaChamada(),
                                     [cancelar] { cancelar(fb::kCancelarLevantar); });
        chamada();
        estourou = vigiada.Estourou();
        interrompeu = vigiada.Interrompeu();
    } else {
        chamada();
    }
    // The call's own status decides: one that succeeded just as the deadline passed did its work (a
    // commit is committed), even though the watchdog has cut the attachment meanwhile.
    if (!FalhouFb(status))
        return;
    if (ConexaoPerdida(status[1], estourou))
        m_conexaoCaiu = true;
    const FalhaDaChamada falha = ClassificarFalha(status[1], estourou, interrompeu);
    // Past the deadline the block's lines are left as the client names them.
    const QString texto = estourou ? m_cliente->Interpretar(status) : Interpretar(status, linhasDoCabecalho);
    if (estourou)
        Abandonar();
    throw ErroDaChamada(falha, status, texto, SegundosDoPrazo(), m_parametros.usuario);
}

void ConexaoFirebird::Abandonar() noexcept
{
    m_conexaoCaiu = false;
    if (!m_cliente || !Aberta()) {
        m_transacao = {};
        return;
    }
    fb::Status status[fb::kTamanhoStatus] = {};
    if (m_cliente->cancelOperation) {
        // Closes the client's side: the server rolls back what the attachment held. A rollback or a detach
        // after it cannot reach the server, and a failed detach is noted in the client's firebird.log.
        m_cliente->cancelOperation(status, &m_banco, fb::kCancelarAbortar);
        m_cliente->LargarConexaoPerdida();
    } else {
        // A client too old to cut a call short: its only way to let go of the attachment.
        if (TransacaoAtiva())
            m_cliente->rollbackTransaction(status, &m_transacao);
        m_cliente->detachDatabase(status, &m_banco);
    }
    m_transacao = {};
    m_banco = {};
}

void ConexaoFirebird::Fechar() noexcept
{
    if (!m_cliente || !Aberta()) {
        m_transacao = {};
        return;
    }
    // A connection known broken takes no more calls: each would fail, the detach noting it in a file.
    if (m_conexaoCaiu) {
        Abandonar();
        return;
    }
    try {
        fb::Status status[fb::kTamanhoStatus] = {};
        if (TransacaoAtiva()) {
            Chamar("isc_rollback_transaction", status,
                   [&] { m_cliente->rollbackTransaction(status, &m_transacao); });
            m_transacao = {};
        }
        Chamar("isc_detach_database", status, [&] { m_cliente->detachDatabase(status, &m_banco); });
        m_banco = {};
    } catch (...) {
        Abandonar();
    }
}

QString ConexaoFirebird::BibliotecaCarregada() const
{
    return m_cliente ? m_cliente->ArquivoCarregado() : QString();
}

bool ConexaoFirebird::PodeInterromper() const
{
    return m_cliente && m_cliente->cancelOperation;
}

void ConexaoFirebird::ExigirAberta() const
{
    if (!Aberta())
        throw EFirebird(TextoConexaoFechada());
}

void ConexaoFirebird::ExigirTransacao() const
{
    ExigirAberta();
    if (!TransacaoAtiva())
        throw EFirebird(TextoSemTransacao());
}

IdentidadeDoBanco ConexaoFirebird::LerIdentidade()
{
    ExigirAberta();
    const char itens[] = {fb::kInfoDbId, fb::kInfoCreationDate, fb::kInfoEnd};
    // Two names of at most 255 bytes each, the host the client appends, the date: room to spare.
    char resposta[1024] = {};
    fb::Status status[fb::kTamanhoStatus] = {};
    Chamar("isc_database_info", status, [&] {
        m_cliente->databaseInfo(status, &m_banco, short(sizeof itens), itens, short(sizeof resposta), resposta);
    });
    return IdentidadeDaResposta(QByteArray(resposta, int(sizeof resposta)));
}

void ConexaoFirebird::IniciarTransacao(ModoDaTransacao modo)
{
    ExigirAberta();
    if (TransacaoAtiva())
        throw EFirebird(TextoTransacaoJaAtiva());
    const QByteArray tpb = BlocoDeTransacao(modo, modo == ModoDaTransacao::LeituraDoQueAssentou
                                                       ? kTempoLimiteBloqueioNaLeituraSegundos
                                                       : kTempoLimiteBloqueioSegundos);
    fb::Teb teb {&m_banco, std::int32_t(tpb.size()), tpb.constData()};
    fb::Status status[fb::kTamanhoStatus] = {};
    fb::Handle transacao {};
    Chamar("isc_start_multiple", status, [&] { m_cliente->startMultiple(status, &transacao, 1, &teb); });
    m_transacao = transacao;
}

void ConexaoFirebird::Confirmar()
{
    ExigirTransacao();
    fb::Status status[fb::kTamanhoStatus] = {};
    Chamar("isc_commit_transaction", status, [&] { m_cliente->commitTransaction(status, &m_transacao); });
    m_transacao = {};
}

void ConexaoFirebird::Desfazer()
{
    ExigirTransacao();
    fb::Status status[fb::kTamanhoStatus] = {};
    try {
        Chamar("isc_rollback_transaction", status, [&] { m_cliente->rollbackTransaction(status, &m_transacao); });
    } catch (...) {
        Abandonar(); // a transaction that cannot be rolled back must not keep its locks
        throw;
    }
    m_transacao = {};
}

ResultadoDoComando ConexaoFirebird::Executar(const QString &sql, const QVariantList &valores,
                                             const QList<TFieldType> &tipos, const LeituraNoComando &leitura)
{
    ExigirTransacao();
    if (valores.size() != tipos.size())
        throw EFirebird(TextoValorSemTipo());
    const QStringList parametros = NomesDosParametros(sql);
    const int n = int(valores.size());
    if (parametros.size() != n)
        throw EFirebird(TextoParametrosDiferentes(int(parametros.size()), n));
    DescritorDeEntrada entrada(n);
    for (int i = 0; i < n; ++i) {
        switch (tipos[i]) {
        case TFieldType::ftTimeStamp:
            entrada.VincularTimestamp(i, valores[i]);
            break;
        }
    }
    // The count is read as a 64-bit integer (a dialect 1 database has no BIGINT to declare): read into a
    // 32-bit column the 3.0 client gave 0, and the change was not there, once the process had run the
    // same block before.
    QList<TipoDaColuna> colunas {TipoDaColuna::Inteiro};
    for (const auto &coluna : leitura.colunas + leitura.antes.colunas)
        colunas << coluna.second;
    DescritorDeSaida saida;
    saida.Declarar(colunas);
    const QByteArray texto = ComandoNoBloco(sql, parametros, leitura).toUtf8();
    fb::Status status[fb::kTamanhoStatus] = {};
    Chamar("isc_dsql_exec_immed2", status, [&] {
        m_cliente->dsqlExecImmed2(status, &m_banco, &m_transacao, 0, texto.constData(), fb::kDialeto3,
                                  n > 0 ? entrada.Da() : nullptr, saida.Da());
    }, kLinhasDoCabecalho);
    // The statement ran, but a reply that does not say how many rows it changed is no success.
    const QVariantList linha = saida.Linha();
    const QVariant linhas = linha.value(0);
    if (!linhas.isValid())
        throw EFirebird(TextoSemContagemDeLinhas());
    return {int(linhas.toLongLong()), linha.mid(1)};
}

QVariantList ConexaoFirebird::ConsultarUmaLinha(const QString &sql, const QList<TipoDaColuna> &tipos)
{
    ExigirTransacao();
    DescritorDeSaida saida;
    saida.Declarar(tipos);
    const QByteArray texto = sql.toUtf8();
    fb::Status status[fb::kTamanhoStatus] = {};
    Chamar("isc_dsql_exec_immed2", status, [&] {
        m_cliente->dsqlExecImmed2(status, &m_banco, &m_transacao, 0, texto.constData(), fb::kDialeto3, nullptr,
                                  saida.Da());
    });
    return saida.Linha();
}

QVariantList ConexaoFirebird::ConsultarUmaLinha(const QString &sql, const QList<TipoDaColuna> &tipos,
                                              const LeituraNoComando &leitura)
{
    if (leitura.colunas.isEmpty())
        return ConsultarUmaLinha(sql, tipos);
    QList<TipoDaColuna> colunas = tipos;
    for (const auto &coluna : leitura.colunas)
        colunas << coluna.second;
    return ConsultarUmaLinha(ConsultaNoBloco(sql, tipos, leitura), colunas);
}

void ConexaoFirebird::Preparar(fb::Handle *comando, const QString &sql, fb::XSqlDa *saida)
{
    fb::Status status[fb::kTamanhoStatus] = {};
    Chamar("isc_dsql_allocate_statement", status,
           [&] { m_cliente->dsqlAllocateStatement(status, &m_banco, comando); });
    const QByteArray texto = sql.toUtf8();
    Chamar("isc_dsql_prepare", status, [&] {
        m_cliente->dsqlPrepare(status, &m_transacao, comando, 0, texto.constData(), fb::kDialeto3, saida);
    });
}

void ConexaoFirebird::LiberarComando(fb::Handle *comando) noexcept
{
    // Freeing may be a round trip too (with a 2.5 client): under the watchdog, and never throwing.
    try {
        fb::Status status[fb::kTamanhoStatus] = {};
        Chamar("isc_dsql_free_statement", status,
               [&] { m_cliente->dsqlFreeStatement(status, comando, fb::kDsqlDrop); });
    } catch (...) {
    }
}

QList<QVariantList> ConexaoFirebird::Consultar(const QString &sql)
{
    ExigirTransacao();
    const ClienteFirebird &cliente = *m_cliente;
    fb::Status status[fb::kTamanhoStatus] = {};
    Comando comando([this](fb::Handle *handle) { LiberarComando(handle); });
    DescritorDeSaida saida;
    Preparar(comando.Handle(), sql, saida.Da());
    saida.Preparar();
    Chamar("isc_dsql_execute", status,
           [&] { cliente.dsqlExecute(status, &m_transacao, comando.Handle(), fb::kSqlDaVersion1, nullptr); });
    QList<QVariantList> linhas;
    for (;;) {
        fb::Status retorno = 0;
        Chamar("isc_dsql_fetch", status,
               [&] { retorno = cliente.dsqlFetch(status, comando.Handle(), fb::kSqlDaVersion1, saida.Da()); });
        if (retorno == fb::kFimDosDados)
            return linhas;
        linhas << saida.Linha();
    }
}
