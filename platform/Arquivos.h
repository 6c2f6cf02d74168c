#pragma once

#include <QChar>
#include <QString>

namespace plataforma {

// The separator this platform's paths use; the program builds paths with it.
#ifdef _WIN32
constexpr QChar kSeparadorDePasta = QChar(u'\\');
#else
constexpr QChar kSeparadorDePasta = QChar(u'/');
#endif

// Whether `caminho` ends in a separator this platform's paths accept: on Windows "\\" or "/", elsewhere "/".
bool TerminaEmSeparador(const QString &caminho);

// Whether `caminho` names a place whatever the current folder: on Windows "X:\\" or "X:/" first, or a
// network path ("\\\\server\\"); elsewhere "/" first.
bool CaminhoAbsoluto(const QString &caminho);

// Whether `caminho` is an existing regular file (symbolic links followed; a folder is not a file).
bool ExisteArquivo(const QString &caminho);

// Whether `caminho` is an existing folder (symbolic links followed).
bool ExistePasta(const QString &caminho);

// Why something at `caminho` is not an existing regular file, in Portuguese ("é uma pasta", "laço de
// links simbólicos"...); empty when it is one, or when nothing at all is there.
QString PorQueNaoEhArquivo(const QString &caminho);

// The folder of the running executable, ending in a separator; empty if the path has none.
QString PastaDoExecutavel();

} // namespace plataforma
