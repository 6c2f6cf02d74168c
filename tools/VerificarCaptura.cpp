// Checks a screenshot of the program's window as Windows (or Wine) drew it at a given density: the client
// area and the header band as large as the Linux geometry makes them, and the labels drawn where it puts
// them.
//   zozuro_verificar_captura <captura.png> [ppi, 96 by default]
#include <QImage>
#include <QRect>
#include <QTextStream>

namespace {

// The header band's blues, from RGB(10,79,214) to RGB(26,140,255).
bool AzulDoCabecalho(QRgb p)
{
    return qRed(p) <= 40 && qGreen(p) >= 60 && qGreen(p) <= 155 && qBlue(p) >= 200;
}

QRect Cabecalho(const QImage &imagem)
{
    // The longest horizontal run of the band's blue, then how far down it goes.
    QRect melhor;
    for (int y = 0; y < imagem.height(); y += 2) {
        int inicio = -1;
        for (int x = 0; x <= imagem.width(); ++x) {
            const bool azul = x < imagem.width() && AzulDoCabecalho(imagem.pixel(x, y));
            if (azul && inicio < 0)
                inicio = x;
            if (!azul && inicio >= 0) {
                if (x - inicio > melhor.width())
                    melhor = QRect(inicio, y, x - inicio, 1);
                inicio = -1;
            }
        }
        if (melhor.width() >= 400)
            break;
    }
    if (melhor.isNull())
        return melhor;
    // Down its left edge, where no text lies.
    const int x = melhor.left() + 3;
    int topo = melhor.top();
    while (topo > 0 && AzulDoCabecalho(imagem.pixel(x, topo - 1)))
        --topo;
    int base = melhor.top();
    while (base + 1 < imagem.height() && AzulDoCabecalho(imagem.pixel(x, base + 1)))
        ++base;
    return QRect(melhor.left(), topo, melhor.width(), base - topo + 1);
}

int Contar(const QImage &imagem, const QRect &area, bool (*criterio)(QRgb))
{
    int n = 0;
    const QRect r = area.intersected(imagem.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += criterio(imagem.pixel(x, y)) ? 1 : 0;
    return n;
}

bool Branco(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
}

bool Escuro(QRgb p)
{
    return qGray(p) < 140;
}

// The window's rule: a length at 96 ppi, scaled and rounded as MulDiv does.
int Escalar(int valor, int ppi)
{
    return static_cast<int>((static_cast<qint64>(valor) * ppi * 2 + 96) / (96 * 2));
}

// How far the window's white background goes down from `inicio`, along a column where nothing is drawn.
int AlturaDoFundo(const QImage &imagem, int x, int inicio)
{
    int y = inicio;
    while (y < imagem.height() && Branco(imagem.pixel(x, y)))
        ++y;
    return y - inicio;
}

} // namespace

int main(int argc, char *argv[])
{
    QTextStream saida(stdout);
    const QImage imagem(QString::fromLocal8Bit(argc > 1 ? argv[1] : ""));
    const int ppi = argc > 2 ? QByteArray(argv[2]).toInt() : 96;
    if (imagem.isNull() || ppi < 48) {
        saida << "captura ilegível ou ppi inválido" << Qt::endl;
        return 2;
    }
    const auto E = [ppi](int n) { return Escalar(n, ppi); };
    const QRect faixa = Cabecalho(imagem);
    const QPoint o = faixa.topLeft();
    const int alturaCliente = faixa.height() + AlturaDoFundo(imagem, o.x() + E(4), faixa.bottom() + 1);
    saida << "cliente " << faixa.width() << "x" << alturaCliente << " em " << o.x() << "," << o.y() << Qt::endl;
    int falhas = 0;
    const auto conferir = [&](bool certo, const QString &oque) {
        saida << (certo ? "ok: " : "FALHOU: ") << oque << Qt::endl;
        falhas += certo ? 0 : 1;
    };
    // The Linux geometry at this density: the client 520 wide, its height the sum of the rows, each
    // scaled by itself; the header band 96 high.
    const int alturaEsperada = E(96) + E(20) + E(112) + E(16) + E(56) + E(10) + E(56) + E(16) + E(26) + E(2) + E(36)
                               + E(10) + E(38) + E(18);
    conferir(faixa.width() == E(520) && alturaCliente == alturaEsperada,
             QStringLiteral("área cliente de %1x%2").arg(E(520)).arg(alturaEsperada));
    conferir(faixa.height() == E(96), QStringLiteral("cabeçalho de %1x%2").arg(E(520)).arg(E(96)));
    // The title at (24,16) 472x40, the subtitle at (26,60), the end card's title at (42,128), its hint at
    // (42,198), the status line at (24,382) 472x26, each length scaled, relative to the client area.
    const int t0 = E(96) + E(20);
    const int t3 = t0 + E(112) + E(16) + E(56) + E(10) + E(56) + E(16);
    const int areaMinima = 100 * ppi * ppi / (96 * 96);
    conferir(Contar(imagem, QRect(o + QPoint(E(24), E(16)), QSize(E(472), E(40))), Branco) > 3 * areaMinima,
             QStringLiteral("título desenhado"));
    conferir(Contar(imagem, QRect(o + QPoint(E(24) + E(2), E(60)), QSize(E(472), E(22))), Branco) > areaMinima,
             QStringLiteral("subtítulo desenhado"));
    conferir(Contar(imagem, QRect(o + QPoint(E(24) + E(18), t0 + E(12)), QSize(E(436), E(22))), Escuro) > areaMinima,
             QStringLiteral("título do cartão do fim desenhado"));
    conferir(Contar(imagem, QRect(o + QPoint(E(24) + E(18), t0 + E(82)), QSize(E(436), E(20))), Escuro) > areaMinima,
             QStringLiteral("dica do fim desenhada"));
    conferir(Contar(imagem, QRect(o + QPoint(E(24), t3), QSize(E(472), E(26))), Escuro) > areaMinima,
             QStringLiteral("linha de status desenhada"));
    return falhas == 0 ? 0 : 1;
}
