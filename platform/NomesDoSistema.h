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

// A name a text file's line holds (a list of folders the user wrote), read so that it names what the same
// name given as an argument names: UTF-8 where the line is valid UTF-8; otherwise, on Windows, the ANSI
// code page (what Notepad and older editors save); elsewhere its bytes kept as TextoDoSistema keeps them.
QString NomeNumaLinha(const QByteArray &linha);

} // namespace plataforma
