/*
 * Wraps a statement or one-row query in EXECUTE BLOCK text, adding outputs for a
 * LeituraNoComando's columns and putting its declarations and PSQL around the statement.
 */
#include "BlocoDoComando.h"

#include "TextoSql.h"

namespace {

QString TipoNoBloco(TipoDaColuna tipo)
{
    // Momento leaves the switch and takes the TIMESTAMP after it, as would any value the cases do
    // not list.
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

} // namespace

// Tipos {Inteiro, Texto} give outputs CONSULTA_0 INTEGER and CONSULTA_1 VARCHAR(...) CHARACTER SET
// OCTETS and the clause INTO :CONSULTA_0, :CONSULTA_1; the read's columns get outputs but no INTO
// target, and are left to its PSQL.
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

QString ComandoNoBloco(const QString &sql, const QStringList &parametros, const LeituraNoComando &leitura)
{
    QStringList entradas;
    // Every parameter is declared TIMESTAMP and bound by position; with none, the header has no
    // parentheses.
    for (const QString &nome : parametros)
        entradas << nome + QStringLiteral(" TIMESTAMP = ?");
    QString bloco = QStringLiteral("EXECUTE BLOCK ");
    if (!entradas.isEmpty())
        bloco += u'(' + entradas.join(QStringLiteral(", ")) + QStringLiteral(") ");
    // LINHAS_DO_COMANDO is the first output. It is set from ROW_COUNT right after the statement
    // and before the read's PSQL, whose own statements would change ROW_COUNT.
    QStringList saidas {QStringLiteral("LINHAS_DO_COMANDO INTEGER")};
    for (const auto &coluna : leitura.colunas + leitura.antes.colunas)
        saidas << coluna.first + u' ' + TipoNoBloco(coluna.second);
    // The statement starts a line of its own after the header's (kLinhasDoCabecalho).
    return bloco + QStringLiteral("RETURNS (") + saidas.join(QStringLiteral(", ")) + QStringLiteral(") AS ")
           + leitura.declaracoes + QStringLiteral("BEGIN ") + leitura.antes.psql + QStringLiteral("\n") + sql
           + QStringLiteral("\n;LINHAS_DO_COMANDO = ROW_COUNT; ") + leitura.psql + QStringLiteral(" SUSPEND; END");
}

QString ComandoNoBloco(const QString &sql, const LeituraNoComando &leitura)
{
    return ComandoNoBloco(sql, NomesDosParametros(sql), leitura);
}
