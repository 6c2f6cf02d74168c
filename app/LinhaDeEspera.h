#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

// The line that says how long the running step has waited on the server, and the bound no call of the
// server passes ("aguardando o servidor: 7 s de 20"), counted each second once the step has waited a
// while: an operator tells a wait that will end from a hang. Hidden while there is nothing to say; the
// window places it and lays itself out again when it shows or hides (Mudou).
class LinhaDeEspera : public QLabel
{
    Q_OBJECT

public:
    explicit LinhaDeEspera(QWidget *parent = nullptr);

    // A new step, whose waits end within `esperaMaxima` seconds (0: it waits on no server): the line of
    // the last step goes and the count starts again.
    void NovoPasso(int esperaMaxima);
    // No step runs any more: the line goes and the count stops.
    void Parar();

signals:
    // The line was shown or hidden.
    void Mudou();

private:
    void AoPassarUmSegundo();
    void Mostrar(const QString &texto);

    QTimer m_relogio;
    QElapsedTimer m_inicio;
    int m_esperaMaxima = 0;
};
