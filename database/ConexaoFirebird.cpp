#include "ConexaoFirebird.h"

#include "ClienteFirebird.h"
#include "DriverFirebird.h"
#include "ErroFirebird.h"
#include "TextoSql.h"

#include <QDateTime>
#include <vector>

namespace {

void AcrescentarInteiro32(QByteArray &bloco, std::int32_t valor)
{
    for (int i = 0; i < 4; ++i)
        bloco.append(char((std::uint32_t(valor) >> (8 * i)) & 0xFF));
}

void AcrescentarTexto(QByteArray &bloco, char item, const QString &campo, const QString &texto)
{
    const QByteArray bytes = texto.toUtf8();
    if (bytes.size() > 255)
        throw EFirebird(QStringLiteral("%1 longo demais para o Firebird (mais de 255 bytes).").arg(campo));
    bloco.append(item);
    bloco.append(char(bytes.size()));
    bloco.append(bytes);
}

QByteArray BlocoDeConexao(const QString &usuario, const QString &senha)
{
    QByteArray dpb;
    dpb.append(fb::kDpbVersion1);
    AcrescentarTexto(dpb, fb::kDpbUserName, QStringLiteral("Nome de usuário"), usuario);
    AcrescentarTexto(dpb, fb::kDpbPassword, QStringLiteral("Senha"), senha);
    dpb.append(fb::kDpbConnectTimeout);
    dpb.append(char(4));
    AcrescentarInteiro32(dpb, ConexaoFirebird::kTempoLimiteConexaoSegundos);
    // The database path goes out as UTF-8, so that folder names beyond ASCII survive.
    dpb.append(fb::kDpbUtf8Filename);
    dpb.append(char(0));
    return dpb;
}

QByteArray BlocoDeTransacao()
{
    QByteArray tpb;
    tpb.append(fb::kTpbVersion3);
    tpb.append(fb::kTpbWrite);
    tpb.append(fb::kTpbReadCommitted);
    tpb.append(fb::kTpbRecVersion);
    tpb.append(fb::kTpbWait);
    tpb.append(fb::kTpbLockTimeout);
    tpb.append(char(4));
    AcrescentarInteiro32(tpb, ConexaoFirebird::kTempoLimiteBloqueioSegundos);
    return tpb;
}

std::int32_t LerInteiro(const char *p, int tamanho)
{
    std::uint32_t valor = 0;
    for (int i = 0; i < tamanho && i < 4; ++i)
        valor |= std::uint32_t(static_cast<unsigned char>(p[i])) << (8 * i);
    return std::int32_t(valor);
}

// A prepared statement handle, freed on every way out.
class Comando
{
public:
    Comando(const ClienteFirebird &cliente, fb::Handle *banco) : m_cliente(cliente)
    {
        fb::Status status[fb::kTamanhoStatus] = {};
        m_cliente.dsqlAllocateStatement(status, banco, &m_handle);
        m_cliente.Verificar(status);
    }
    ~Comando()
    {
        fb::Status status[fb::kTamanhoStatus] = {};
        if (m_handle != fb::Handle{})
            m_cliente.dsqlFreeStatement(status, &m_handle, fb::kDsqlDrop);
    }
    Comando(const Comando &) = delete;
    Comando &operator=(const Comando &) = delete;
    fb::Handle *Handle() { return &m_handle; }

private:
    const ClienteFirebird &m_cliente;
    fb::Handle m_handle {};
};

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
        // Day 0 of Firebird's calendar is 17 November 1858, Julian day 2400001.
        m_valores[std::size_t(i)].data = std::int32_t(momento.date().toJulianDay() - 2400001);
        m_valores[std::size_t(i)].hora = std::uint32_t(momento.time().msecsSinceStartOfDay()) * 10u;
        m_indicadores[std::size_t(i)] = 0;
    }

private:
    std::vector<std::max_align_t> m_memoria;
    std::vector<fb::Timestamp> m_valores;
    std::vector<std::int16_t> m_indicadores;
};

} // namespace

ConexaoFirebird::ConexaoFirebird(const DriverFirebird &driver) : m_driver(driver) {}

ConexaoFirebird::~ConexaoFirebird()
{
    Fechar();
}

void ConexaoFirebird::LimparParametros()
{
    m_parametros.clear();
}

int ConexaoFirebird::Procurar(const QString &nome) const
{
    for (int i = 0; i < m_parametros.size(); ++i) {
        if (m_parametros[i].first.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void ConexaoFirebird::DefinirParametro(const QString &nome, const QString &valor)
{
    const int i = Procurar(nome);
    if (i >= 0)
        m_parametros[i].second = valor;
    else
        m_parametros.append({nome, valor});
}

bool ConexaoFirebird::TemParametro(const QString &nome) const
{
    return Procurar(nome) >= 0;
}

QString ConexaoFirebird::Parametro(const QString &nome) const
{
    const int i = Procurar(nome);
    return i >= 0 ? m_parametros[i].second : QString();
}

QString ConexaoFirebird::TextoDeConexao() const
{
    const QString banco = Parametro(QStringLiteral("Database"));
    if (Parametro(QStringLiteral("Protocol")).compare(QStringLiteral("TCPIP"), Qt::CaseInsensitive) != 0)
        return banco;
    QString texto = Parametro(QStringLiteral("Server"));
    if (TemParametro(QStringLiteral("Port")))
        texto += u'/' + Parametro(QStringLiteral("Port"));
    return texto + u':' + banco;
}

void ConexaoFirebird::Abrir()
{
    if (Aberta())
        return;
    if (Parametro(QStringLiteral("DriverID")) != QStringLiteral("FB"))
        throw EFirebird(QStringLiteral("Driver de banco de dados não definido (esperado \"FB\")."));
    const QByteArray dpb = BlocoDeConexao(Parametro(QStringLiteral("User_Name")), Parametro(QStringLiteral("Password")));
    const QByteArray nome = TextoDeConexao().toUtf8();

    // Unloading the client costs tens of milliseconds: it stays loaded until another library is asked for.
    if (!m_cliente || m_bibliotecaPedida != m_driver.VendorLib) {
        m_cliente.reset();
        m_cliente = std::make_unique<ClienteFirebird>(m_driver.VendorLib);
        m_bibliotecaPedida = m_driver.VendorLib;
    }
    fb::Status status[fb::kTamanhoStatus] = {};
    fb::Handle banco {};
    m_cliente->attachDatabase(status, 0, nome.constData(), &banco, short(dpb.size()), dpb.constData());
    m_cliente->Verificar(status);
    m_banco = banco;
}

void ConexaoFirebird::Fechar() noexcept
{
    if (!m_cliente)
        return;
    fb::Status status[fb::kTamanhoStatus] = {};
    if (TransacaoAtiva())
        m_cliente->rollbackTransaction(status, &m_transacao);
    m_transacao = {};
    if (Aberta())
        m_cliente->detachDatabase(status, &m_banco);
    m_banco = {};
}

QString ConexaoFirebird::BibliotecaCarregada() const
{
    return m_cliente ? m_cliente->ArquivoCarregado() : QString();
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

void ConexaoFirebird::IniciarTransacao()
{
    ExigirAberta();
    if (TransacaoAtiva())
        throw EFirebird(QStringLiteral("Já existe uma transação ativa."));
    const QByteArray tpb = BlocoDeTransacao();
    fb::Teb teb {&m_banco, std::int32_t(tpb.size()), tpb.constData()};
    fb::Status status[fb::kTamanhoStatus] = {};
    fb::Handle transacao {};
    m_cliente->startMultiple(status, &transacao, 1, &teb);
    m_cliente->Verificar(status);
    m_transacao = transacao;
}

void ConexaoFirebird::Confirmar()
{
    ExigirTransacao();
    fb::Status status[fb::kTamanhoStatus] = {};
    m_cliente->commitTransaction(status, &m_transacao);
    m_cliente->Verificar(status);
    m_transacao = {};
}

void ConexaoFirebird::Desfazer()
{
    ExigirTransacao();
    fb::Status status[fb::kTamanhoStatus] = {};
    m_cliente->rollbackTransaction(status, &m_transacao);
    m_cliente->Verificar(status);
    m_transacao = {};
}

int ConexaoFirebird::Executar(const QString &sql, const QVariantList &valores, const QList<TFieldType> &tipos)
{
    ExigirTransacao();
    if (valores.size() != tipos.size())
        throw EFirebird(QStringLiteral("Cada valor de parâmetro precisa de um tipo declarado."));

    const ClienteFirebird &cliente = *m_cliente;
    fb::Status status[fb::kTamanhoStatus] = {};
    Comando comando(cliente, &m_banco);
    const QByteArray texto = ComParametrosPosicionais(sql).toUtf8();
    cliente.dsqlPrepare(status, &m_transacao, comando.Handle(), 0, texto.constData(), fb::kDialeto3, nullptr);
    cliente.Verificar(status);

    const int n = int(valores.size());
    Descritor entrada(n);
    cliente.dsqlDescribeBind(status, comando.Handle(), fb::kSqlDaVersion1, entrada.Da());
    cliente.Verificar(status);
    if (entrada.Da()->sqld != n)
        throw EFirebird(QStringLiteral("O comando tem %1 parâmetro(s), mas recebeu %2 valor(es).")
                            .arg(entrada.Da()->sqld)
                            .arg(n));
    for (int i = 0; i < n; ++i) {
        switch (tipos[i]) {
        case TFieldType::ftTimeStamp:
            entrada.VincularTimestamp(i, valores[i]);
            break;
        }
    }
    cliente.dsqlExecute(status, &m_transacao, comando.Handle(), fb::kSqlDaVersion1, n > 0 ? entrada.Da() : nullptr);
    cliente.Verificar(status);

    const char pedido[] = {fb::kInfoSqlRecords};
    char resposta[64] = {};
    cliente.dsqlSqlInfo(status, comando.Handle(), sizeof pedido, pedido, sizeof resposta, resposta);
    cliente.Verificar(status);
    if (resposta[0] != fb::kInfoSqlRecords)
        return 0;
    // isc_info_sql_records, length, then (item, length, value) entries up to isc_info_end.
    int linhas = 0;
    const int fim = 3 + LerInteiro(resposta + 1, 2);
    for (int i = 3; i + 3 <= fim && i + 3 <= int(sizeof resposta);) {
        const char item = resposta[i];
        if (item == fb::kInfoEnd || item == fb::kInfoTruncated)
            break;
        const int tamanho = LerInteiro(resposta + i + 1, 2);
        if (i + 3 + tamanho > int(sizeof resposta))
            break;
        const std::int32_t valor = LerInteiro(resposta + i + 3, tamanho);
        if (item == fb::kInfoReqUpdateCount || item == fb::kInfoReqInsertCount || item == fb::kInfoReqDeleteCount)
            linhas += valor;
        i += 3 + tamanho;
    }
    return linhas;
}
