#include "IconeDoPrograma.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QtEndian>

#ifdef _WIN32
#include <QPixmap>
#include <windows.h>
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
// Qt 5's own conversion, exported by its GUI library on Windows.
Q_GUI_EXPORT QPixmap qt_pixmapFromWinHICON(HICON icon);
#endif
#endif

// The resources of a static library are linked in only when asked for by name, outside any namespace.
static void CarregarRecursos()
{
    Q_INIT_RESOURCE(recursos);
}

namespace {

// The icon file's one image, when it is what the program's icon is (one uncompressed 32-bit image with its
// own transparency): read here, it spares the start the image plugins Qt would look for and load to read
// it. Null otherwise.
QImage ImagemDoIcone(const QByteArray &ico)
{
    const auto *dados = reinterpret_cast<const uchar *>(ico.constData());
    const qsizetype tamanho = ico.size();
    if (tamanho < 6 + 16 + 40 || qFromLittleEndian<quint16>(dados + 2) != 1 || qFromLittleEndian<quint16>(dados + 4) != 1)
        return {};
    const quint32 inicio = qFromLittleEndian<quint32>(dados + 6 + 12);
    if (inicio > quint32(tamanho - 40))
        return {};
    const uchar *dib = dados + inicio;
    const qint32 largura = qFromLittleEndian<qint32>(dib + 4);
    const qint32 altura = qFromLittleEndian<qint32>(dib + 8) / 2; // the colours, then the mask
    const bool comum = qFromLittleEndian<quint32>(dib) == 40 && qFromLittleEndian<quint16>(dib + 14) == 32
                       && qFromLittleEndian<quint32>(dib + 16) == 0;
    if (!comum || largura <= 0 || largura > 256 || altura <= 0 || altura > 256
        || qint64(largura) * altura * 4 > tamanho - inicio - 40)
        return {};
    QImage imagem(largura, altura, QImage::Format_ARGB32);
    const uchar *pixels = dib + 40;
    for (int y = 0; y < altura; ++y) { // rows from the bottom up, each pixel B, G, R, A
        const uchar *linha = pixels + qsizetype(altura - 1 - y) * largura * 4;
        auto *destino = reinterpret_cast<QRgb *>(imagem.scanLine(y));
        for (int x = 0; x < largura; ++x)
            destino[x] = qRgba(linha[4 * x + 2], linha[4 * x + 1], linha[4 * x], linha[4 * x + 3]);
    }
    return imagem;
}

} // namespace

QIcon IconeDoPrograma()
{
#ifdef _WIN32
    // Qt's Windows plugin takes an icon resource of another name by itself, not MAINICON.
    const auto icone = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    if (icone) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        return QIcon(QPixmap::fromImage(QImage::fromHICON(icone)));
#else
        return QIcon(qt_pixmapFromWinHICON(icone));
#endif
    }
#endif
    CarregarRecursos();
    QFile arquivo(QStringLiteral(":/MAINICON.ico"));
    const QImage imagem = arquivo.open(QIODevice::ReadOnly) ? ImagemDoIcone(arquivo.readAll()) : QImage();
    if (!imagem.isNull())
        return QIcon(QPixmap::fromImage(imagem));
    return QIcon(QStringLiteral(":/MAINICON.ico"));
}
