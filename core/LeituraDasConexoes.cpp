#include "LeituraDasConexoes.h"

#include "RegraDoDesfecho.h"

#include <QByteArray>
#include <QList>

namespace {

// How many the login could see, as the block says it.
constexpr int kVistasNenhuma = 0;
constexpr int kVistasDoUsuario = 1;
constexpr int kVistasTodas = 2;

// Between the fields of one connection, and after each connection: control characters no address, path
// or login name holds.
constexpr char kEntreCampos = 31;
constexpr char kEntreConexoes = 30;
constexpr int kCampos = 6;

// A column of `tabela` exists: 3.0 added the two the list uses when it has them.
QString TemColuna(const QString &tabela, const QString &coluna)
{
    return QStringLiteral("EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS F WHERE F.RDB$RELATION_NAME = '%1' "
                          "AND F.RDB$FIELD_NAME = '%2')")
        .arg(tabela, coluna);
}

// The server's text as it came: UTF-8 from 2.5 and 3.0 alike, unless a client sent its path in its own
// code page.
QString DoServidor(const QByteArray &bytes)
{
    const QString texto = QString::fromUtf8(bytes);
    return texto.toUtf8() == bytes ? texto : QString::fromLatin1(bytes);
}

} // namespace

LeituraNoComando LeituraDasConexoes(const QString &tabela)
{
    // The fields into bytes of their own (OCTETS): no character set to translate them into, or to fail
    // on, whatever the connection's; room for 255 characters of 4 bytes each.
    const QString declaracoes = QStringLiteral(
        "DECLARE CONEXAO_CONSULTA VARCHAR(1000); DECLARE CONEXAO_ID VARCHAR(20); DECLARE CONEXAO_IDADE INTEGER; "
        "DECLARE CONEXAO_ENDERECO VARCHAR(1020) CHARACTER SET OCTETS; "
        "DECLARE CONEXAO_PROGRAMA VARCHAR(1020) CHARACTER SET OCTETS; "
        "DECLARE CONEXAO_USUARIO VARCHAR(1020) CHARACTER SET OCTETS; "
        "DECLARE CONEXAO_MAQUINA VARCHAR(1020) CHARACTER SET OCTETS; "
        "DECLARE CONEXAO_LINHA VARCHAR(4200) CHARACTER SET OCTETS; DECLARE CONEXAO_CHEIA INTEGER; ");
    // The age in seconds by the server's own clock, so that no clock of another computer enters it.
    const QString consulta =
        QStringLiteral("'SELECT CAST(A.MON$ATTACHMENT_ID AS VARCHAR(20)), "
                       "DATEDIFF(SECOND FROM A.MON$TIMESTAMP TO CURRENT_TIMESTAMP), A.MON$REMOTE_ADDRESS, "
                       "A.MON$REMOTE_PROCESS, TRIM(A.MON$USER), '");
    const QString psql =
        QStringLiteral(
            " CONEXOES = ''; CONEXOES_TOTAL = 0; CONEXOES_VISTAS = %1; CONEXOES_ERRO = 0; CONEXAO_CHEIA = 0;"
            " BEGIN CONEXAO_CONSULTA = %2;"
            " IF (%3) THEN CONEXAO_CONSULTA = CONEXAO_CONSULTA || 'A.MON$REMOTE_HOST';"
            " ELSE CONEXAO_CONSULTA = CONEXAO_CONSULTA || 'NULL';"
            " CONEXAO_CONSULTA = CONEXAO_CONSULTA || ' FROM %4 A WHERE A.MON$ATTACHMENT_ID <> CURRENT_CONNECTION';"
            // 3.0 lists its own workers (garbage collector, cache writer) as attachments too.
            " IF (%5) THEN CONEXAO_CONSULTA = CONEXAO_CONSULTA || ' AND A.MON$SYSTEM_FLAG = 0';"
            " CONEXAO_CONSULTA = CONEXAO_CONSULTA || ' ORDER BY A.MON$TIMESTAMP, A.MON$ATTACHMENT_ID';"
            " FOR EXECUTE STATEMENT CONEXAO_CONSULTA INTO :CONEXAO_ID, :CONEXAO_IDADE, :CONEXAO_ENDERECO,"
            " :CONEXAO_PROGRAMA, :CONEXAO_USUARIO, :CONEXAO_MAQUINA DO BEGIN"
            " CONEXOES_TOTAL = CONEXOES_TOTAL + 1;"
            " CONEXAO_LINHA = CONEXAO_ID || ASCII_CHAR(%6) || CONEXAO_IDADE || ASCII_CHAR(%6)"
            " || COALESCE(CONEXAO_ENDERECO, '') || ASCII_CHAR(%6) || COALESCE(CONEXAO_PROGRAMA, '') || ASCII_CHAR(%6)"
            " || COALESCE(CONEXAO_USUARIO, '') || ASCII_CHAR(%6) || COALESCE(CONEXAO_MAQUINA, '') || ASCII_CHAR(%7);"
            // Oldest first, as many as fit whole; the count goes on.
            " IF (CONEXAO_CHEIA = 0 AND OCTET_LENGTH(CONEXOES) + OCTET_LENGTH(CONEXAO_LINHA) <= %8) THEN"
            " CONEXOES = CONEXOES || CONEXAO_LINHA; ELSE CONEXAO_CHEIA = 1; END"
            // SYSDBA and the database's owner see every attachment; any other login, only its own.
            " IF (CURRENT_USER = 'SYSDBA' OR CURRENT_ROLE = 'RDB$ADMIN' OR EXISTS(SELECT 1 FROM RDB$RELATIONS R"
            " WHERE R.RDB$RELATION_NAME = 'RDB$DATABASE' AND R.RDB$OWNER_NAME = CURRENT_USER))"
            " THEN CONEXOES_VISTAS = %9; ELSE CONEXOES_VISTAS = %10;"
            " WHEN ANY DO BEGIN CONEXOES = ''; CONEXOES_TOTAL = 0; CONEXOES_VISTAS = %1; CONEXOES_ERRO = GDSCODE; END"
            " END")
            .arg(kVistasNenhuma)
            .arg(consulta, TemColuna(tabela, QStringLiteral("MON$REMOTE_HOST")), tabela,
                 TemColuna(tabela, QStringLiteral("MON$SYSTEM_FLAG")))
            .arg(int(kEntreCampos))
            .arg(int(kEntreConexoes))
            .arg(kBytesDeTexto)
            .arg(kVistasTodas)
            .arg(kVistasDoUsuario);
    return {declaracoes, psql,
            {{QStringLiteral("CONEXOES"), TipoDaColuna::Texto},
             {QStringLiteral("CONEXOES_TOTAL"), TipoDaColuna::Inteiro},
             {QStringLiteral("CONEXOES_VISTAS"), TipoDaColuna::Inteiro},
             {QStringLiteral("CONEXOES_ERRO"), TipoDaColuna::Inteiro}},
            {}};
}

LeituraNoComando ComLeitura(const LeituraNoComando &primeira, const LeituraNoComando &segunda)
{
    return {primeira.declaracoes + segunda.declaracoes, primeira.psql + u' ' + segunda.psql,
            primeira.colunas + segunda.colunas,
            {primeira.antes.psql + segunda.antes.psql, primeira.antes.colunas + segunda.antes.colunas}};
}

ConexoesDaLoja ConexoesDasColunas(const QVariantList &colunas, const QDateTime &lidoEm)
{
    ConexoesDaLoja conexoes;
    conexoes.total = colunas.value(1).toInt();
    switch (colunas.value(2).toInt()) {
    case kVistasTodas:
        conexoes.vistas = ConexoesDaLoja::Vistas::Todas;
        break;
    case kVistasDoUsuario:
        conexoes.vistas = ConexoesDaLoja::Vistas::DoUsuario;
        break;
    default:
        conexoes.vistas = ConexoesDaLoja::Vistas::Nenhuma;
        conexoes.codigoDoErro = colunas.value(3).toLongLong();
        conexoes.total = 0;
        return conexoes;
    }
    for (const QByteArray &registro : colunas.value(0).toByteArray().split(kEntreConexoes)) {
        const QList<QByteArray> campos = registro.split(kEntreCampos);
        if (campos.size() != kCampos)
            continue;
        ConexaoDaLoja conexao;
        conexao.id = campos[0].toLongLong();
        conexao.desde = lidoEm.addSecs(-campos[1].toLongLong());
        conexao.endereco = DoServidor(campos[2]);
        conexao.programa = DoServidor(campos[3]);
        conexao.usuario = DoServidor(campos[4]);
        conexao.maquina = DoServidor(campos[5]);
        conexoes.lista << conexao;
    }
    return conexoes;
}

std::optional<ConexoesDaLoja> ConexoesDoDesfecho(const FatosDaOperacao &fatos, Desfecho::Gravado caixas)
{
    if (!fatos.conexoes)
        return std::nullopt;
    if (fatos.operacao == Desfecho::Operacao::Situacao)
        return fatos.conferencia == FatosDaOperacao::Conferencia::Lida ? fatos.conexoes : std::nullopt;
    return caixas == Desfecho::Gravado::Sim ? fatos.conexoes : std::nullopt;
}
