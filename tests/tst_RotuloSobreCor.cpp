#include "RotuloSobreCor.h"

#include <QImage>
#include <QtTest>
#include <functional>

namespace {

const QColor kFundo(247, 249, 252);

// A label painted as the window paints it, over its background colour.
QImage Pintado(QLabel &rotulo, QImage::Format formato)
{
    QImage imagem(rotulo.size(), formato);
    imagem.fill(kFundo);
    rotulo.render(&imagem, QPoint(), QRegion(), QWidget::RenderFlags());
    return imagem;
}

void Preparar(QLabel &rotulo)
{
    rotulo.setTextFormat(Qt::PlainText);
    rotulo.setText(QStringLiteral("Padrão: hoje + 4 dias, às 10:00.  Pode alterar para mais dias se precisar."));
    rotulo.setWordWrap(true);
    rotulo.resize(300, 60);
    QPalette paleta = rotulo.palette();
    paleta.setColor(QPalette::WindowText, QColor(94, 110, 136));
    rotulo.setPalette(paleta);
}

} // namespace

class tst_RotuloSobreCor : public QObject
{
    Q_OBJECT

private slots:
    void pintaComoORotuloDoQtDepoisDeCadaMudanca_data();
    void pintaComoORotuloDoQtDepoisDeCadaMudanca();
};

using Mudanca = std::function<void(QLabel &)>;
Q_DECLARE_METATYPE(Mudanca)

void tst_RotuloSobreCor::pintaComoORotuloDoQtDepoisDeCadaMudanca_data()
{
    QTest::addColumn<Mudanca>("mudanca");
    QTest::newRow("nenhuma") << Mudanca([](QLabel &) {});
    QTest::newRow("texto") << Mudanca([](QLabel &r) { r.setText(QStringLiteral("Conectando ao banco de dados...")); });
    QTest::newRow("cor do texto") << Mudanca([](QLabel &r) {
        QPalette paleta = r.palette();
        paleta.setColor(QPalette::WindowText, QColor(11, 144, 80));
        r.setPalette(paleta);
    });
    QTest::newRow("fonte") << Mudanca([](QLabel &r) {
        QFont fonte = r.font();
        fonte.setBold(!fonte.bold());
        fonte.setPixelSize(17);
        r.setFont(fonte);
    });
    QTest::newRow("tamanho") << Mudanca([](QLabel &r) { r.resize(180, 80); });
    QTest::newRow("alinhamento") << Mudanca([](QLabel &r) { r.setAlignment(Qt::AlignHCenter | Qt::AlignTop); });
    QTest::newRow("sem quebra") << Mudanca([](QLabel &r) { r.setWordWrap(false); });
    QTest::newRow("desabilitado") << Mudanca([](QLabel &r) { r.setEnabled(false); });
}

// The kept pixels are the plain label's over the same colour, after a change of anything they depend on
// as before it: a stale look is the fault this guards against.
void tst_RotuloSobreCor::pintaComoORotuloDoQtDepoisDeCadaMudanca()
{
    QFETCH(Mudanca, mudanca);
    QWidget janela;
    RotuloSobreCor guardado(kFundo, &janela);
    QLabel simples(&janela);
    Preparar(guardado);
    Preparar(simples);
    for (const QImage::Format formato : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        QCOMPARE(Pintado(guardado, formato), Pintado(simples, formato));
        mudanca(guardado);
        mudanca(simples);
        QCOMPARE(Pintado(guardado, formato), Pintado(simples, formato));
        // Painted again unchanged: from the kept pixels.
        QCOMPARE(Pintado(guardado, formato), Pintado(simples, formato));
    }
}

QTEST_MAIN(tst_RotuloSobreCor)
#include "tst_RotuloSobreCor.moc"
