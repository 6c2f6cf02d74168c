#pragma once

#include <QString>

// The texts only the window shows: its header, the end pickers' card and the status line before and
// after an operation the window alone can cancel.

extern const QString kStatusInicial;
extern const QString kStatusCancelado;
extern const QString kTituloNeutro;
extern const QString kTituloAtivado;
extern const QString kTituloDesativado;
extern const QString kSubtitulo;
extern const QString kTituloFim;

// The hint under the end pickers, naming the default end moment.
QString TextoDicaFim();
