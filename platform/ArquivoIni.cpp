#include "ArquivoIni.h"

#include "LeituraDeArquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef _WIN32
#include <windows.h>
#include <vector>
#endif

namespace plataforma {
namespace {

bool EhBrancoIni(QChar c)
{
    const ushort u = c.unicode();
    return u == ' ' || u == '\t' || u == '\r' || u == '\n' || u == '\v' || u == '\f' || u == 0x1A;
}

QStringView Aparar(QStringView texto)
{
    int inicio = 0;
    int fim = texto.size();
    while (inicio < fim && EhBrancoIni(texto[inicio]))
        ++inicio;
    while (fim > inicio && EhBrancoIni(texto[fim - 1]))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QString DecodificarWindows1252(const QByteArray &bytes)
{
    // 0x80..0x9F differ from Latin-1; the five unassigned bytes map to the same code point, as Windows does.
    static const char16_t kFaixa80[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString texto;
    texto.resize(bytes.size());
    QChar *saida = texto.data();
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        *saida++ = (c >= 0x80 && c <= 0x9F) ? QChar(kFaixa80[c - 0x80]) : QChar(c);
    }
    return texto;
}

QString DecodificarUtf16(const QByteArray &bytes, bool bigEndian)
{
    const qsizetype unidades = bytes.size() / 2;
    QString texto;
    texto.resize(unidades);
    QChar *saida = texto.data();
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    for (qsizetype i = 0; i < unidades; ++i) {
        const ushort alto = bigEndian ? p[2 * i] : p[2 * i + 1];
        const ushort baixo = bigEndian ? p[2 * i + 1] : p[2 * i];
        saida[i] = QChar(ushort((alto << 8) | baixo));
    }
    return texto;
}

// A value enclosed in one pair of matching quotes loses them; the result is cut as the service cuts it.
QString ValorComoDevolvido(QStringView valor)
{
    if (valor.size() >= 2 && (valor.front() == u'"' || valor.front() == u'\'') && valor.back() == valor.front())
        valor = valor.mid(1, valor.size() - 2);
    return valor.left(kMaxValorIni).toString();
}

} // namespace

QString DecodificarTextoIni(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return DecodificarUtf16(bytes.mid(2), false);
    if (bytes.startsWith("\xFE\xFF"))
        return DecodificarUtf16(bytes.mid(2), true);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // Without a byte-order mark the service reads the system's ANSI code page: Windows-1252 in the shops.
    return DecodificarWindows1252(bytes);
}

QString LerValorIniPortavel(const QByteArray &conteudo, const QString &secao, const QString &chave,
                            const QString &padrao)
{
    return LerValorIniDoTexto(DecodificarTextoIni(conteudo), secao, chave, padrao);
}

QString LerValorIniDoTexto(const QString &texto, const QString &secao, const QString &chave, const QString &padrao)
{
    const QStringView tudo(texto);
    bool secaoEncontrada = false;
    bool dentroDaSecao = false;
    qsizetype inicio = 0;
    while (inicio <= tudo.size()) {
        // The service ends a line at a line feed or at a carriage return alone.
        qsizetype fim = inicio;
        while (fim < tudo.size() && tudo[fim] != u'\n' && tudo[fim] != u'\r')
            ++fim;
        const QStringView linha = Aparar(tudo.mid(inicio, fim - inicio));
        inicio = fim + 1;

        if (linha.startsWith(u'[')) {
            const qsizetype fecha = linha.lastIndexOf(u']');
            if (fecha > 0) {
                // Only the first section of a given name counts; later duplicates are never searched.
                if (dentroDaSecao)
                    return padrao;
                dentroDaSecao = !secaoEncontrada
                                && Aparar(linha.mid(1, fecha - 1)).compare(secao, Qt::CaseInsensitive) == 0;
                secaoEncontrada = secaoEncontrada || dentroDaSecao;
                continue;
            }
            // A '[' line without ']' is not a section header: it reads as an ordinary key line.
        }
        if (!dentroDaSecao || linha.isEmpty())
            continue;

        const qsizetype igual = linha.indexOf(u'=');
        const QStringView nome = Aparar(igual < 0 ? linha : linha.left(igual));
        if (nome.compare(chave, Qt::CaseInsensitive) != 0)
            continue;
        // The first line with the key wins; a key line without '=' has no value and yields the default.
        if (igual < 0)
            return padrao;
        return ValorComoDevolvido(Aparar(linha.mid(igual + 1)));
    }
    return padrao;
}

ArquivoIni::ArquivoIni(QString caminho) : m_caminho(std::move(caminho))
{
    ConteudoDeArquivo conteudo = LerArquivoInteiro(m_caminho, kMaxBytesIni);
    m_motivo = conteudo.motivo;
#ifndef _WIN32
    m_texto = DecodificarTextoIni(conteudo.bytes);
#endif
}

QString ArquivoIni::Valor(const QString &secao, const QString &chave, const QString &padrao) const
{
    if (!Legivel())
        return padrao;
#ifdef _WIN32
    // The service looks for a file named without a full path in the Windows folder, not in the current one.
    const QString completo = QDir::toNativeSeparators(QFileInfo(m_caminho).absoluteFilePath());
    std::vector<wchar_t> buffer(kMaxValorIni + 1, L'\0');
    const DWORD lidos = GetPrivateProfileStringW(
        reinterpret_cast<LPCWSTR>(secao.utf16()), reinterpret_cast<LPCWSTR>(chave.utf16()),
        reinterpret_cast<LPCWSTR>(padrao.utf16()), buffer.data(), DWORD(buffer.size()),
        reinterpret_cast<LPCWSTR>(completo.utf16()));
    return QString::fromWCharArray(buffer.data(), int(lidos));
#else
    return LerValorIniDoTexto(m_texto, secao, chave, padrao);
#endif
}

} // namespace plataforma
