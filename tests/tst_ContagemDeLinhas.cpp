/*
 * Checks that ContagemDeLinhas reads the affected-row count from a records-info reply. It must
 * give an empty optional when the reply cannot be trusted. Item and Resposta assemble the reply
 * bytes in little-endian order, so each row gives a reply and the count or refusal expected.
 */
#include "ApiFirebird.h"
#include "ContagemDeLinhas.h"

#include <QtTest>

namespace {

// One (item, length, value) entry of the reply.
QByteArray Item(char item, std::int32_t valor, int tamanho = 4)
{
    // A tag, a two-byte little-endian length, then the value's low tamanho bytes; Item(x, 300, 2)
    // gives x, 02 00, 2C 01.
    QByteArray bytes;
    bytes += item;
    bytes += char(tamanho & 0xFF);
    bytes += char(tamanho >> 8);
    for (int i = 0; i < tamanho; ++i)
        bytes += char((std::uint32_t(valor) >> (8 * i)) & 0xFF);
    return bytes;
}

// The reply with its header and its end, as the client lays it out in a buffer of 64 bytes.
QByteArray Resposta(const QByteArray &itens, int comprimento = -1)
{
    // The declared length n covers the items and their end marker, and comprimento lets a row
    // claim a wrong length. The padding to 64 bytes means a length of 200 runs past the buffer.
    const QByteArray corpo = itens + fb::kInfoEnd;
    const int n = comprimento < 0 ? int(corpo.size()) : comprimento;
    QByteArray bytes;
    bytes += fb::kInfoSqlRecords;
    bytes += char(n & 0xFF);
    bytes += char(n >> 8);
    bytes += corpo;
    bytes += fb::kInfoEnd;
    bytes += QByteArray(64 - int(bytes.size()), '\0');
    return bytes;
}

} // namespace

// Registers std::optional so it can be used as a QtTest column type.
Q_DECLARE_METATYPE(std::optional<std::int32_t>)

class tst_ContagemDeLinhas : public QObject
{
    Q_OBJECT

private slots:
    void leAContagemOuRecusa_data();
    void leAContagemOuRecusa();
};

void tst_ContagemDeLinhas::leAContagemOuRecusa_data()
{
    QTest::addColumn<QByteArray>("resposta");
    QTest::addColumn<std::optional<std::int32_t>>("linhas");
    // Only the insert, update and delete counts are summed, so the item with code 13 adds nothing
    // and the total is 3.
    const QByteArray quatro = Item(13, 0) + Item(fb::kInfoReqInsertCount, 0) + Item(fb::kInfoReqUpdateCount, 3)
                              + Item(fb::kInfoReqDeleteCount, 0);
    const std::optional<std::int32_t> nada;
    QTest::newRow("update de três linhas") << Resposta(quatro) << std::optional<std::int32_t>(3);
    QTest::newRow("nenhuma linha") << Resposta(Item(fb::kInfoReqUpdateCount, 0)) << std::optional<std::int32_t>(0);
    // 2 + 70000 + 1 = 70003 needs more than 16 bits, so each value must be read at its full four
    // bytes.
    QTest::newRow("inserção, alteração e exclusão somadas")
        << Resposta(Item(fb::kInfoReqInsertCount, 2) + Item(fb::kInfoReqUpdateCount, 70000) + Item(fb::kInfoReqDeleteCount, 1))
        << std::optional<std::int32_t>(70003);
    QTest::newRow("valor de dois bytes") << Resposta(Item(fb::kInfoReqUpdateCount, 300, 2)) << std::optional<std::int32_t>(300);
    // The refusals cover a first byte other than the records tag, and a reply the client cut
    // short. They also cover a reply with none of the three counts, and a length past the buffer
    // or short of the items. The last two are a value wider than four bytes and no bytes at all.
    QTest::newRow("outro item no lugar") << QByteArray(64, '\0') << nada;
    QTest::newRow("cortada pelo cliente") << Resposta(Item(fb::kInfoTruncated, 0, 0)) << nada;
    QTest::newRow("só a contagem de seleção") << Resposta(Item(13, 5)) << nada;
    QTest::newRow("comprimento além do buffer") << Resposta(quatro, 200) << nada;
    QTest::newRow("item que passa do comprimento") << Resposta(quatro, 10) << nada;
    QTest::newRow("valor de oito bytes") << Resposta(Item(fb::kInfoReqUpdateCount, 1, 8)) << nada;
    QTest::newRow("vazia") << QByteArray() << nada;
}

void tst_ContagemDeLinhas::leAContagemOuRecusa()
{
    QFETCH(QByteArray, resposta);
    // QTEST compares the result with the linhas column of the current row.
    QTEST(ContagemDeLinhas(resposta), "linhas");
}

QTEST_GUILESS_MAIN(tst_ContagemDeLinhas)
#include "tst_ContagemDeLinhas.moc"
