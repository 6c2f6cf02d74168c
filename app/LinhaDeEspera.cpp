/*
 * A hidden label that counts each second once a step with a bound starts; Mudou fires only when
 * the line appears or disappears, not on each new text.
 */
#include "LinhaDeEspera.h"

#include "Textos.h"

LinhaDeEspera::LinhaDeEspera(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    hide();
    m_relogio.setInterval(1000);
    connect(&m_relogio, &QTimer::timeout, this, &LinhaDeEspera::AoPassarUmSegundo);
}

void LinhaDeEspera::NovoPasso(int esperaMaxima)
{
    Mostrar(QString());
    m_esperaMaxima = esperaMaxima;
    m_inicio.start();
    if (esperaMaxima > 0)
        m_relogio.start();
    else
        m_relogio.stop();
}

void LinhaDeEspera::Parar()
{
    m_relogio.stop();
    Mostrar(QString());
}

void LinhaDeEspera::AoPassarUmSegundo()
{
    // Rounds to the nearest second: 1499 ms gives 1, 1500 ms gives 2.
    const int segundos = static_cast<int>((m_inicio.elapsed() + 500) / 1000);
    Mostrar(TextoDaEspera(segundos, m_esperaMaxima));
}

void LinhaDeEspera::Mostrar(const QString &texto)
{
    if (texto == text())
        return;
    setText(texto);
    // Visibility unchanged, so there is no layout change to report.
    if (texto.isEmpty() == isHidden())
        return;
    setHidden(texto.isEmpty());
    emit Mudou();
}
