// Draws the program's icon and writes it as a Windows icon file: one 72 x 72 image, 32-bit with alpha.
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

namespace {

constexpr int kLado = 72;

QImage Desenhar()
{
    QImage imagem(kLado, kLado, QImage::Format_ARGB32);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);

    // Blue rounded tile, the header's colours.
    QLinearGradient fundo(0, 0, 1, 1);
    fundo.setCoordinateMode(QGradient::ObjectBoundingMode);
    fundo.setColorAt(0, QColor(10, 79, 214));
    fundo.setColorAt(1, QColor(26, 140, 255));
    p.setPen(Qt::NoPen);
    p.setBrush(fundo);
    p.drawRoundedRect(QRectF(2, 2, 68, 68), 14, 14);

    // A white receipt with a zigzag bottom edge.
    QPainterPath recibo;
    recibo.moveTo(20, 12);
    recibo.lineTo(52, 12);
    recibo.lineTo(52, 56);
    for (int i = 0; i < 4; ++i) {
        recibo.lineTo(48 - 8 * i, 60);
        recibo.lineTo(44 - 8 * i, 56);
    }
    recibo.lineTo(20, 56);
    recibo.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(recibo);
    p.setBrush(QColor(10, 79, 214));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(26, 20 + 8 * i, 20, 3));

    // The green switch dot: contingency on.
    p.setBrush(QColor(22, 190, 110));
    p.setPen(QPen(Qt::white, 3));
    p.drawEllipse(QPointF(52, 52), 11, 11);
    return imagem;
}

void Acrescentar16(QByteArray &b, quint16 v)
{
    v = qToLittleEndian(v);
    b.append(reinterpret_cast<const char *>(&v), 2);
}

void Acrescentar32(QByteArray &b, quint32 v)
{
    v = qToLittleEndian(v);
    b.append(reinterpret_cast<const char *>(&v), 4);
}

QByteArray Ico(const QImage &imagem)
{
    const int lado = imagem.width();
    const int bytesDaMascara = ((lado + 31) / 32) * 4 * lado; // all zero: alpha decides
    QByteArray dib;
    Acrescentar32(dib, 40);            // BITMAPINFOHEADER
    Acrescentar32(dib, quint32(lado));
    Acrescentar32(dib, quint32(2 * lado)); // colour rows and mask rows
    Acrescentar16(dib, 1);
    Acrescentar16(dib, 32);
    Acrescentar32(dib, 0);
    Acrescentar32(dib, quint32(lado * lado * 4 + bytesDaMascara));
    Acrescentar32(dib, 0);
    Acrescentar32(dib, 0);
    Acrescentar32(dib, 0);
    Acrescentar32(dib, 0);
    for (int y = lado - 1; y >= 0; --y) { // bottom-up, BGRA
        const auto *linha = reinterpret_cast<const QRgb *>(imagem.constScanLine(y));
        for (int x = 0; x < lado; ++x)
            Acrescentar32(dib, linha[x]); // non-premultiplied ARGB32 in memory is B, G, R, A
    }
    dib.append(QByteArray(bytesDaMascara, '\0'));

    QByteArray ico;
    Acrescentar16(ico, 0);
    Acrescentar16(ico, 1); // icon
    Acrescentar16(ico, 1); // one image
    ico.append(char(lado)).append(char(lado)).append(char(0)).append(char(0));
    Acrescentar16(ico, 1);
    Acrescentar16(ico, 32);
    Acrescentar32(ico, quint32(dib.size()));
    Acrescentar32(ico, 6 + 16);
    return ico + dib;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QFile arquivo(QString::fromLocal8Bit(argv[1]));
    if (!arquivo.open(QIODevice::WriteOnly))
        return 1;
    arquivo.write(Ico(Desenhar()));
    if (argc > 2)
        Desenhar().save(QString::fromLocal8Bit(argv[2]));
    return 0;
}
