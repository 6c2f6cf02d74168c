/*
 * Checks two helpers without a server: the text that wraps a statement or query in an EXECUTE
 * BLOCK, and StatusDoComando, which rewrites a status vector from that block so it speaks of the
 * statement. Each `_data` slot fills rows and the slot of the same name fetches them and compares
 * exact text. Descrever turns a status vector into words, so a rewritten vector can be compared as
 * one string. Texto stores a C string's address in a vector slot, the way the vectors here carry
 * strings. oComandoComecaDepoisDoCabecalho ties the halves together: the statement's lines must
 * sit right after kLinhasDoCabecalho header lines, which is what lets the status rewrite subtract
 * a fixed count.
 */
#include "ApiFirebird.h"
#include "BlocoDoComando.h"
#include "StatusDoComando.h"

#include <QtTest>
#include <vector>

// A statement wrapped in the block that returns its row count and what it reads, and a failure inside
// that block told back as the statement's own: the two halves of one seam, each without a server.
class tst_BlocoDoComando : public QObject
{
    Q_OBJECT

private slots:
    void comandoNoBloco_data();
    void comandoNoBloco();
    void oComandoComecaDepoisDoCabecalho_data();
    void oComandoComecaDepoisDoCabecalho();
    void consultaNoBloco();
    void statusDoComando_data();
    void statusDoComando();
};

using Vetor = std::vector<fb::Status>;
// Registering these types lets them be QTest column types; without it addColumn and QFETCH do not
// compile for them.
Q_DECLARE_METATYPE(Vetor)
Q_DECLARE_METATYPE(LeituraNoComando)

namespace {

// One read that fills every part of the block: declarations, two columns read after the statement
// and one read before it. The expected text in the "com a leitura antes e depois" row shows how
// the types are written there: Inteiro as INTEGER, Texto as VARCHAR(16000) CHARACTER SET OCTETS,
// Momento as TIMESTAMP.
LeituraNoComando LeituraDeExemplo()
{
    LeituraNoComando leitura;
    leitura.declaracoes = QStringLiteral("DECLARE N INTEGER; ");
    leitura.psql = QStringLiteral("SELECT COUNT(*) FROM msaut INTO :CAIXAS; :NOME = 'x';");
    leitura.colunas = {{QStringLiteral("CAIXAS"), TipoDaColuna::Inteiro}, {QStringLiteral("NOME"), TipoDaColuna::Texto}};
    leitura.antes.psql = QStringLiteral("SELECT MAX(fim) FROM PADRAO INTO :FIM_ANTES;");
    leitura.antes.colunas = {{QStringLiteral("FIM_ANTES"), TipoDaColuna::Momento}};
    return leitura;
}

// A status vector as text: each entry's kind and its values, strings by their text.
QString Descrever(const fb::Status *p)
{
    QStringList partes;
    // The loop stops only at kArgEnd, so every vector given here must end with it. Each entry
    // takes two slots (kind and value), except kArgCString, which takes three.
    for (;;) {
        switch (p[0]) {
        case fb::kArgEnd:
            partes << QStringLiteral("fim");
            return partes.join(u' ');
        case fb::kArgGds:
            partes << QStringLiteral("gds:%1").arg(p[1]);
            p += 2;
            break;
        case fb::kArgNumber:
            partes << QStringLiteral("num:%1").arg(p[1]);
            p += 2;
            break;
        case fb::kArgSqlState:
            // String slots hold a pointer cast to the status type, read back as NUL-terminated
            // UTF-8 text.
            partes << QStringLiteral("sql:[%1]").arg(QString::fromUtf8(reinterpret_cast<const char *>(p[1])));
            p += 2;
            break;
        case fb::kArgString:
        case fb::kArgInterpreted:
            partes << QStringLiteral("str:[%1]").arg(QString::fromUtf8(reinterpret_cast<const char *>(p[1])));
            p += 2;
            break;
        case fb::kArgCString:
            // A counted string has its length in p[1] and its pointer in p[2], and only that many
            // bytes are read. In the last row, "UPDATExx" with length 6 comes out as
            // "cstr:[UPDATE]".
            partes << QStringLiteral("cstr:[%1]").arg(QString::fromUtf8(reinterpret_cast<const char *>(p[2]), int(p[1])));
            p += 3;
            break;
        default:
            // A kind this switch doesn't name is taken to carry one value and is printed as
            // "kind:value".
            partes << QStringLiteral("%1:%2").arg(p[0]).arg(p[1]);
            p += 2;
        }
    }
}

fb::Status Texto(const char *texto)
{
    // String literals have static storage, so the pointer stays valid for as long as the row's
    // vector is used.
    return reinterpret_cast<fb::Status>(texto);
}

} // namespace

void tst_BlocoDoComando::comandoNoBloco_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<LeituraNoComando>("leitura");
    QTest::addColumn<QString>("esperado");
    // Without parameters or a read, the block has no input list and returns only the row count.
    // The statement sits alone on the second line, and the ";" that follows starts the next line.
    QTest::newRow("sem parâmetros nem leitura")
        << "UPDATE msaut M SET M.emitircontigencia = 'Y'" << LeituraNoComando {}
        << "EXECUTE BLOCK RETURNS (LINHAS_DO_COMANDO INTEGER) AS BEGIN \n"
           "UPDATE msaut M SET M.emitircontigencia = 'Y'\n"
           ";LINHAS_DO_COMANDO = ROW_COUNT;  SUSPEND; END";
    // Each ":NAME" in the statement becomes a block input bound to "?". In these rows every input
    // is typed TIMESTAMP.
    QTest::newRow("o parâmetro, uma entrada do bloco")
        << "UPDATE PADRAO P SET P.fimcontigencianfce = :FIM" << LeituraNoComando {}
        << "EXECUTE BLOCK (FIM TIMESTAMP = ?) RETURNS (LINHAS_DO_COMANDO INTEGER) AS BEGIN \n"
           "UPDATE PADRAO P SET P.fimcontigencianfce = :FIM\n"
           ";LINHAS_DO_COMANDO = ROW_COUNT;  SUSPEND; END";
    // The count first, the read after the statement, then the read before it (whose PSQL goes on the
    // header's line).
    QTest::newRow("com a leitura antes e depois")
        << "UPDATE t SET a = :A, b = :B" << LeituraDeExemplo()
        << "EXECUTE BLOCK (A TIMESTAMP = ?, B TIMESTAMP = ?) RETURNS (LINHAS_DO_COMANDO INTEGER, CAIXAS INTEGER, "
           "NOME VARCHAR(16000) CHARACTER SET OCTETS, FIM_ANTES TIMESTAMP) AS DECLARE N INTEGER; BEGIN SELECT "
           "MAX(fim) FROM PADRAO INTO :FIM_ANTES;\n"
           "UPDATE t SET a = :A, b = :B\n"
           ";LINHAS_DO_COMANDO = ROW_COUNT; SELECT COUNT(*) FROM msaut INTO :CAIXAS; :NOME = 'x'; SUSPEND; END";
}

void tst_BlocoDoComando::comandoNoBloco()
{
    QFETCH(QString, sql);
    QFETCH(LeituraNoComando, leitura);
    QFETCH(QString, esperado);
    // The whole text must match exactly, spacing included. For example, the two spaces before
    // SUSPEND in the first two rows come from the empty read PSQL.
    QCOMPARE(ComandoNoBloco(sql, leitura), esperado);
}

void tst_BlocoDoComando::oComandoComecaDepoisDoCabecalho_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<LeituraNoComando>("leitura");
    QTest::newRow("uma linha") << "UPDATE msaut M SET M.emitircontigencia = 'N'" << LeituraNoComando {};
    QTest::newRow("três linhas, com leitura") << "UPDATE t\nSET a = :A\nWHERE b = 1" << LeituraDeExemplo();
}

// A line the server names in the block, less the header's lines, is the same line of the statement.
void tst_BlocoDoComando::oComandoComecaDepoisDoCabecalho()
{
    QFETCH(QString, sql);
    QFETCH(LeituraNoComando, leitura);
    const QStringList linhasDoBloco = ComandoNoBloco(sql, leitura).split(u'\n');
    const QStringList linhasDoComando = sql.split(u'\n');
    for (int i = 0; i < int(linhasDoComando.size()); ++i)
        QCOMPARE(linhasDoBloco.value(kLinhasDoCabecalho + i), linhasDoComando[i]);
}

void tst_BlocoDoComando::consultaNoBloco()
{
    LeituraNoComando leitura;
    leitura.psql = QStringLiteral(":N = 1;");
    leitura.colunas = {{QStringLiteral("N"), TipoDaColuna::Inteiro}};
    // Query columns go into CONSULTA_0, CONSULTA_1… by position, ahead of the read's own columns
    // in RETURNS. The read's PSQL runs after the SELECT … INTO and before SUSPEND.
    QCOMPARE(ConsultaNoBloco(QStringLiteral("SELECT COUNT(*), MAX(fim) FROM PADRAO"),
                             {TipoDaColuna::Inteiro, TipoDaColuna::Momento}, leitura),
             QStringLiteral("EXECUTE BLOCK RETURNS (CONSULTA_0 INTEGER, CONSULTA_1 TIMESTAMP, N INTEGER) AS BEGIN "
                            "SELECT COUNT(*), MAX(fim) FROM PADRAO INTO :CONSULTA_0, :CONSULTA_1; :N = 1; SUSPEND; END"));
}

void tst_BlocoDoComando::statusDoComando_data()
{
    QTest::addColumn<Vetor>("status");
    QTest::addColumn<int>("cabecalho");
    QTest::addColumn<QString>("esperado");
    const fb::Status gds = fb::kArgGds;
    const fb::Status num = fb::kArgNumber;
    const fb::Status str = fb::kArgString;
    const fb::Status fim = fb::kArgEnd;
    QTest::newRow("linha e coluna: a linha do comando")
        << Vetor {gds, fb::kIscLineColumn, num, 3, num, 17, fim} << 1
        << QStringLiteral("gds:%1 num:2 num:17 fim").arg(fb::kIscLineColumn);
    QTest::newRow("símbolo desconhecido, cabeçalho de duas linhas")
        << Vetor {gds, 335544569, gds, fb::kIscTokenUnknown, num, 4, num, 5, str, Texto("=="), fim} << 2
        << QStringLiteral("gds:335544569 gds:%1 num:2 num:5 str:[==] fim").arg(fb::kIscTokenUnknown);
    QTest::newRow("fim inesperado do comando")
        << Vetor {gds, fb::kIscCommandEnd, num, 2, num, 1, fim} << 1
        << QStringLiteral("gds:%1 num:1 num:1 fim").arg(fb::kIscCommandEnd);
    // A position inside the header has no statement line to map to, so the 1 stays as it is rather
    // than becoming 0.
    QTest::newRow("na linha do cabeçalho: fica")
        << Vetor {gds, fb::kIscLineColumn, num, 1, num, 40, fim} << 1
        << QStringLiteral("gds:%1 num:1 num:40 fim").arg(fb::kIscLineColumn);
    // Numbers that follow other error codes are not positions and are left alone.
    QTest::newRow("números de outro erro: ficam")
        << Vetor {gds, fb::kIscLockTimeout, num, 9, fim} << 1 << QStringLiteral("gds:%1 num:9 fim").arg(fb::kIscLockTimeout);
    // In the stack trace, only the text from the line naming the block onward is dropped, along
    // with its newline. The trigger's line is kept.
    QTest::newRow("a pilha sem a linha do bloco")
        << Vetor {gds, fb::kIscExcept, num, 1, gds, fb::kIscStackTrace, str,
                  Texto("At trigger 'MSAUT_BU' line: 3, col: 5\nAt block line: 2, col: 1"), fim}
        << 1 << QStringLiteral("gds:%1 num:1 gds:%2 str:[At trigger 'MSAUT_BU' line: 3, col: 5] fim")
                    .arg(fb::kIscExcept)
                    .arg(fb::kIscStackTrace);
    // When the trace names only the block, the whole stack-trace entry and its string leave the
    // vector.
    QTest::newRow("a pilha só com o bloco: sai")
        << Vetor {gds, 335544321, gds, fb::kIscStackTrace, str, Texto("At block line: 2, col: 1"), fim} << 1
        << QStringLiteral("gds:335544321 fim");
    QTest::newRow("texto com tamanho e estado SQL, intactos")
        << Vetor {gds, fb::kIscNoPriv, fb::kArgCString, 6, Texto("UPDATExx"), str, Texto("TABLE"), fb::kArgSqlState,
                  Texto("28000"), fim}
        << 1 << QStringLiteral("gds:%1 cstr:[UPDATE] str:[TABLE] sql:[28000] fim").arg(fb::kIscNoPriv);
}

void tst_BlocoDoComando::statusDoComando()
{
    QFETCH(Vetor, status);
    QFETCH(int, cabecalho);
    QFETCH(QString, esperado);
    // Descrever compares string entries by their text, so the rewritten vector may point at
    // different copies of the strings and still match.
    const StatusDoComando doComando(status.data(), cabecalho);
    QCOMPARE(Descrever(doComando.Vetor()), esperado);
}

QTEST_GUILESS_MAIN(tst_BlocoDoComando)
#include "tst_BlocoDoComando.moc"
