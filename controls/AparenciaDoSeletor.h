#pragma once

#include "VistasUmaVez.h"

#include <QDateTime>
#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <vector>

class QDateTimeEdit;
class QLineEdit;
class TBotaoModerno;

// Keeps the pixels of a date or time picker that lies inside a drawn control told its background colour
// (TBotaoModerno::SetCorDoFundo), and paints them as one copy while the picker is at rest: no focus, no
// pointer over it, no button held, no popup open, nothing selected. Then no cursor, selection or hover
// shows, and the same value, size, state and colours give the same pixels; its line edit's text is drawn
// again at every paint otherwise, and the window repaints whole each time it changes size. A look is kept
// the second time it shows, right after that paint, by rendering the picker over the control's look; the
// last few are kept (enabled and disabled). Any other state paints as the picker paints. Lives as long as
// the picker (its child). With Qt 5 it does nothing: the Windows build draws pickers through the system's
// theme, whose pixels a copy was not checked against.
class AparenciaDoSeletor : public QObject
{
public:
    AparenciaDoSeletor(QDateTimeEdit *seletor, TBotaoModerno *controle);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // What the kept pixels depend on, the picker at rest.
    struct Chave
    {
        QSize tamanho;
        qreal pixelsPorPonto = 0;
        QString texto;
        QDateTime valor;
        QDateTime minimo;
        QDateTime maximo;
        int secao = 0;          // the section the arrows step: an arrow that cannot step is greyed
        int botoes = 0;         // the arrows' kind
        int alinhamento = 0;
        bool somenteLeitura = false;
        bool calendario = false;
        bool habilitado = true;
        bool janelaAtiva = false;
        qint64 paleta = 0;
        qint64 paletaDoTexto = 0;
        QFont fonte;
        QFont fonteDoTexto;
        const void *estilo = nullptr;
        qint64 fundo = 0;      // the control's look under the picker (its cache key)
        QPoint posicaoNoFundo; // where the picker lies in it

        bool operator==(const Chave &outra) const;
    };
    struct Guardada
    {
        Chave chave;
        QPixmap pixels;
    };

    bool EmRepouso() const;
    // Whether the picker lies wholly inside the control, which knows the colour under it.
    bool SobreOControle() const;
    // The control's look under the picker, when it lies over the control.
    const QPixmap *Fundo(qreal pixelsPorPonto) const;
    // `fundo`: the control's look, or null to leave it out.
    Chave ChaveAtual(qreal pixelsPorPonto, const QPixmap *fundo) const;
    // The kept look of the picker as it is now; null when it is not at rest or its look is not kept.
    const QPixmap *Guardado(qreal pixelsPorPonto);
    // Paints the kept look over what `alvo` shows; `origem` is where the picker's top-left corner lies in
    // `alvo`. False: `alvo` paints itself.
    bool PintarGuardado(QWidget *alvo, QPoint origem);
    // The line edit's paint of `regiao`: nothing when the picker's paint just before it was a copy that
    // covered it, which holds the line edit too.
    bool PintarTexto(const QRegion &regiao);
    // After a paint of a look not kept: keeps it, rendered over the control's look.
    void Guardar();

    QDateTimeEdit *m_seletor;
    QLineEdit *m_texto;
    QPointer<TBotaoModerno> m_controle;
    std::vector<Guardada> m_guardadas; // the most recently shown last
    VistasUmaVez<Chave> m_vistas;      // looks at rest, keyed without the control's look
    qreal m_pixelsPorPontoAGuardar = 0; // a look to keep once this paint is over; 0: none
    bool m_desenhando = false;          // the picker paints itself into a kept look
    // What the picker's last paint copied of a kept look, in its coordinates, while nothing else came to it
    // or its line edit since: a line edit that is not opaque is painted right after the picker under it,
    // in the same pass.
    QRegion m_copiado;
};
