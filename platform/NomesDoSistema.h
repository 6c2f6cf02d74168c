#pragma once

#include <QByteArray>
#include <QString>

namespace plataforma {

// Names the system gives and takes as bytes (file names, arguments, environment values on Unix). Read as
// UTF-8; a byte that is not part of valid UTF-8 is kept in the text as the code unit U+DC80 + its value
// (never produced by valid UTF-8), so a folder whose name is in another encoding reaches the system again
// as it came, and is found. Text without such units is written as plain UTF-8.
QString TextoDoSistema(const QByteArray &bytes);
QByteArray BytesParaOSistema(const QString &texto);

} // namespace plataforma
