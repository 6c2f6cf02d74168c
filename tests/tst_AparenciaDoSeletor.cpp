#include "AparenciaDoSeletor.h"
#include "uBotaoModerno.h"

#include <QDateEdit>
#include <QImage>
#include <QLineEdit>
#include <QTimeEdit>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Counts the paints that reach a widget's own paint (the filter sees them after any filter installed later).
class ContadorDePinturas : public QObject
{
public:
    int pinturas = 0;

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint)
            ++pinturas;
        return false;
    }
};

// The end-moment card with its two pickers, as the window lays them out; with `guardar`, each picker keeps
// its look.
struct Cartao
{
    explicit Cartao(bool guardar)
    {
        janela.resize(400, 140);
        janela.setAutoFillBackground(true);
        QPalette paleta = janela.palette();
        paleta.setColor(QPalette::Window, Qt::white);
        janela.setPalette(paleta);
        cartao.setGeometry(10, 10, 380, 112);
        cartao.SetClicavel(false);
        cartao.SetRaio(14);
        cartao.SetCorDoFundo(CorRGB(255, 255, 255));
        cartao.DefinirCor(CorRGB(247, 249, 252));
        cartao.SetCorBorda(CorRGB(225, 232, 242));
        cartao.lower();
        data.setCalendarPopup(true);
        data.setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        data.setDate(QDate(2026, 12, 22));
        data.setGeometry(28, 50, 190, 34);
        hora.setDisplayFormat(QStringLiteral("HH:mm"));
        hora.setTime(QTime(10, 0));
        hora.setGeometry(230, 50, 110, 34);
        for (QDateTimeEdit *seletor : {static_cast<QDateTimeEdit *>(&data), static_cast<QDateTimeEdit *>(&hora)}) {
            QFont fonte = seletor->font();
            fonte.setPixelSize(17);
            fonte.setBold(true);
            seletor->setFont(fonte);
            seletor->findChild<QLineEdit *>()->installEventFilter(seletor == &data ? &contadorData : &contadorHora);
            if (guardar)
                new AparenciaDoSeletor(seletor, &cartao);
        }
    }

    QImage Pintada()
    {
        QImage imagem(janela.size(), QImage::Format_RGB32);
        janela.render(&imagem);
        return imagem;
    }

    QWidget janela;
    TBotaoModerno cartao {&janela};
    QDateEdit data {&janela};
    QTimeEdit hora {&janela};
    // The paints of each picker's line edit.
    ContadorDePinturas contadorData;
    ContadorDePinturas contadorHora;
};

QImage TextoPintado(QDateTimeEdit &seletor)
{
    return seletor.findChild<QLineEdit *>()->grab().toImage();
}

} // namespace

class tst_AparenciaDoSeletor : public QObject
{
    Q_OBJECT

private slots:
    void pintaComoOSeletorDoQtDepoisDeCadaMudanca_data();
    void pintaComoOSeletorDoQtDepoisDeCadaMudanca();
    void comFocoOSeletorPintaASi();
};

using Mudanca = std::function<void(QDateTimeEdit &)>;
Q_DECLARE_METATYPE(Mudanca)

void tst_AparenciaDoSeletor::pintaComoOSeletorDoQtDepoisDeCadaMudanca_data()
{
    QTest::addColumn<Mudanca>("mudanca");
    QTest::newRow("nenhuma") << Mudanca([](QDateTimeEdit &) {});
    QTest::newRow("desabilitado") << Mudanca([](QDateTimeEdit &s) { s.setEnabled(false); });
    QTest::newRow("outro valor") << Mudanca([](QDateTimeEdit &s) { s.setDateTime(s.dateTime().addDays(3).addSecs(3600)); });
    QTest::newRow("no limite") << Mudanca([](QDateTimeEdit &s) { s.setMaximumDateTime(s.dateTime()); });
    // The arrows step the current section: the minutes at 00 cannot go down, and the down arrow greys.
    QTest::newRow("outra secao") << Mudanca([](QDateTimeEdit &s) { s.setCurrentSectionIndex(s.sectionCount() - 1); });
    QTest::newRow("setas de mais e menos") << Mudanca([](QDateTimeEdit &s) { s.setButtonSymbols(QAbstractSpinBox::PlusMinus); });
    QTest::newRow("cor do texto") << Mudanca([](QDateTimeEdit &s) {
        QPalette paleta = s.palette();
        paleta.setColor(QPalette::Text, QColor(19, 40, 74));
        s.setPalette(paleta);
    });
    QTest::newRow("fonte") << Mudanca([](QDateTimeEdit &s) {
        QFont fonte = s.font();
        fonte.setPixelSize(14);
        s.setFont(fonte);
    });
    QTest::newRow("tamanho") << Mudanca([](QDateTimeEdit &s) { s.resize(s.width() - 20, s.height() - 4); });
    QTest::newRow("outro lugar no cartao") << Mudanca([](QDateTimeEdit &s) { s.move(s.x() + 7, s.y() + 5); });
}

// The kept pixels are the plain picker's over the same card, after a change of anything they depend on as
// before it; a look painted straight the first time it shows is kept from the second, and a paint at rest
// with nothing changed after that is a copy that leaves the line edit's own paint out.
void tst_AparenciaDoSeletor::pintaComoOSeletorDoQtDepoisDeCadaMudanca()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QSKIP("com o Qt 5 o seletor pinta a si mesmo");
#endif
    QFETCH(Mudanca, mudanca);
    Cartao guardado(true);
    Cartao simples(false);
    for (int vez = 0; vez < 2; ++vez) {
        if (vez == 1) {
            for (Cartao *c : {&guardado, &simples}) {
                mudanca(c->data);
                mudanca(c->hora);
            }
        }
        // Shown the first time, drawn straight and not kept; the second, kept once painted.
        for (int vista = 0; vista < 2; ++vista) {
            guardado.contadorData.pinturas = guardado.contadorHora.pinturas = 0;
            QCOMPARE(guardado.Pintada(), simples.Pintada());
            if (vez == 0) { // a new look: the line edits painted themselves
                QCOMPARE(guardado.contadorData.pinturas, 1);
                QCOMPARE(guardado.contadorHora.pinturas, 1);
            }
            QCoreApplication::processEvents();
        }
        guardado.contadorData.pinturas = guardado.contadorHora.pinturas = 0;
        QCOMPARE(guardado.Pintada(), simples.Pintada());
        QCOMPARE(guardado.contadorData.pinturas + guardado.contadorHora.pinturas, 0);
        // The line edit painted on its own, with no copy of the picker under it.
        QCOMPARE(TextoPintado(guardado.data), TextoPintado(simples.data));
        QCOMPARE(TextoPintado(guardado.hora), TextoPintado(simples.hora));
    }
}

// With the focus the line edit shows its cursor: the picker paints itself, nothing kept stands in for it.
void tst_AparenciaDoSeletor::comFocoOSeletorPintaASi()
{
    Cartao guardado(true);
    guardado.janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&guardado.janela));
    guardado.Pintada();
    QCoreApplication::processEvents();
    guardado.hora.setFocus();
    QTRY_VERIFY(guardado.hora.hasFocus());
    guardado.contadorHora.pinturas = 0;
    guardado.Pintada();
    QCOMPARE(guardado.contadorHora.pinturas, 1);
}

QTEST_MAIN(tst_AparenciaDoSeletor)
#include "tst_AparenciaDoSeletor.moc"
