#pragma once

#include "Desfecho.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <memory>

class SaidasDaLinha;

// How the command line shows a run: progress while an operation runs, then one outcome. Each call that
// shows an outcome returns the run's exit status. One of the two kinds is chosen once per run.
class Apresentacao
{
public:
    virtual ~Apresentacao() = default;

    virtual void Andamento(const QString &texto) = 0;
    virtual int Mostrar(const Desfecho &desfecho) = 0;
    virtual int ErroDeUso(const QString &erro) = 0;
    virtual int SemConfirmacao() = 0;
    // The usage or the version; `chave` names it in JSON.
    virtual int Texto(const QString &chave, const QString &texto) = 0;
};

// Lines of text: progress and successes on standard output, the rest on standard error.
std::unique_ptr<Apresentacao> ApresentacaoEmTexto(SaidasDaLinha &saidas);
// One JSON object on standard output, in ASCII alone; progress on standard error. `pedido` names the
// operation asked for ("ativar", "situacao"...), empty when none was.
std::unique_ptr<Apresentacao> ApresentacaoEmJson(SaidasDaLinha &saidas, const QString &pedido);

// Texts with CR LF breaks as lines with '\n' ends, the last one ended too.
QString EmLinhas(const QString &texto);

// The JSON object a single target's outcome prints (its "desfecho" and "status" included).
QJsonObject ObjetoDoDesfecho(const Desfecho &desfecho);
// The JSON text in ASCII alone, every other character as a \uXXXX escape: whatever code page a reader of
// a pipe or file assumes, it reads the same text. Outside strings JSON has only ASCII. A lone surrogate (a
// name's byte that is not UTF-8) is written as a character, so strict readers take the text.
QString JsonEmAscii(const QByteArray &json);
// A moment as every JSON value of the command line gives it: ISO 8601, to the second.
QString MomentoEmJson(const QDateTime &momento);
// What a deactivation without --sim says.
QString TextoSemConfirmacao();
