#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The targets a --lista file's text names: one a line, the blanks around each trimmed, blank lines and
// lines beginning with '#' left out. Each line UTF-8 (a leading byte-order mark dropped), or, when its
// bytes are not UTF-8, read as a name given on the command line is (plataforma::NomeNumaLinha).
QStringList AlvosDaLista(const QByteArray &conteudo);

// Reads the whole list `arquivo` ("-": standard input, to its end) and appends its targets to `alvos`;
// false, with why in `erro`, when it cannot be read or is larger than any list (4 MiB): never in part.
bool LerListaDeLojas(const QString &arquivo, QStringList &alvos, QString &erro);
