#include "AjudaDeJanela.h"
#include "Textos.h"
#include "uAplicacao.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <stdexcept>

using namespace janela_de_teste;

// The application object: what escapes an event handler is shown in the error box, and the program goes on.
class tst_Aplicacao : public QObject
{
    Q_OBJECT

private slots:
    void erroQueEscapaVaiParaACaixaDeErro();
};

namespace {

// An object whose event handler fails with an error of no kind the program knows.
class Falhador : public QObject
{
protected:
    bool event(QEvent *evento) override
    {
        if (evento->type() == QEvent::User)
            throw std::runtime_error("falha inesperada");
        return QObject::event(evento);
    }
};

} // namespace

void tst_Aplicacao::erroQueEscapaVaiParaACaixaDeErro()
{
    Falhador falhador;
    QString visto;
    QuandoAparecerCaixa([&](QMessageBox *caixa) {
        visto = caixa->windowTitle() + u'|' + caixa->text() + u'|' + QString::number(int(caixa->icon()));
        caixa->button(QMessageBox::Ok)->click();
    });
    QEvent evento(QEvent::User);
    QCOMPARE(QApplication::sendEvent(&falhador, &evento), false);
    QCOMPARE(visto, kTituloAplicacao + QStringLiteral("|falha inesperada|") + QString::number(int(QMessageBox::Critical)));
}

int main(int argc, char *argv[])
{
    TAplicacao app(argc, argv);
    tst_Aplicacao teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_Aplicacao.moc"
