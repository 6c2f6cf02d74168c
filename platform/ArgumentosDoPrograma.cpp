/*
 * Splits a Windows command line into arguments, or elsewhere takes argv as given and converts each
 * entry to text. The split is one forward scan: blanks are skipped, standalone pairs of quotes may
 * add empty arguments, and each argument runs to the next blank outside quotes.
 */
#include "ArgumentosDoPrograma.h"

#include "NomesDoSistema.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace plataforma {
namespace {

bool Separa(QChar c)
{
    // Space and every control character below it separate arguments.
    return c.unicode() <= u' ';
}

} // namespace

QStringList DividirLinhaDeComando(const QString &linha, Vazios vazios)
{
    QStringList argumentos;
    const int n = int(linha.size());
    int i = 0;
    for (;;) {
        for (;;) {
            while (i < n && Separa(linha[i]))
                ++i;
            // Only a pair followed by a blank or the end is an empty argument: with Manter, `a ""
            // b` gives a, an empty one and b, while `""x` gives just x.
            if (i + 1 >= n || linha[i] != u'"' || linha[i + 1] != u'"')
                break;
            i += 2;
            if (vazios == Vazios::Manter && (i >= n || Separa(linha[i])))
                argumentos << QString();
        }
        if (i >= n)
            return argumentos;
        QString argumento;
        while (i < n && !Separa(linha[i])) {
            if (linha[i] != u'"') {
                argumento += linha[i++];
                continue;
            }
            for (++i; i < n && linha[i] != u'"'; ++i)
                argumento += linha[i];
            // An unclosed quote runs to the end of the line.
            if (i < n)
                ++i; // the closing quote
        }
        argumentos << argumento;
    }
}

QStringList ArgumentosDoPrograma(int argc, char **argv, Vazios vazios)
{
#ifdef _WIN32
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return DividirLinhaDeComando(QString::fromWCharArray(GetCommandLineW()), vazios);
#else
    Q_UNUSED(vazios); // argv has them as given
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos << TextoDoSistema(argv[i]);
    return argumentos;
#endif
}

} // namespace plataforma
