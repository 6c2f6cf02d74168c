/*
 * Names the application with the program's title and turns any exception that escapes event
 * delivery into an error box over the active window.
 */
#include "uAplicacao.h"

#include "ErroInesperado.h"
#include "Textos.h"

TAplicacao::TAplicacao(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(kTituloAplicacao);
}

bool TAplicacao::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception &erro) {
        MostrarErroInesperado(activeWindow(), erro);
    } catch (...) {
        MostrarErroDesconhecido(activeWindow());
    }
    // A caught error counts as an unhandled event, and the loop goes on.
    return false;
}

void TAplicacao::DesligarEscalaDoQt()
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
#endif
}
