/*
 * Reads the client's reply to a row count request as the sum of its update, insert and delete
 * counts; any length that runs past the reply or past four bytes gives nothing.
 */
#include "ContagemDeLinhas.h"

#include "ApiFirebird.h"

namespace {

// A little-endian integer of `tamanho` bytes (at most four).
std::int32_t LerInteiro(const char *p, int tamanho)
{
    // Bytes are put together least significant first: 0x05 then 0x01 reads as 0x0105, 261; bytes
    // past the fourth are never read.
    std::uint32_t valor = 0;
    for (int i = 0; i < tamanho && i < 4; ++i)
        valor |= std::uint32_t(static_cast<unsigned char>(p[i])) << (8 * i);
    return std::int32_t(valor);
}

} // namespace

std::optional<std::int32_t> ContagemDeLinhas(const QByteArray &resposta)
{
    // isc_info_sql_records, a 2-byte length, then (item, 2-byte length, value) entries up to isc_info_end.
    const char *p = resposta.constData();
    const int n = int(resposta.size());
    if (n < 3 || p[0] != fb::kInfoSqlRecords)
        return std::nullopt;
    // The first length counts the bytes after the 3-byte header, so a length of 10 gives fim 13,
    // just past the last entry.
    const int fim = 3 + LerInteiro(p + 1, 2);
    if (fim > n)
        return std::nullopt;
    std::int32_t linhas = 0;
    bool contou = false;
    for (int i = 3; i < fim;) {
        const char item = p[i];
        if (item == fb::kInfoEnd)
            break;
        if (item == fb::kInfoTruncated || i + 3 > fim)
            return std::nullopt;
        const int tamanho = LerInteiro(p + i + 1, 2);
        if (tamanho > 4 || i + 3 + tamanho > fim)
            return std::nullopt;
        if (item == fb::kInfoReqUpdateCount || item == fb::kInfoReqInsertCount || item == fb::kInfoReqDeleteCount) {
            linhas += LerInteiro(p + i + 3, tamanho);
            contou = true;
        }
        i += 3 + tamanho;
    }
    // A reply without any of the three counts gives nothing, not zero.
    if (!contou)
        return std::nullopt;
    return linhas;
}
