#include "RotuloSobreCor.h"

#include "uBotaoModerno.h"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Enough for every text one operation shows in a label (the status line: five steps and the outcome).
constexpr std::size_t kLooksGuardados = 8;
constexpr std::size_t kMedidasGuardadas = 4;
// Qt 5 draws a label's first glyph a shade off on screen from what it draws into the kept pixels: there
// every look is kept from its first paint.
constexpr bool kDiretoNaPrimeiraVez = QT_VERSION >= QT_VERSION_CHECK(6, 0, 0);

} // namespace

RotuloSobreCor::RotuloSobreCor(const QColor &fundo, QWidget *parent)
    : QLabel(parent), m_fundo(fundo), m_vistas(kLooksGuardados)
{
    setTextFormat(Qt::PlainText);
    // The kept pixels cover the whole label: what lies under it need not be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

RotuloSobreCor::~RotuloSobreCor() = default;

void RotuloSobreCor::SobreOControle(TBotaoModerno *controle)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    m_controle = controle;
#else
    // Qt 5 blends the edge of a glyph cut by a picture's edge (the kept pixels) a shade off the one the
    // screen cuts at the label's rectangle, which shows over the control's gradient: there the label
    // paints as a QLabel does, over what the control painted.
    Q_UNUSED(controle)
    m_comoQLabel = true;
    setAttribute(Qt::WA_OpaquePaintEvent, false);
#endif
    update();
}

bool RotuloSobreCor::Chave::operator==(const Chave &outra) const
{
    return texto == outra.texto && tamanho == outra.tamanho && pixelsPorPonto == outra.pixelsPorPonto
           && fonte == outra.fonte && cor == outra.cor && habilitado == outra.habilitado
           && alinhamento == outra.alinhamento && quebrar == outra.quebrar && fundo == outra.fundo
           && posicaoNoFundo == outra.posicaoNoFundo;
}

RotuloSobreCor::Chave RotuloSobreCor::ChaveAtual(qreal pixelsPorPonto, const QPixmap *fundo) const
{
    Chave chave;
    chave.texto = text();
    chave.tamanho = size();
    chave.pixelsPorPonto = pixelsPorPonto;
    chave.fonte = font();
    chave.habilitado = isEnabled();
    chave.cor = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()).rgba();
    chave.alinhamento = int(alignment());
    chave.quebrar = wordWrap();
    if (fundo) {
        chave.fundo = fundo->cacheKey();
        chave.posicaoNoFundo = pos() - m_controle->pos();
    }
    return chave;
}

void RotuloSobreCor::paintEvent(QPaintEvent *evento)
{
    if (m_comoQLabel) {
        QLabel::paintEvent(evento);
        return;
    }
    QPainter pintor(this);
    // The target's density, not the screen's: render() into an image of another density gets its own.
    const qreal pixelsPorPonto = pintor.paintEngine()->paintDevice()->devicePixelRatioF();
    const bool sobreOControle = m_controle && m_controle->CorDoFundo() != clNone && m_controle->parent() == parent();
    const QPixmap *fundo = sobreOControle ? &m_controle->Aparencia(pixelsPorPonto) : nullptr;
    const Chave chave = ChaveAtual(pixelsPorPonto, fundo);
    auto guardado = std::find_if(m_guardados.begin(), m_guardados.end(),
                                 [&chave](const Guardado &g) { return g.chave == chave; });
    if (guardado == m_guardados.end() && kDiretoNaPrimeiraVez && m_vistas.PrimeiraVez(chave)) {
        // Shown for the first time: drawn straight, as a QLabel paints over what lies under it, which is
        // what the kept pixels hold; kept if it shows again.
        pintor.fillRect(rect(), m_fundo);
        if (fundo)
            pintor.drawPixmap(-chave.posicaoNoFundo, *fundo);
        pintor.end();
        QLabel::paintEvent(evento);
        return;
    }
    if (guardado == m_guardados.end()) {
        if (m_guardados.size() >= kLooksGuardados)
            m_guardados.erase(m_guardados.begin());
        m_guardados.push_back({chave, Desenhar(chave, fundo)});
        guardado = m_guardados.end() - 1;
    } else if (guardado != m_guardados.end() - 1) {
        std::rotate(guardado, guardado + 1, m_guardados.end());
        guardado = m_guardados.end() - 1;
    }
    pintor.drawPixmap(0, 0, guardado->pixels);
}

QPixmap RotuloSobreCor::Desenhar(const Chave &chave, const QPixmap *fundo)
{
    const qreal pixelsPorPonto = chave.pixelsPorPonto;
    QPixmap pixels(int(std::ceil(width() * pixelsPorPonto)), int(std::ceil(height() * pixelsPorPonto)));
    pixels.setDevicePixelRatio(pixelsPorPonto);
    pixels.fill(m_fundo);
    if (fundo)
        QPainter(&pixels).drawPixmap(-chave.posicaoNoFundo, *fundo);
    if (!m_desenhista) {
        m_desenhista = std::make_unique<QLabel>();
        m_desenhista->setTextFormat(Qt::PlainText);
    }
    if (m_desenhista->style() != style())
        m_desenhista->setStyle(style());
    m_desenhista->setFont(font());
    m_desenhista->setPalette(palette());
    m_desenhista->setForegroundRole(foregroundRole());
    m_desenhista->setAlignment(alignment());
    m_desenhista->setWordWrap(wordWrap());
    m_desenhista->setEnabled(isEnabled());
    m_desenhista->setText(text());
    m_desenhista->resize(size());
    m_desenhista->render(&pixels, QPoint(), QRegion(), RenderFlags());
    return pixels;
}

bool RotuloSobreCor::Medida::MesmaQue(const Medida &outra) const
{
    return largura == outra.largura && quebrar == outra.quebrar && alinhamento == outra.alinhamento
           && margem == outra.margem && recuo == outra.recuo && margens == outra.margens && texto == outra.texto
           && fonte == outra.fonte;
}

RotuloSobreCor::Medida RotuloSobreCor::MedidaAtual(int largura) const
{
    return {text(), font(), largura, wordWrap(), int(alignment()), margin(), indent(), contentsMargins(), 0};
}

int RotuloSobreCor::heightForWidth(int largura) const
{
    Medida medida = MedidaAtual(largura);
    for (const Medida &guardada : m_medidas) {
        if (guardada.MesmaQue(medida))
            return guardada.altura;
    }
    medida.altura = QLabel::heightForWidth(largura);
    if (m_medidas.size() >= kMedidasGuardadas)
        m_medidas.erase(m_medidas.begin());
    m_medidas.push_back(medida);
    return medida.altura;
}
