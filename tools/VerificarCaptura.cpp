// Checks a screenshot of the program's window as Windows (or Wine) drew it: the header band where and as
// large as on Linux at 96 pixels per inch, and the labels drawn on it and below it.
//   zozuro_verificar_captura <captura.png>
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

} // namespace

int main(int argc, char *argv[])
{
    QTextStream saida(stdout);
    const QImage imagem(QString::fromLocal8Bit(argc > 1 ? argv[1] : ""));
    if (imagem.isNull()) {
        saida << "captura ilegível" << Qt::endl;
        return 2;
    }
    const QRect faixa = Cabecalho(imagem);
    saida << "faixa do cabeçalho: " << faixa.x() << "," << faixa.y() << " " << faixa.width() << "x" << faixa.height()
          << Qt::endl;
    int falhas = 0;
    const auto conferir = [&](bool certo, const QString &oque) {
        saida << (certo ? "ok: " : "FALHOU: ") << oque << Qt::endl;
        falhas += certo ? 0 : 1;
    };
    conferir(faixa.width() == 520 && faixa.height() == 96, QStringLiteral("cabeçalho de 520x96, como no Linux a 96 ppi"));
    // Geometry as on Linux at 96 ppi: the title at (24,16) 472x40, the subtitle at (26,60), the end card's
    // title at (42,128), the status line at (24,382) 472x26, all relative to the window's client area.
    const QPoint o = faixa.topLeft();
    conferir(Contar(imagem, QRect(o + QPoint(24, 16), QSize(472, 40)), Branco) > 300, QStringLiteral("título desenhado"));
    conferir(Contar(imagem, QRect(o + QPoint(26, 60), QSize(472, 22)), Branco) > 100, QStringLiteral("subtítulo desenhado"));
    conferir(Contar(imagem, QRect(o + QPoint(42, 128), QSize(436, 22)), Escuro) > 100,
             QStringLiteral("título do cartão do fim desenhado"));
    conferir(Contar(imagem, QRect(o + QPoint(42, 198), QSize(436, 20)), Escuro) > 100, QStringLiteral("dica do fim desenhada"));
    conferir(Contar(imagem, QRect(o + QPoint(24, 382), QSize(472, 26)), Escuro) > 100,
             QStringLiteral("linha de status desenhada"));
    return falhas == 0 ? 0 : 1;
}
