#include "ArgumentosDaLinha.h"

namespace {

// TextoDeUso.txt as the build read it: the one copy of the usage, which the release's LEIA-ME.txt carries
// too.
const char kTextoDeUso[] =
#include "TextoDeUso.inc"
    ;

} // namespace

QString TextoDeUso(bool doConsole)
{
    // The release's LEIA-ME.txt carries the console twin's sentence (pacote/CMakeLists.txt).
    const QString semOpcao = doConsole ? QStringLiteral("Sem nenhuma opção, mostra este texto.")
                                       : QStringLiteral("Sem nenhuma opção, o programa abre a janela.");
    return QString::fromUtf8(kTextoDeUso).replace(QStringLiteral("@SEM_OPCAO@"), semOpcao);
}
