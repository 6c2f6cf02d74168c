#include "ConexaoFirebird.h"

#include "ClienteFirebird.h"
#include "ErroFirebird.h"
#include "StatusDoComando.h"
#include "TextoSql.h"
#include "TextosDoBanco.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Day 0 of Firebird's calendar is 17 November 1858, Julian day 2400001.
constexpr qint64 kDiaZeroDoFirebird = 2400001;

QDate DataDoFirebird(std::int32_t dias)
{
    return QDate::fromJulianDay(qint64(dias) + kDiaZeroDoFirebird);
}

void AcrescentarInteiro32(QByteArray &bloco, std::int32_t valor)
{
    for (int i = 0; i < 4; ++i)
        bloco.append(char((std::uint32_t(valor) >> (8 * i)) & 0xFF));
}

void AcrescentarTexto(QByteArray &bloco, char item, const QString &campo, const QString &texto)
{
    const QByteArray bytes = texto.toUtf8();
    if (bytes.size() > 255)
        throw EFirebird(QStringLiteral("%1 demais para o Firebird (mais de 255 bytes).").arg(campo));
    bloco.append(item);
    bloco.append(char(bytes.size()));
    bloco.append(bytes);
}

QByteArray BlocoDeConexao(const QString &usuario, const QString &senha)
{
    QByteArray dpb;
    dpb.append(fb::kDpbVersion1);
    AcrescentarTexto(dpb, fb::kDpbUserName, QStringLiteral("Nome de usuário longo"), usuario);
    AcrescentarTexto(dpb, fb::kDpbPassword, QStringLiteral("Senha longa"), senha);
    dpb.append(fb::kDpbConnectTimeout);
    dpb.append(char(4));
    AcrescentarInteiro32(dpb, ConexaoFirebird::kTempoLimiteConexaoSegundos);
    // The database path goes out as UTF-8, so that folder names beyond ASCII survive.
    dpb.append(fb::kDpbUtf8Filename);
    dpb.append(char(0));
    return dpb;
}

QByteArray BlocoDeTransacao(ModoDaTransacao modo)
{
    QByteArray tpb;
    tpb.append(fb::kTpbVersion3);
    if (modo == ModoDaTransacao::Leitura) {
        tpb.append(fb::kTpbRead);
        tpb.append(fb::kTpbReadCommitted);
        tpb.append(fb::kTpbRecVersion);
        tpb.append(fb::kTpbNoWait);
        return tpb;
    }
    const bool soLeitura = modo == ModoDaTransacao::LeituraDoQueAssentou;
    tpb.append(soLeitura ? fb::kTpbRead : fb::kTpbWrite);
    tpb.append(fb::kTpbReadCommitted);
    tpb.append(soLeitura ? fb::kTpbNoRecVersion : fb::kTpbRecVersion);
    tpb.append(fb::kTpbWait);
    tpb.append(fb::kTpbLockTimeout);
    tpb.append(char(4));
    AcrescentarInteiro32(tpb, soLeitura ? ConexaoFirebird::kTempoLimiteBloqueioNaLeituraSegundos
                                        : ConexaoFirebird::kTempoLimiteBloqueioSegundos);
    return tpb;
}


// An input descriptor for `n` parameters, with room for their values.
class Descritor
{
public:
    explicit Descritor(int n)
        : m_memoria(sizeof(fb::XSqlDa) + sizeof(fb::XSqlVar) * std::size_t(n > 1 ? n - 1 : 0))
        , m_valores(std::size_t(n))
        , m_indicadores(std::size_t(n))
    {
        Da()->version = fb::kSqlDaVersion1;
        Da()->sqln = std::int16_t(n > 0 ? n : 1);
        Da()->sqld = std::int16_t(n);
    }
    fb::XSqlDa *Da() { return reinterpret_cast<fb::XSqlDa *>(m_memoria.data()); }

    void VincularTimestamp(int i, const QVariant &valor)
    {
        fb::XSqlVar &var = Da()->sqlvar[i];
        var.sqltype = fb::kSqlTimestamp + 1; // nullable
        var.sqlscale = 0;
        var.sqlsubtype = 0;
        var.sqllen = sizeof(fb::Timestamp);
        var.sqldata = reinterpret_cast<char *>(&m_valores[std::size_t(i)]);
        var.sqlind = &m_indicadores[std::size_t(i)];
        if (!valor.isValid()) {
            m_indicadores[std::size_t(i)] = -1;
            return;
        }
        const QDateTime momento = valor.toDateTime();
        if (!momento.isValid())
            throw EFirebird(QStringLiteral("Valor de data/hora inválido no parâmetro %1.").arg(i + 1));
        m_valores[std::size_t(i)].data = std::int32_t(momento.date().toJulianDay() - kDiaZeroDoFirebird);
        m_valores[std::size_t(i)].hora = std::uint32_t(momento.time().msecsSinceStartOfDay()) * 10u;
        m_indicadores[std::size_t(i)] = 0;
    }

private:
    std::vector<std::max_align_t> m_memoria;
    std::vector<fb::Timestamp> m_valores;
    std::vector<std::int16_t> m_indicadores;
};

std::int16_t TipoNaSaida(TipoDaColuna tipo)
{
    switch (tipo) {
    case TipoDaColuna::Inteiro:
        return fb::kSqlInt64;
    case TipoDaColuna::Momento:
        break;
    case TipoDaColuna::Texto:
        return fb::kSqlVarying;
    }
    return fb::kSqlTimestamp;
}

// An output descriptor with room for the columns the prepare described.
class Saida
{
public:
    static constexpr int kMaxColunas = 16;
    Saida() : m_memoria(sizeof(fb::XSqlDa) + sizeof(fb::XSqlVar) * (kMaxColunas - 1)), m_indicadores(kMaxColunas)
    {
        Da()->version = fb::kSqlDaVersion1;
        Da()->sqln = kMaxColunas;
    }
    fb::XSqlDa *Da() { return reinterpret_cast<fb::XSqlDa *>(m_memoria.data()); }

    // Columns of the given types, as the client asks the server to send them.
    void Declarar(const QList<TipoDaColuna> &tipos)
    {
        if (tipos.size() > kMaxColunas)
            throw EFirebird(QStringLiteral("A consulta tem colunas demais (%1).").arg(tipos.size()));
        Da()->sqld = std::int16_t(tipos.size());
        for (int i = 0; i < int(tipos.size()); ++i) {
            fb::XSqlVar &var = Da()->sqlvar[i];
            var.sqltype = TipoNaSaida(tipos[i]);
            var.sqllen = tipos[i] == TipoDaColuna::Texto ? kBytesDeTexto : 8;
            var.sqlscale = 0;
            var.sqlsubtype = 0;
        }
        Preparar();
    }

    // Points every column at a buffer of its own size.
    void Preparar()
    {
        const int n = Da()->sqld;
        if (n > kMaxColunas)
            throw EFirebird(QStringLiteral("A consulta tem colunas demais (%1).").arg(n));
        m_dados.assign(std::size_t(n), {});
        for (int i = 0; i < n; ++i) {
            fb::XSqlVar &var = Da()->sqlvar[i];
            m_dados[std::size_t(i)].resize(std::size_t(var.sqllen) + 2 + sizeof(std::max_align_t));
            var.sqldata = reinterpret_cast<char *>(m_dados[std::size_t(i)].data());
            var.sqlind = &m_indicadores[std::size_t(i)];
            m_indicadores[std::size_t(i)] = -1; // NULL until a row comes
            var.sqltype |= 1; // every column may be NULL
        }
    }

    QVariantList Linha() const
    {
        QVariantList linha;
        const auto *da = const_cast<Saida *>(this)->Da();
        for (int i = 0; i < da->sqld; ++i)
            linha << Valor(da->sqlvar[i]);
        return linha;
    }

private:
    static QVariant Valor(const fb::XSqlVar &var)
    {
        if (var.sqlind && *var.sqlind < 0)
            return QVariant();
        const char *p = var.sqldata;
        switch (var.sqltype & ~1) {
        case fb::kSqlInt64:
            return qlonglong(*reinterpret_cast<const std::int64_t *>(p));
        case fb::kSqlVarying: {
            const auto tamanho = *reinterpret_cast<const std::uint16_t *>(p);
            return QByteArray(p + 2, std::min<int>(tamanho, var.sqllen));
        }
        case fb::kSqlTypeDate: // dialect 3's DATE: a day, read as that day's midnight
            return QDateTime(DataDoFirebird(*reinterpret_cast<const std::int32_t *>(p)), QTime(0, 0));
        case fb::kSqlTimestamp: {
            const auto *t = reinterpret_cast<const fb::Timestamp *>(p);
            return QDateTime(DataDoFirebird(t->data),
                             QTime::fromMSecsSinceStartOfDay(int(t->hora / 10u)));
        }
        default:
            throw EFirebird(QStringLiteral("Tipo de coluna não suportado (%1).").arg(var.sqltype & ~1));
        }
    }

    std::vector<std::max_align_t> m_memoria;
    std::vector<std::vector<std::max_align_t>> m_dados;
    std::vector<std::int16_t> m_indicadores;
};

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

// One attach on a thread of its own, so that the caller can stop waiting for it: the attach has no handle
// yet that a cancel could name.
struct Ligacao
{
    std::thread thread;
    std::mutex trava;
    std::condition_variable aviso;
    bool terminou = false;
    bool abandonada = false;
    fb::Handle banco {};
    // A failure as read on the attaching thread: the strings its status vector points at are that
    // thread's own, gone once it ends.
    bool falhou = false;
    fb::Status codigo = 0;
    QString texto;
};

std::shared_ptr<Ligacao> Ligar(std::shared_ptr<ClienteFirebird> cliente, const QByteArray &nome, const QByteArray &dpb,
                               const QString &usuario)
{
    auto ligacao = std::make_shared<Ligacao>();
    ligacao->thread = std::thread([cliente, ligacao = std::weak_ptr<Ligacao>(ligacao), nome, dpb, usuario] {
        fb::Status status[fb::kTamanhoStatus] = {};
        fb::Handle banco {};
        cliente->attachDatabase(status, 0, nome.constData(), &banco, short(dpb.size()), dpb.constData());
        const std::shared_ptr<Ligacao> quemEspera = ligacao.lock();
        std::unique_lock<std::mutex> trava;
        if (quemEspera)
            trava = std::unique_lock<std::mutex>(quemEspera->trava);
        if (!quemEspera || quemEspera->abandonada) {
            fb::Status descarte[fb::kTamanhoStatus] = {};
            if (banco != fb::Handle{})
                cliente->detachDatabase(descarte, &banco);
            return;
        }
        quemEspera->falhou = FalhouFb(status);
        if (quemEspera->falhou) {
            quemEspera->codigo = status[1];
            const QString explicacao = ExplicacaoDaRecusa(status, usuario);
            quemEspera->texto = explicacao.isEmpty() ? cliente->Interpretar(status)
                                                     : ComExplicacao(explicacao, cliente->Interpretar(status));
        }
        quemEspera->banco = banco;
        quemEspera->terminou = true;
        quemEspera->aviso.notify_all();
    });
    return ligacao;
}

// The statement inside a block that returns how many rows it changed, so that running it and learning the
// count are one call, one round trip. The statement starts a line of its own after the header's, so that
// a position in its text reads as it would for the statement alone once the header's line is taken off.
constexpr int kLinhasDoCabecalho = 1;

QString TipoNoBloco(TipoDaColuna tipo)
{
    switch (tipo) {
    case TipoDaColuna::Inteiro:
        // Read by the client as 64-bit: a dialect 1 database has no BIGINT to declare.
        return QStringLiteral("INTEGER");
    case TipoDaColuna::Momento:
        break;
    case TipoDaColuna::Texto:
        // Bytes as they are: no character set of the connection's to translate them into, or to fail on.
        return QStringLiteral("VARCHAR(%1) CHARACTER SET OCTETS").arg(kBytesDeTexto);
    }
    return QStringLiteral("TIMESTAMP");
}

// A one-row query inside a block, its columns into outputs of their own, followed by `leitura`.
QString ConsultaNoBloco(const QString &sql, const QList<TipoDaColuna> &tipos, const LeituraNoComando &leitura)
{
    QStringList saidas;
    QStringList destinos;
    for (int i = 0; i < int(tipos.size()); ++i) {
        const QString nome = QStringLiteral("CONSULTA_%1").arg(i);
        saidas << nome + u' ' + TipoNoBloco(tipos[i]);
        destinos << u':' + nome;
    }
    for (const auto &coluna : leitura.colunas)
        saidas << coluna.first + u' ' + TipoNoBloco(coluna.second);
    return QStringLiteral("EXECUTE BLOCK RETURNS (") + saidas.join(QStringLiteral(", ")) + QStringLiteral(") AS ")
           + leitura.declaracoes + QStringLiteral("BEGIN ") + sql + QStringLiteral(" INTO ")
           + destinos.join(QStringLiteral(", ")) + QStringLiteral("; ") + leitura.psql + QStringLiteral(" SUSPEND; END");
}

QString NoBloco(const QString &sql, const QStringList &parametros, const LeituraNoComando &leitura)
{
    QStringList entradas;
    for (const QString &nome : parametros)
        entradas << nome + QStringLiteral(" TIMESTAMP = ?");
    QString bloco = QStringLiteral("EXECUTE BLOCK ");
    if (!entradas.isEmpty())
        bloco += u'(' + entradas.join(QStringLiteral(", ")) + QStringLiteral(") ");
    QStringList saidas {QStringLiteral("LINHAS_DO_COMANDO INTEGER")};
    for (const auto &coluna : leitura.colunas + leitura.antes.colunas)
        saidas << coluna.first + u' ' + TipoNoBloco(coluna.second);
    return bloco + QStringLiteral("RETURNS (") + saidas.join(QStringLiteral(", ")) + QStringLiteral(") AS ")
           + leitura.declaracoes + QStringLiteral("BEGIN ") + leitura.antes.psql + QStringLiteral("\n") + sql + QStringLiteral("\n;LINHAS_DO_COMANDO = ROW_COUNT; ")
           + leitura.psql + QStringLiteral(" SUSPEND; END");
}

} // namespace

QString ComandoNoBloco(const QString &sql, const LeituraNoComando &leitura)
{
    return NoBloco(sql, NomesDosParametros(sql), leitura);
}

QString ParametrosDaConexao::TextoDeConexao() const
{
    if (protocolo == Protocolo::Local)
        return banco;
    QString texto = servidor;
    if (!porta.isEmpty())
        texto += u'/' + porta;
    return texto + u':' + banco;
}

ConexaoFirebird::ConexaoFirebird() : m_vigia(std::chrono::seconds(kPrazoDeRespostaSegundos)) {}

ConexaoFirebird::~ConexaoFirebird()
{
    Fechar();
}

void ConexaoFirebird::Configurar(ParametrosDaConexao parametros)
{
    Fechar();
    m_parametros = std::move(parametros);
    m_fimDaEtapa.reset();
}

void ConexaoFirebird::Abrir()
{
    if (Aberta())
        return;
    const QByteArray dpb = BlocoDeConexao(m_parametros.usuario, m_parametros.senha);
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
    const std::shared_ptr<Ligacao> ligacao = Ligar(m_cliente, nome, dpb, m_parametros.usuario);
    std::unique_lock<std::mutex> trava(ligacao->trava);
    const bool terminou = ligacao->aviso.wait_for(trava, PrazoDaChamada(), [&] { return ligacao->terminou; });
    if (!terminou)
        ligacao->abandonada = true;
    trava.unlock();
    if (!terminou) {
        // No attachment to cut short yet: the call is left to end on its own thread, which lets go of
        // whatever it gets then.
        ligacao->thread.detach();
        m_cliente->AbandonarLigacao();
        throw EFirebird(ComExplicacao(TextoServidorSemResposta(SegundosDoPrazo()),
                                      QStringLiteral("A conexão com o banco de dados não foi concluída.")),
                        fb::kIscNetworkError, OrigemDoErro::SemResposta);
    }
    // Ended: its thread is gone before the library can be let go of here.
    ligacao->thread.join();
    if (ligacao->falhou) {
        const fb::Status codigo = ligacao->codigo;
        const bool semResposta = (codigo == fb::kIscConnectReject || codigo == fb::kIscNetworkError)
                                 && relogio.elapsed() >= (kTempoLimiteConexaoSegundos - 1) * 1000;
        throw EFirebird(semResposta ? ComExplicacao(TextoServidorSemResposta(kTempoLimiteConexaoSegundos), ligacao->texto)
                                    : ligacao->texto,
                        codigo,
                        semResposta ? OrigemDoErro::SemResposta : EFirebird::OrigemDoCodigo(codigo, OrigemDoErro::ConexaoRecusada));
    }
    m_banco = ligacao->banco;
}

std::chrono::milliseconds ConexaoFirebird::PrazoDaChamada() const
{
    if (!m_fimDaEtapa)
        return m_vigia.Prazo();
    const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(*m_fimDaEtapa - std::chrono::steady_clock::now());
    return std::max(std::chrono::milliseconds(0), std::min(m_vigia.Prazo(), resta));
}

int ConexaoFirebird::SegundosDoPrazo() const
{
    return m_fimDaEtapa ? m_segundosDaEtapa : PrazoDeRespostaSegundos();
}

int ConexaoFirebird::IniciarEtapa(std::optional<std::chrono::steady_clock::time_point> ate)
{
    const auto agora = std::chrono::steady_clock::now();
    auto fim = agora + m_vigia.Prazo();
    if (ate && *ate < fim)
        fim = *ate;
    m_fimDaEtapa = fim;
    m_segundosDaEtapa = SegundosArredondados(
        std::max(std::chrono::milliseconds(0), std::chrono::duration_cast<std::chrono::milliseconds>(fim - agora)));
    return m_segundosDaEtapa;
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
    if (estourou || EFirebird::OrigemDoCodigo(status[1], OrigemDoErro::Recusa) == OrigemDoErro::SemResposta)
        m_conexaoCaiu = true;
    if (estourou) {
        const QString texto = m_cliente->Interpretar(status);
        Abandonar();
        throw EFirebird(ComExplicacao(TextoServidorSemResposta(SegundosDoPrazo()), texto), status[1],
                        OrigemDoErro::SemResposta);
    }
    const QString texto = Interpretar(status, linhasDoCabecalho);
    if (interrompeu && status[1] == fb::kIscCancelled)
        throw EFirebird(ComExplicacao(TextoServidorOcupado(SegundosDoPrazo()), texto), status[1], OrigemDoErro::Ocupado);
    EFirebird erro(texto, status[1]);
    if (erro.LinhasOcupadas())
        throw EFirebird(ComExplicacao(TextoLinhasOcupadas(), texto), status[1]);
    const QString explicacao = ExplicacaoDaRecusa(status, m_parametros.usuario);
    if (!explicacao.isEmpty())
        throw EFirebird(ComExplicacao(explicacao, texto), status[1]);
    throw erro;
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
        throw EFirebird(QStringLiteral("A conexão com o banco de dados não está aberta."));
}

void ConexaoFirebird::ExigirTransacao() const
{
    ExigirAberta();
    if (!TransacaoAtiva())
        throw EFirebird(QStringLiteral("Nenhuma transação ativa."));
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
        throw EFirebird(QStringLiteral("Já existe uma transação ativa."));
    const QByteArray tpb = BlocoDeTransacao(modo);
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
        throw EFirebird(QStringLiteral("Cada valor de parâmetro precisa de um tipo declarado."));
    const QStringList parametros = NomesDosParametros(sql);
    const int n = int(valores.size());
    if (parametros.size() != n)
        throw EFirebird(QStringLiteral("O comando tem %1 parâmetro(s), mas recebeu %2 valor(es).")
                            .arg(parametros.size())
                            .arg(n));
    Descritor entrada(n);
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
    Saida saida;
    saida.Declarar(colunas);
    const QByteArray texto = NoBloco(sql, parametros, leitura).toUtf8();
    fb::Status status[fb::kTamanhoStatus] = {};
    Chamar("isc_dsql_exec_immed2", status, [&] {
        m_cliente->dsqlExecImmed2(status, &m_banco, &m_transacao, 0, texto.constData(), fb::kDialeto3,
                                  n > 0 ? entrada.Da() : nullptr, saida.Da());
    }, kLinhasDoCabecalho);
    // The statement ran, but a reply that does not say how many rows it changed is no success.
    const QVariantList linha = saida.Linha();
    const QVariant linhas = linha.value(0);
    if (!linhas.isValid())
        throw EFirebird(QStringLiteral("O servidor não informou quantas linhas o comando alterou."));
    return {int(linhas.toLongLong()), linha.mid(1)};
}

QVariantList ConexaoFirebird::ConsultarUmaLinha(const QString &sql, const QList<TipoDaColuna> &tipos)
{
    ExigirTransacao();
    Saida saida;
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
    Saida saida;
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
