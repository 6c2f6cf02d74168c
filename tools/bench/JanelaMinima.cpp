// The anchor for the window's start-up, memory and size: the least a Qt Widgets program does to show a
// 520x512 window with one label. It quits after its first paint.
#include "Medicao.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QElapsedTimer desde;
    desde.start();
    QApplication app(argc, argv);
    QWidget janela;
    janela.resize(520, 512);
    QLabel rotulo(QStringLiteral("Contingência"), &janela);
    rotulo.move(24, 24);
    medicao::SairAposPrimeiraPintura sair(&janela, desde);
    janela.show();
    return app.exec();
}
