#include "ProgressoDasLojas.h"

QString TextoDoProgresso(int concluidas, int total, int aguardando)
{
    return QStringLiteral("%1 de %2 lojas concluídas, %3 aguardando o servidor").arg(concluidas).arg(total).arg(aguardando);
}

void ProgressoDasLojas::Mostrar(int concluidas, int total, int aguardando)
{
    if (!m_escrever)
        return;
    const QString texto = TextoDoProgresso(concluidas, total, aguardando);
    if (m_larguraMostrada > 0 && texto == m_mostrado)
        return;
    m_mostrado = texto;
    // Padded over a longer line before it; no line end, so the next one writes over it.
    m_escrever(u'\r' + texto.leftJustified(m_larguraMostrada));
    m_larguraMostrada = static_cast<int>(texto.size());
}

void ProgressoDasLojas::Apagar()
{
    if (!m_escrever || m_larguraMostrada == 0)
        return;
    m_escrever(u'\r' + QString(m_larguraMostrada, u' ') + u'\r');
    m_larguraMostrada = 0;
}
