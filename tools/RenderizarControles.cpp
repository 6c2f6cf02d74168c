// Renders the window's own drawn controls in their looks (header band, bordered card, result card, the
// three buttons normal, hover, pressed and disabled) into PNG files over white, to be checked by eye.
#include "JanelaEmTeste.h"
#include "uAplicacao.h"
#include "uBotaoModerno.h"
#include "uPrincipal.h"

#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>

namespace {

void Pressionar(TBotaoModerno &b)
{
    // The press lands inside the control at (5, 5) with the left button held, which draws the
    // pressed look.
    QMouseEvent evento(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(&b, &evento);
}

void Soltar(TBotaoModerno &b)
{
    // The release is sent at (-5, -5), outside the control's area, with no button left held.
    QMouseEvent evento(QEvent::MouseButtonRelease, QPointF(-5, -5), QPointF(-5, -5), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
    QApplication::sendEvent(&b, &evento);
}

void Pairar(TBotaoModerno &b)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QEnterEvent evento(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
#else
    QEvent evento(QEvent::Enter);
#endif
    QApplication::sendEvent(&b, &evento);
}

void Sair(TBotaoModerno &b)
{
    QEvent evento(QEvent::Leave);
    QApplication::sendEvent(&b, &evento);
}

bool Gravar(QTextStream &saida, TBotaoModerno &controle, const QString &arquivo)
{
    // A 12-pixel white margin on every side keeps the control's edges and borders visible against
    // the background.
    QImage imagem(controle.size() + QSize(24, 24), QImage::Format_ARGB32);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    // Passing only DrawChildren leaves out DrawWindowBackground, so the image holds just what the
    // control paints itself, over the white fill.
    controle.render(&pintor, QPoint(12, 12), QRegion(), QWidget::DrawChildren);
    // The painter is ended before the image is saved.
    pintor.end();
    if (!imagem.save(arquivo)) {
        saida << "não foi possível gravar " << arquivo << Qt::endl;
        return false;
    }
    saida << arquivo << Qt::endl;
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    TAplicacao::DesligarEscalaDoQt();
    TAplicacao app(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("controles");
    QDir().mkpath(pasta);
    QTextStream saida(stdout);

    // The empty temporary folder is given as the second and third search locations, with the first
    // left empty. It is removed when vazia goes out of scope at exit.
    QTemporaryDir vazia;
    TfrmPrincipal janela({QString(), vazia.path() + u'/', vazia.path() + u'/'});
    const JanelaEmTeste dentro(janela);
    Desfecho ativada; // the green result card and header
    ativada.tipo = Desfecho::Tipo::Sucesso;
    ativada.linhasMsaut = 6;
    ativada.linhasPadrao = 1;
    ativada.fim = janela.FimEscolhido();
    // Showing a success outcome before any capture gives the header and result card their
    // activated look.
    JanelaEmTeste(janela).Apresentar(ativada);

    const std::pair<const char *, TBotaoModerno *> fixos[] = {
        {"cabecalho", dentro.cabecalho()},
        {"cartao-com-borda", dentro.cardFim()},
        {"resultado-com-quebra", dentro.cardResultado()},
    };
    for (const auto &[nome, controle] : fixos) {
        // The run stops at the first file that cannot be written, with status 1.
        if (!Gravar(saida, *controle, pasta + u'/' + QString::fromLatin1(nome) + QStringLiteral(".png")))
            return 1;
    }

    const std::pair<const char *, TBotaoModerno *> botoes[] = {
        {"ativar", dentro.btnAtivar()}, {"desativar", dentro.btnDesativar()}, {"fechar", dentro.btnFechar()}};
    // Each look pairs a step with its undo. The undo runs right after the capture, so every look
    // starts from the normal state; the disabled look, for example, re-enables the button before
    // the next one.
    const struct
    {
        const char *sufixo;
        std::function<void(TBotaoModerno &)> aplicar;
        std::function<void(TBotaoModerno &)> desfazer;
    } looks[] = {
        {"normal", [](TBotaoModerno &) {}, [](TBotaoModerno &) {}},
        {"hover", Pairar, Sair},
        {"pressionado", Pressionar, Soltar},
        {"desabilitado", [](TBotaoModerno &b) { b.setEnabled(false); }, [](TBotaoModerno &b) { b.setEnabled(true); }},
    };
    for (const auto &[nome, botao] : botoes) {
        for (const auto &look : looks) {
            look.aplicar(*botao);
            const QString arquivo = pasta + u'/' + QString::fromLatin1(nome) + u'-' + QString::fromLatin1(look.sufixo)
                                    + QStringLiteral(".png");
            // The result is kept so that desfazer still runs before a failed write returns.
            const bool gravou = Gravar(saida, *botao, arquivo);
            look.desfazer(*botao);
            if (!gravou)
                return 1;
        }
    }
    // A full run writes 3 fixed images plus 3 buttons times 4 looks, 15 files in all.
    return 0;
}
