/*
 * Tests how TextoDoBotao lays out and fits button text. Dispor splits text into paragraphs on CR
 * LF, a lone LF or a lone CR, keeps empty paragraphs, and gives a height of line count times line
 * height. Encaixar fits text into a size: it drops lines past the height and cuts a too-wide line
 * at its end, marking both with an ellipsis. Widths are measured with the same font metrics the
 * code under test sees.
 */
#include "FonteDoPrograma.h"
#include "TextoDoBotao.h"

#include <QFontMetricsF>
#include <QtTest>

namespace {

// The ellipsis character, which Encaixar appends wherever it cut something.
const QChar kReticencias(0x2026);

} // namespace

class tst_TextoDoBotao : public QObject
{
    Q_OBJECT

private slots:
    void paragrafosELinhas_data();
    void paragrafosELinhas();
    void encaixarCortaComReticencias();
};

void tst_TextoDoBotao::paragrafosELinhas_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("linhas");
    QTest::newRow("uma linha") << "ATIVAR" << QStringList {"ATIVAR"};
    QTest::newRow("CR LF") << "A\r\nB" << QStringList {"A", "B"};
    // Two CR LF pairs are two breaks, so the empty paragraph between them stays as an empty line.
    QTest::newRow("parágrafo vazio fica") << "A\r\n\r\nB" << QStringList {"A", "", "B"};
    QTest::newRow("LF e CR sozinhos") << "A\nB\rC" << QStringList {"A", "B", "C"};
}

void tst_TextoDoBotao::paragrafosELinhas()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, linhas);
    const TextoDoBotao disposto = TextoDoBotao::Dispor(texto, FonteDoPrograma(true), 1000, true);
    QCOMPARE(disposto.linhas, linhas);
    // Empty lines count toward the height. For example, three lines give 3 × alturaDaLinha.
    QCOMPARE(disposto.Altura(), linhas.size() * disposto.alturaDaLinha);
}

void tst_TextoDoBotao::encaixarCortaComReticencias()
{
    QFont fonte = FonteDoPrograma(true);
    // The pixel size is fixed so that the metrics measured here match those Encaixar uses with the
    // same font.
    fonte.setPixelSize(16);
    const QFontMetricsF metricas(fonte);
    const qreal linha = metricas.lineSpacing();
    const QString curta = QStringLiteral("CURTA");
    // Room for the short word plus an ellipsis, with 40 px to spare. The long line further down
    // cannot fit.
    const qreal larga = metricas.horizontalAdvance(curta + kReticencias) + 40;

    // Fits: as it is.
    TextoDoBotao encaixado = TextoDoBotao::Encaixar(curta, fonte, QSizeF(larga, linha), false);
    QCOMPARE(encaixado.linhas, QStringList {curta});
    QVERIFY(!encaixado.cortado);

    // Lines past the height go; the last one kept ends in an ellipsis even though it fits.
    encaixado = TextoDoBotao::Encaixar(curta + QStringLiteral("\r\nOUTRA\r\nMAIS"), fonte, QSizeF(larga, 1.5 * linha), false);
    // A height of 1.5 lines keeps only one line. It gets the ellipsis because later lines were
    // dropped.
    QCOMPARE(encaixado.linhas, QStringList {curta + kReticencias});
    QVERIFY(encaixado.cortado);

    // Too wide: its end goes to an ellipsis, within the width.
    const QString longa = QStringLiteral("UMA LINHA LONGA DEMAIS PARA A LARGURA");
    encaixado = TextoDoBotao::Encaixar(longa, fonte, QSizeF(larga, linha), false);
    QCOMPARE(encaixado.linhas.size(), 1);
    QVERIFY(encaixado.cortado);
    QVERIFY(encaixado.linhas[0].endsWith(kReticencias));
    // chopped(1) removes the ellipsis. What remains must be a prefix of the original, so text is
    // cut only at its end.
    QVERIFY(longa.startsWith(encaixado.linhas[0].chopped(1)));
    QVERIFY(metricas.horizontalAdvance(encaixado.linhas[0]) <= larga);

    // Narrower than any letter: the ellipsis alone says something was cut.
    encaixado = TextoDoBotao::Encaixar(longa, fonte, QSizeF(1, linha), false);
    // At 1 px no letter fits, and the result is the lone ellipsis rather than an empty line.
    QCOMPARE(encaixado.linhas, QStringList {QString(kReticencias)});
}

// QTEST_MAIN is used here because fonts and font metrics need a GUI application.
QTEST_MAIN(tst_TextoDoBotao)
#include "tst_TextoDoBotao.moc"
