/*
 * Converts between names the system gives as bytes and QString, so that any byte sequence comes
 * back unchanged. TextoDoSistema decodes valid UTF-8 with SequenciaValida and keeps each stray
 * byte as the code unit kBaseDosBytes plus that byte. BytesParaOSistema writes runs of ordinary
 * text as UTF-8 and turns those units back into single bytes. NomeNumaLinha chooses the decoding
 * for a name read from a line of a text file.
 */
#include "NomesDoSistema.h"

namespace plataforma {
namespace {

constexpr char16_t kBaseDosBytes = 0xDC00;

// The length of the valid UTF-8 sequence at `i` and its code point; 0 when none starts there.
int SequenciaValida(const QByteArray &bytes, qsizetype i, char32_t &codigo)
{
    const char *dados = bytes.constData();
    const auto b = [dados](qsizetype k) { return static_cast<unsigned char>(dados[k]); };
    const unsigned char primeiro = b(i);
    if (primeiro < 0x80) {
        codigo = primeiro;
        return 1;
    }
    int tamanho = 0;
    char32_t minimo = 0;
    if ((primeiro & 0xE0) == 0xC0) {
        tamanho = 2;
        codigo = primeiro & 0x1F;
        minimo = 0x80;
    } else if ((primeiro & 0xF0) == 0xE0) {
        tamanho = 3;
        codigo = primeiro & 0x0F;
        minimo = 0x800;
    } else if ((primeiro & 0xF8) == 0xF0) {
        tamanho = 4;
        codigo = primeiro & 0x07;
        minimo = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off at the end of the data is not valid, so its first byte is kept as a stray
    // byte.
    if (i + tamanho > bytes.size())
        return 0;
    for (int k = 1; k < tamanho; ++k) {
        if ((b(i + k) & 0xC0) != 0x80)
            return 0;
        // Six bits are taken from each continuation byte. For C3 A9: (0x03 << 6) | 0x29 = 0xE9,
        // which is at least 0x80, so it is accepted.
        codigo = (codigo << 6) | (b(i + k) & 0x3F);
    }
    // Over-long forms, surrogates and what lies past Unicode are not UTF-8.
    if (codigo < minimo || (codigo >= 0xD800 && codigo <= 0xDFFF) || codigo > 0x10FFFF)
        return 0;
    return tamanho;
}

} // namespace

QString TextoDoSistema(const QByteArray &bytes)
{
    QString texto;
    texto.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t codigo = 0;
        const int tamanho = SequenciaValida(bytes, i, codigo);
        if (tamanho == 0) {
            // Bytes below 0x80 are always valid, so stray units only fall in U+DC80 to U+DCFF. A
            // lone 0xE9, for example, becomes U+DCE9.
            texto += QChar(char16_t(kBaseDosBytes + static_cast<unsigned char>(bytes.constData()[i])));
            ++i;
            continue;
        }
        if (QChar::requiresSurrogates(codigo)) {
            texto += QChar(QChar::highSurrogate(codigo));
            texto += QChar(QChar::lowSurrogate(codigo));
        } else {
            texto += QChar(char16_t(codigo));
        }
        i += tamanho;
    }
    return texto;
}

QByteArray BytesParaOSistema(const QString &texto)
{
    QByteArray bytes;
    bytes.reserve(texto.size());
    qsizetype inicio = 0; // of the run of ordinary text not yet converted
    const QChar *unidades = texto.constData();
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t u = unidades[i].unicode();
        // A low surrogate right after a high surrogate belongs to a real character, so only an
        // unpaired unit in the stray range is written back as a byte.
        const bool byteGuardado = u >= kBaseDosBytes + 0x80 && u <= kBaseDosBytes + 0xFF
                                  && (i == 0 || !unidades[i - 1].isHighSurrogate());
        if (!byteGuardado)
            continue;
        bytes += texto.mid(inicio, i - inicio).toUtf8();
        bytes += char(u - kBaseDosBytes);
        inicio = i + 1;
    }
    bytes += texto.mid(inicio).toUtf8();
    return bytes;
}

QString NomeNumaLinha(const QByteArray &linha)
{
#ifdef _WIN32
    const QString utf8 = QString::fromUtf8(linha);
    // QString::fromUtf8 replaces bytes that are not valid UTF-8, so encoding the result again
    // gives back the same line only when the line was valid UTF-8.
    return utf8.toUtf8() == linha ? utf8 : QString::fromLocal8Bit(linha);
#else
    return TextoDoSistema(linha);
#endif
}

} // namespace plataforma
