/*
 * Turns a caption into the lines a button draws and measures. Dispor splits the text into
 * paragraphs and, when asked, word-wraps each one at a width through QTextLayout. Encaixar takes
 * that result, keeps only the lines that fit the area's height and ends any cut or over-wide line
 * in an ellipsis.
 */
#include "TextoDoBotao.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

QStringList Paragrafos(QString texto)
{
    // CR LF goes first. "a\r\nb" becomes "a\nb", which gives two paragraphs. Replacing lone CRs
    // first would give "a\n\nb", which adds an empty paragraph.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    // Empty parts are kept, so a blank line or a trailing newline gives an empty paragraph, which
    // Dispor keeps as a line.
    return texto.split(u'\n');
}

void QuebrarParagrafo(const QString &paragrafo, const QFont &fonte, qreal largura, QStringList &linhas)
{
    QTextLayout layout(paragrafo, fonte);
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(opcao);
    layout.beginLayout();
    for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
        // Each line gets the whole width. In WordWrap mode a single word wider than that stays
        // whole on its line, and Encaixar elides it later.
        linha.setLineWidth(largura);
        QString texto = paragrafo.mid(linha.textStart(), linha.textLength());
        // The spaces left at a break are dropped, so centring and width checks measure only the
        // visible text.
        while (texto.endsWith(u' '))
            texto.chop(1);
        linhas << texto;
    }
    layout.endLayout();
}

const QChar kReticencias(0x2026);

// The line with its end cut to an ellipsis where it is too wide; `cortada` (the next lines went) ends it
// in one even where it fits.
QString ComReticencias(const QString &linha, const QFontMetricsF &metricas, qreal largura, bool cortada)
{
    const QString texto = metricas.elidedText(cortada ? linha + kReticencias : linha, Qt::ElideRight, largura);
    // elidedText can return an empty string when nothing fits the width, so the bare ellipsis
    // still marks the cut line.
    return texto.isEmpty() ? QString(kReticencias) : texto;
}

} // namespace

TextoDoBotao TextoDoBotao::Dispor(const QString &texto, const QFont &fonte, qreal largura, bool quebrar)
{
    TextoDoBotao resultado;
    resultado.alturaDaLinha = QFontMetricsF(fonte).lineSpacing();
    for (const QString &paragrafo : Paragrafos(texto)) {
        // Without wrapping, with an empty paragraph or with no positive width, the paragraph stays
        // one line. sizeHint relies on this by passing width 0.
        if (!quebrar || paragrafo.isEmpty() || largura <= 0)
            resultado.linhas << paragrafo;
        else
            QuebrarParagrafo(paragrafo, fonte, largura, resultado.linhas);
    }
    return resultado;
}

TextoDoBotao TextoDoBotao::Encaixar(const QString &texto, const QFont &fonte, const QSizeF &area, bool quebrar)
{
    TextoDoBotao resultado = Dispor(texto, fonte, area.width(), quebrar);
    // With zero line spacing there is no line count to compute, so the lines come back as laid
    // out.
    if (resultado.alturaDaLinha <= 0)
        return resultado;
    const QFontMetricsF metricas(fonte);
    // The epsilon keeps an exact multiple that picked up float error: 40 / 20 computed as
    // 1.9999999 still gives 2. A height of 10 with 20-pixel lines gives 0, which is raised to 1,
    // so one line always stays.
    const int cabem = std::max(1, int(std::floor(area.height() / resultado.alturaDaLinha + 1e-6)));
    if (resultado.linhas.size() > cabem) {
        resultado.linhas = resultado.linhas.mid(0, cabem);
        // The ellipsis is appended before eliding, so the last kept line ends in one even when it
        // fits.
        resultado.linhas.last() = ComReticencias(resultado.linhas.last(), metricas, area.width(), true);
        resultado.cortado = true;
    }
    // This catches every line still too wide, such as a word wrapping could not break. A last line
    // elided above already fits and is skipped.
    for (QString &linha : resultado.linhas) {
        if (metricas.horizontalAdvance(linha) <= area.width())
            continue;
        linha = ComReticencias(linha, metricas, area.width(), false);
        resultado.cortado = true;
    }
    return resultado;
}
