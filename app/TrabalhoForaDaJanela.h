#pragma once

#include "Desfecho.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <optional>

class OperacaoDeContingencia;

// The one boundary between the window's thread and an operation's. It runs the operation on a thread of
// its own while the window's thread goes on handling its events (painting, timers), and hands each
// progress text and detail line over as a signal on its own thread. The operation waits until a progress
// text was handled, so that what the receivers show is there before the step it announces begins; the
// detail lines reach them in order, before the next progress text.
class TrabalhoForaDaJanela : public QObject
{
    Q_OBJECT

public:
    explicit TrabalhoForaDaJanela(OperacaoDeContingencia &operacao, QObject *parent = nullptr);

    // The stack size of the operation's thread in bytes; 0 (the default) is the system's.
    void DefinirPilha(unsigned bytes) { m_pilha = bytes; }

    // Runs one operation and returns its outcome once it has ended; nothing, with nothing run, when its
    // thread could not start. An exception that leaves the operation is thrown again here.
    std::optional<Desfecho> Executar(bool desativar, const QDateTime &fim);

signals:
    void Progresso(const QString &texto);
    // Empty when the settings are about to be read.
    void Detalhe(const QString &texto);

protected:
    bool event(QEvent *evento) override;

private:
    class Relatorio;

    OperacaoDeContingencia &m_operacao;
    unsigned m_pilha = 0;
};
