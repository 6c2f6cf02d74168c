/*
 * Answers the paints of a date or time picker and of its line edit from a few kept pixmaps while
 * the picker is at rest and lies inside the control. A picker paint that was a copy records the
 * region it drew in m_copiado, so the line edit's paint that follows can be skipped; any other
 * event clears that record. A paint not answered from a kept look queues Guardar, which renders
 * the picker over the control's look into a new pixmap keyed by everything those pixels depend on.
 */
#include "AparenciaDoSeletor.h"

#include "uBotaoModerno.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

// Each picker shows two looks in turn during an operation (disabled, then enabled again); a few more for the
// values the operator picks.
constexpr std::size_t kLooksGuardados = 4;

qreal PixelsPorPonto(QPainter &pintor)
{
    // The target's density, not the screen's: render() into an image of another density gets its own.
    return pintor.paintEngine()->paintDevice()->devicePixelRatioF();
}

} // namespace

// The picker owns this object, so both go together. Only a line edit that is a direct child of the
// picker is used; without one, EmRepouso is always false and nothing is ever kept.
AparenciaDoSeletor::AparenciaDoSeletor(QDateTimeEdit *seletor, TBotaoModerno *controle)
    : QObject(seletor)
    , m_seletor(seletor)
    , m_texto(seletor->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly))
    , m_controle(controle)
    , m_vistas(kLooksGuardados)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    m_seletor->installEventFilter(this);
    if (m_texto)
        m_texto->installEventFilter(this);
#endif
}

bool AparenciaDoSeletor::Chave::operator==(const Chave &outra) const
{
    return tamanho == outra.tamanho && pixelsPorPonto == outra.pixelsPorPonto && texto == outra.texto
           && valor == outra.valor && minimo == outra.minimo && maximo == outra.maximo && secao == outra.secao
           && botoes == outra.botoes && alinhamento == outra.alinhamento && somenteLeitura == outra.somenteLeitura
           && calendario == outra.calendario && habilitado == outra.habilitado && janelaAtiva == outra.janelaAtiva && paleta == outra.paleta
           && paletaDoTexto == outra.paletaDoTexto && fonte == outra.fonte && fonteDoTexto == outra.fonteDoTexto
           && estilo == outra.estilo && fundo == outra.fundo && posicaoNoFundo == outra.posicaoNoFundo;
}

bool AparenciaDoSeletor::EmRepouso() const
{
    // A null m_texto means never at rest, and ChaveAtual relies on this check to read the line
    // edit.
    return m_texto && !m_seletor->hasFocus() && !m_texto->hasFocus() && !m_seletor->underMouse()
           && !m_texto->hasSelectedText() && QApplication::mouseButtons() == Qt::NoButton
           && !QApplication::activePopupWidget();
}

bool AparenciaDoSeletor::SobreOControle() const
{
    // A shared parent puts both geometries in the same coordinates. The control must hold the
    // picker's whole rectangle, or part of the picker would lie outside the control's look.
    return m_controle && m_controle->CorDoFundo() != clNone && m_controle->parent() == m_seletor->parent()
           && m_controle->geometry().contains(m_seletor->geometry());
}

const QPixmap *AparenciaDoSeletor::Fundo(qreal pixelsPorPonto) const
{
    return SobreOControle() ? &m_controle->Aparencia(pixelsPorPonto) : nullptr;
}

// Reads m_texto and m_controle unchecked, so callers first pass EmRepouso and SobreOControle (or
// Fundo), which rule out a null of either. With a null fundo the position is still keyed, so a
// look at rest is recognised whatever the control's look is.
AparenciaDoSeletor::Chave AparenciaDoSeletor::ChaveAtual(qreal pixelsPorPonto, const QPixmap *fundo) const
{
    Chave chave;
    chave.tamanho = m_seletor->size();
    chave.pixelsPorPonto = pixelsPorPonto;
    chave.texto = m_texto->text();
    chave.valor = m_seletor->dateTime();
    chave.minimo = m_seletor->minimumDateTime();
    chave.maximo = m_seletor->maximumDateTime();
    chave.secao = m_seletor->currentSectionIndex();
    chave.botoes = int(m_seletor->buttonSymbols());
    chave.alinhamento = int(m_seletor->alignment());
    chave.somenteLeitura = m_seletor->isReadOnly();
    chave.calendario = m_seletor->calendarPopup();
    chave.habilitado = m_seletor->isEnabled();
    chave.janelaAtiva = m_seletor->isActiveWindow();
    chave.paleta = m_seletor->palette().cacheKey();
    chave.paletaDoTexto = m_texto->palette().cacheKey();
    chave.fonte = m_seletor->font();
    chave.fonteDoTexto = m_texto->font();
    chave.estilo = m_seletor->style();
    chave.fundo = fundo ? fundo->cacheKey() : 0;
    chave.posicaoNoFundo = m_seletor->pos() - m_controle->pos();
    return chave;
}

const QPixmap *AparenciaDoSeletor::Guardado(qreal pixelsPorPonto)
{
    // With nothing kept yet, the control's look is not asked for: it may still be drawn straight.
    if (m_guardadas.empty() || !EmRepouso())
        return nullptr;
    const QPixmap *fundo = Fundo(pixelsPorPonto);
    if (!fundo)
        return nullptr;
    const Chave chave = ChaveAtual(pixelsPorPonto, fundo);
    const auto guardada = std::find_if(m_guardadas.begin(), m_guardadas.end(),
                                       [&chave](const Guardada &g) { return g.chave == chave; });
    if (guardada == m_guardadas.end())
        return nullptr;
    // The hit moves to the end, so the front stays the least recently shown, the one Guardar
    // drops: [A, B, C] with A found becomes [B, C, A].
    std::rotate(guardada, guardada + 1, m_guardadas.end());
    return &m_guardadas.back().pixels;
}

bool AparenciaDoSeletor::eventFilter(QObject *objeto, QEvent *evento)
{
    // Any other event to either widget, such as focus, hover or a key, may change the next paint,
    // so an earlier copy no longer vouches for the line edit.
    if (evento->type() != QEvent::Paint) {
        if (!m_copiado.isEmpty())
            m_copiado = QRegion();
        return false;
    }
    // While Guardar renders the picker, both widgets paint themselves into the pixmap untouched.
    if (m_desenhando)
        return false;
    if (objeto == m_seletor) {
        m_copiado = QRegion();
        const bool copiado = PintarGuardado(m_seletor, QPoint());
        if (copiado)
            m_copiado = static_cast<QPaintEvent *>(evento)->region();
        return copiado;
    }
    if (objeto == m_texto)
        return PintarTexto(static_cast<QPaintEvent *>(evento)->region());
    return false;
}

bool AparenciaDoSeletor::PintarTexto(const QRegion &regiao)
{
    // The line edit's region is moved into picker coordinates before the copy is taken from it. A
    // line edit at (2, 2) asking for (0, 0, 50, 20) needs (2, 2, 50, 20) copied. A line edit that
    // fills its own background would paint over the copy, so it is never skipped.
    const bool coberto = !m_texto->testAttribute(Qt::WA_OpaquePaintEvent) && !m_texto->autoFillBackground()
                         && (regiao.translated(m_texto->pos()) - m_copiado).isEmpty();
    m_copiado = QRegion();
    return coberto || PintarGuardado(m_texto, -m_texto->pos());
}

bool AparenciaDoSeletor::PintarGuardado(QWidget *alvo, QPoint origem)
{
    QPainter pintor(alvo);
    const qreal pixelsPorPonto = PixelsPorPonto(pintor);
    if (const QPixmap *pixels = Guardado(pixelsPorPonto)) {
        pintor.drawPixmap(origem, *pixels);
        return true;
    }
    // The picker paints itself now. A look at rest shown before is kept once the paint is over: one the
    // window shows once (most of its first paint) costs neither pixels kept nor the control's look.
    if (alvo == m_seletor && m_pixelsPorPontoAGuardar == 0 && EmRepouso() && SobreOControle()
        && !m_vistas.PrimeiraVez(ChaveAtual(pixelsPorPonto, nullptr))) {
        // A nonzero pending ratio means Guardar is already queued, so only one is queued at a
        // time. The zero-delay timer runs it after this paint pass.
        m_pixelsPorPontoAGuardar = pixelsPorPonto;
        QTimer::singleShot(0, this, &AparenciaDoSeletor::Guardar);
    }
    return false;
}


void AparenciaDoSeletor::Guardar()
{
    // The state may have changed since the paint that queued this, so rest and an already kept
    // look are checked again.
    const qreal pixelsPorPonto = m_pixelsPorPontoAGuardar;
    m_pixelsPorPontoAGuardar = 0;
    if (!EmRepouso() || Guardado(pixelsPorPonto))
        return;
    const QPixmap *fundo = Fundo(pixelsPorPonto);
    if (!fundo)
        return;
    Guardada guardada {ChaveAtual(pixelsPorPonto, fundo), QPixmap()};
    // The size is in device pixels, rounded up: a 101-point-wide picker at 1.5 takes ceil(151.5) =
    // 152.
    QPixmap pixels(int(std::ceil(m_seletor->width() * pixelsPorPonto)),
                   int(std::ceil(m_seletor->height() * pixelsPorPonto)));
    pixels.setDevicePixelRatio(pixelsPorPonto);
    // The control's colour goes down first, then its look, moved so the part under the picker
    // lands at the pixmap's corner.
    pixels.fill(CorParaQColor(m_controle->CorDoFundo()));
    QPainter(&pixels).drawPixmap(-guardada.chave.posicaoNoFundo, *fundo);
    m_desenhando = true;
    // Without DrawWindowBackground the picker's own background does not cover what was laid down
    // first; DrawChildren brings in the line edit.
    m_seletor->render(&pixels, QPoint(), QRegion(), QWidget::DrawChildren);
    m_desenhando = false;
    guardada.pixels = pixels;
    if (m_guardadas.size() >= kLooksGuardados)
        m_guardadas.erase(m_guardadas.begin());
    m_guardadas.push_back(std::move(guardada));
}
