#pragma once

#include "JanelaEmTeste.h"
#include "uBotaoModerno.h"
#include "uPrincipal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

// What the window's tests share: a look inside, the status line's paints, clicks and keys, and answers to
// a message box.
namespace janela_de_teste {

using Janela = std::unique_ptr<TfrmPrincipal>;

inline JanelaEmTeste Dentro(TfrmPrincipal &janela)
{
    return JanelaEmTeste(janela);
}

// Records the status line's text at each of its paints, and lets a test act at that moment.
class GravadorDeStatus : public QObject
{
public:
    explicit GravadorDeStatus(QLabel *rotulo) : m_rotulo(rotulo) { rotulo->installEventFilter(this); }
    QStringList pintados;
    std::function<void(const QString &)> aoPintar;

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint && (pintados.isEmpty() || pintados.last() != m_rotulo->text())) {
            pintados << m_rotulo->text();
            if (aoPintar)
                aoPintar(m_rotulo->text());
        }
        return false;
    }

private:
    QLabel *m_rotulo;
};

// Answers the next message box when it appears; `responder` gets it.
inline void QuandoAparecerCaixa(std::function<void(QMessageBox *)> responder)
{
    auto tentar = std::make_shared<std::function<void()>>();
    *tentar = [responder, tentar] {
        if (auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            responder(caixa);
            return;
        }
        QTimer::singleShot(10, *tentar);
    };
    QTimer::singleShot(10, *tentar);
}

inline QColor CorDoTexto(const QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

// Waits until the window's operation, if one runs, has ended and its outcome is shown.
inline bool EsperarOFim(TfrmPrincipal &janela, int ms = 60000)
{
    QElapsedTimer espera;
    espera.start();
    while (JanelaEmTeste(janela).FProcessando() && espera.elapsed() < ms)
        QTest::qWait(5);
    return !JanelaEmTeste(janela).FProcessando();
}

// A click as the operator makes it; one that starts an operation returns once its outcome is shown.
inline void Clicar(TBotaoModerno *botao)
{
    auto *janela = qobject_cast<TfrmPrincipal *>(botao->window());
    const bool ocupada = janela && JanelaEmTeste(*janela).FProcessando();
    QTest::mouseClick(botao, Qt::LeftButton, Qt::NoModifier, botao->rect().center());
    if (janela && !ocupada && !EsperarOFim(*janela))
        qWarning("a operação não terminou em 60 s");
}

inline void TeclaNoFoco(QWidget *janela, Qt::Key tecla)
{
    QWidget *alvo = QApplication::focusWidget();
    QTest::keyClick(alvo ? alvo : janela, tecla);
}

inline Janela NovaJanela(const LocaisDeBusca &locais)
{
    auto janela = std::make_unique<TfrmPrincipal>(locais);
    janela->show();
    if (!QTest::qWaitForWindowExposed(janela.get()))
        qWarning("janela não exposta");
    return janela;
}

} // namespace janela_de_teste
