#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The targets a --lista file's text names: one a line, the blanks around each trimmed, blank lines and
// lines beginning with '#' left out. UTF-8 (a leading byte-order mark dropped), or the system's code page
// when the bytes are not UTF-8, as Notepad may save a list.
QStringList AlvosDaLista(const QByteArray &conteudo);

// Reads the list `arquivo` ("-": standard input) and appends its targets to `alvos`; false, with why in
// `erro`, when it cannot be read.
bool LerListaDeLojas(const QString &arquivo, QStringList &alvos, QString &erro);
