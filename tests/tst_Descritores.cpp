/*
 * Checks, without a server, the two descriptor types and the calendar conversion they rely on. A
 * DescritorDeEntrada binds parameters into its XSqlDa, while a DescritorDeSaida declares or
 * prepares columns and then turns their buffers into a QVariantList row. The client's writes are
 * imitated by copying bytes into sqldata and setting *sqlind to 0. A Firebird moment is a day
 * count from 1858-11-17 plus the time of day in tenths of a millisecond, and each conversion is
 * checked both ways. Bad input must throw EFirebird with a fixed message.
 */
#include "DatasDoFirebird.h"
#include "DescritorDeEntrada.h"
#include "DescritorDeSaida.h"
#include "ErroFirebird.h"

#include <QtTest>
#include <cstring>

// What goes to the client and comes back from it: the bound parameters, the columns of a row and
// Firebird's calendar, without a server (the client's part is played by writing into the buffers).
class tst_Descritores : public QObject
{
    Q_OBJECT

private slots:
    void calendarioDoFirebird_data();
    void calendarioDoFirebird();
    void parametroDeMomento_data();
    void parametroDeMomento();
    void momentoInvalidoFalha();
    void colunasDeclaradas();
    void colunasDemaisFalham();
    void linhaLida_data();
    void linhaLida();
    void tipoNaoSuportadoFalha();
};

void tst_Descritores::calendarioDoFirebird_data()
{
    QTest::addColumn<QDateTime>("momento");
    QTest::addColumn<int>("dias");
    QTest::addColumn<uint>("decimosDeMilesimo");
    QTest::newRow("o dia zero") << QDateTime(QDate(1858, 11, 17), QTime(0, 0)) << 0 << 0u;
    // One millisecond before day zero is day -1 at 86399.999 s into that day; times 10000 this
    // gives 863999990.
    QTest::newRow("antes do dia zero") << QDateTime(QDate(1858, 11, 16), QTime(23, 59, 59, 999)) << -1 << 863999990u;
    // 10:00 is 36000 s, so 360000000 tenths of a millisecond; in the next row, 1.234 s gives
    // 12340.
    QTest::newRow("um fim de contingência") << QDateTime(QDate(2026, 12, 22), QTime(10, 0)) << 61396 << 360000000u;
    QTest::newRow("milissegundos") << QDateTime(QDate(2000, 2, 29), QTime(0, 0, 1, 234)) << 51603 << 12340u;
}

void tst_Descritores::calendarioDoFirebird()
{
    QFETCH(QDateTime, momento);
    QFETCH(int, dias);
    QFETCH(uint, decimosDeMilesimo);
    const fb::Timestamp timestamp = TimestampDoFirebird(momento);
    QCOMPARE(timestamp.data, dias);
    QCOMPARE(timestamp.hora, decimosDeMilesimo);
    // The round trip must give back the same QDateTime, milliseconds included, and the day count
    // alone must name the date.
    QCOMPARE(MomentoDoFirebird(timestamp), momento);
    QCOMPARE(DataDoFirebird(dias), momento.date());
}

void tst_Descritores::parametroDeMomento_data()
{
    QTest::addColumn<int>("parametros");
    QTest::addColumn<QVariant>("valor");
    QTest::newRow("um momento") << 1 << QVariant(QDateTime(QDate(2026, 12, 22), QTime(10, 0)));
    QTest::newRow("NULL") << 1 << QVariant();
    QTest::newRow("o terceiro de três") << 3 << QVariant(QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0, 1)));
}

void tst_Descritores::parametroDeMomento()
{
    QFETCH(int, parametros);
    QFETCH(QVariant, valor);
    DescritorDeEntrada entrada(parametros);
    // Only the last slot is bound, so with three parameters slots 0 and 1 stay unset while sqld
    // still counts all three.
    const int i = parametros - 1;
    entrada.VincularTimestamp(i, valor);
    const fb::XSqlDa *da = entrada.Da();
    QCOMPARE(da->version, fb::kSqlDaVersion1);
    QCOMPARE(int(da->sqld), parametros);
    QVERIFY(da->sqln >= da->sqld);
    const fb::XSqlVar &var = da->sqlvar[i];
    QCOMPARE(var.sqltype, std::int16_t(fb::kSqlTimestamp + 1)); // NULL allowed
    QCOMPARE(int(var.sqllen), int(sizeof(fb::Timestamp)));
    QVERIFY(var.sqlind);
    // An invalid QVariant binds as NULL: the indicator is -1 and sqldata is not checked.
    if (!valor.isValid()) {
        QCOMPARE(*var.sqlind, std::int16_t(-1));
        return;
    }
    QCOMPARE(*var.sqlind, std::int16_t(0));
    fb::Timestamp enviado {};
    // The sent value is copied out of the buffer and converted back, which checks the very bytes
    // the client would read.
    std::memcpy(&enviado, var.sqldata, sizeof enviado);
    QCOMPARE(MomentoDoFirebird(enviado), valor.toDateTime());
}

void tst_Descritores::momentoInvalidoFalha()
{
    DescritorDeEntrada entrada(2);
    try {
        // A text is no moment, so the bind throws; the message counts parameters from 1, so index
        // 1 is called parameter 2.
        entrada.VincularTimestamp(1, QVariant(QStringLiteral("amanhã")));
        QFAIL("um texto passou por momento");
    } catch (const EFirebird &e) {
        QCOMPARE(e.Message(), QStringLiteral("Valor de data/hora inválido no parâmetro 2."));
    }
}

void tst_Descritores::colunasDeclaradas()
{
    DescritorDeSaida saida;
    saida.Declarar({TipoDaColuna::Inteiro, TipoDaColuna::Momento, TipoDaColuna::Texto});
    const fb::XSqlDa *da = saida.Da();
    QCOMPARE(int(da->sqld), 3);
    // Each declared type fixes the column's SQL type with the NULL flag added (+1) and its length:
    // 8 bytes for Inteiro, kBytesDeTexto for Texto.
    QCOMPARE(da->sqlvar[0].sqltype, std::int16_t(fb::kSqlInt64 + 1));
    QCOMPARE(int(da->sqlvar[0].sqllen), 8);
    QCOMPARE(da->sqlvar[1].sqltype, std::int16_t(fb::kSqlTimestamp + 1));
    QCOMPARE(da->sqlvar[2].sqltype, std::int16_t(fb::kSqlVarying + 1));
    QCOMPARE(int(da->sqlvar[2].sqllen), kBytesDeTexto);
    // Before a row comes, every column is NULL.
    QCOMPARE(saida.Linha(), (QVariantList {QVariant(), QVariant(), QVariant()}));
}

void tst_Descritores::colunasDemaisFalham()
{
    DescritorDeSaida saida;
    QList<TipoDaColuna> cabem;
    for (int i = 0; i < DescritorDeSaida::kMaxColunas; ++i)
        cabem << TipoDaColuna::Inteiro;
    saida.Declarar(cabem);
    QCOMPARE(int(saida.Da()->sqld), DescritorDeSaida::kMaxColunas);
    try {
        // One column past kMaxColunas is refused at declaration, and the message gives the count
        // that was asked for.
        saida.Declarar(cabem + QList<TipoDaColuna> {TipoDaColuna::Inteiro});
        QFAIL("17 colunas passaram");
    } catch (const EFirebird &e) {
        QCOMPARE(e.Message(), QStringLiteral("A consulta tem colunas demais (17)."));
    }
    // A prepare that described more columns than there is room for.
    saida.Da()->sqld = DescritorDeSaida::kMaxColunas + 2;
    try {
        // Preparar checks the described count against the same limit and reports it the same way.
        saida.Preparar();
        QFAIL("18 colunas descritas passaram");
    } catch (const EFirebird &e) {
        QCOMPARE(e.Message(), QStringLiteral("A consulta tem colunas demais (18)."));
    }
}

namespace {

// Writes a value into a column's buffer, as the client does when a row comes.
template<typename T>
void Escrever(fb::XSqlVar &var, const T &valor)
{
    // Copies the raw bytes of valor and marks the column as not NULL, as the client leaves it
    // after a fetch.
    std::memcpy(var.sqldata, &valor, sizeof valor);
    *var.sqlind = 0;
}

// Writes a VARCHAR as the client lays it out: a 2-byte length, here tamanhoDito, then the bytes;
// the text used below is 7 bytes long.
void EscreverTexto(fb::XSqlVar &var, const QByteArray &texto, int tamanhoDito)
{
    const auto tamanho = std::uint16_t(tamanhoDito);
    std::memcpy(var.sqldata, &tamanho, 2);
    std::memcpy(var.sqldata + 2, texto.constData(), std::size_t(texto.size()));
    *var.sqlind = 0;
}

} // namespace

void tst_Descritores::linhaLida_data()
{
    QTest::addColumn<int>("tipoSql"); // as a prepare describes the column (Consultar's way)
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QVariant>("esperado");
    QTest::newRow("inteiro de 64 bits") << int(fb::kSqlInt64) << 8 << QVariant(qlonglong(-5000000000LL));
    QTest::newRow("texto, seus bytes") << int(fb::kSqlVarying) << 10 << QVariant(QByteArray("caixa\xc3\xa7"));
    // The column says 4 bytes while the length prefix says 7, so the row keeps only the first 4
    // bytes.
    QTest::newRow("texto maior que a coluna, cortado") << int(fb::kSqlVarying) << 4 << QVariant(QByteArray("caix"));
    // A DATE column holds only the day count, so it reads back as midnight of that day.
    QTest::newRow("data: a meia-noite do dia") << int(fb::kSqlTypeDate) << 4
                                               << QVariant(QDateTime(QDate(2026, 12, 22), QTime(0, 0)));
    QTest::newRow("momento") << int(fb::kSqlTimestamp) << 8
                             << QVariant(QDateTime(QDate(2026, 12, 22), QTime(10, 0, 0, 5)));
    QTest::newRow("NULL") << int(fb::kSqlTimestamp) << 8 << QVariant();
}

void tst_Descritores::linhaLida()
{
    QFETCH(int, tipoSql);
    QFETCH(int, tamanho);
    QFETCH(QVariant, esperado);
    DescritorDeSaida saida;
    fb::XSqlDa *da = saida.Da();
    da->sqld = 1;
    da->sqlvar[0].sqltype = std::int16_t(tipoSql);
    da->sqlvar[0].sqllen = std::int16_t(tamanho);
    // Preparar is what adds the NULL flag to the described type; the +1 on the type is checked
    // right after it.
    saida.Preparar();
    fb::XSqlVar &var = da->sqlvar[0];
    QCOMPARE(var.sqltype, std::int16_t(tipoSql + 1));
    // For the NULL row nothing is written, so the column stays as Preparar left it and Linha must
    // give an invalid QVariant.
    if (esperado.isValid()) {
        switch (tipoSql) {
        case fb::kSqlInt64:
            Escrever(var, std::int64_t(esperado.toLongLong()));
            break;
        case fb::kSqlVarying:
            EscreverTexto(var, QByteArray("caixa\xc3\xa7"), 7);
            break;
        case fb::kSqlTypeDate:
            // A date column gets only the data half of the timestamp, its day count.
            Escrever(var, TimestampDoFirebird(esperado.toDateTime()).data);
            break;
        default:
            Escrever(var, TimestampDoFirebird(esperado.toDateTime()));
        }
    }
    QCOMPARE(saida.Linha(), QVariantList {esperado});
}

void tst_Descritores::tipoNaoSuportadoFalha()
{
    DescritorDeSaida saida;
    fb::XSqlDa *da = saida.Da();
    da->sqld = 1;
    da->sqlvar[0].sqltype = 496; // SQL_LONG
    da->sqlvar[0].sqllen = 4;
    // Preparar accepts the unknown type; only reading the row throws, and the message names the
    // type number.
    saida.Preparar();
    Escrever(da->sqlvar[0], std::int32_t(7));
    try {
        saida.Linha();
        QFAIL("uma coluna de tipo desconhecido foi lida");
    } catch (const EFirebird &e) {
        QCOMPARE(e.Message(), QStringLiteral("Tipo de coluna não suportado (496)."));
    }
}

QTEST_GUILESS_MAIN(tst_Descritores)
#include "tst_Descritores.moc"
