// Saves what the X display shows into a PNG file: the Windows program's window under Wine, to be checked.
//   zozuro_capturar_tela <arquivo.png>   (with DISPLAY set; the xcb platform)
//   zozuro_capturar_tela                 only whether Qt can use the display, as the program would: status
//                                        0; when it cannot, Qt itself ends the process with an abort
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (!QGuiApplication::primaryScreen())
        return 2;
    if (argc < 2)
        return 0;
    const QPixmap tela = QGuiApplication::primaryScreen()->grabWindow(0);
    return tela.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
