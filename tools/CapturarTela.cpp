// Saves what the X display shows into a PNG file: the Windows program's window under Wine, to be checked.
//   zozuro_capturar_tela <arquivo.png>   (with DISPLAY set; the xcb platform)
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2 || !QGuiApplication::primaryScreen())
        return 2;
    const QPixmap tela = QGuiApplication::primaryScreen()->grabWindow(0);
    return tela.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
