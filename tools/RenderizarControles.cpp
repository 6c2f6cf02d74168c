// Renders the drawn control in its looks into PNG files, to be checked by eye.
#include "uBotaoModerno.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QTextStream>
#include <functional>

namespace {

struct Amostra
{
    QString nome;
    QSize tamanho;
    std::function<void(TBotaoModerno &)> preparar;
};

void Botao(TBotaoModerno &b, const QString &texto, TColor cor, int pontos = 14)
{
    b.SetCaption(texto);
    b.DefinirCor(cor);
    b.SetRaio(12);
    b.SetMargem(10);
    QFont fonte = b.font();
    fonte.setPointSize(pontos);
    b.setFont(fonte);
}

void Pressionar(TBotaoModerno &b)
{
    QMouseEvent evento(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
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

QList<Amostra> Amostras()
{
    const TColor verde = CorRGB(22, 190, 110), vermelho = CorRGB(255, 42, 42), cinza = CorRGB(238, 242, 247);
    QList<Amostra> amostras {
        {QStringLiteral("cabecalho"), QSize(520, 96),
         [](TBotaoModerno &b) {
             b.SetClicavel(false);
             b.SetRaio(0);
             b.DefinirCor(CorRGB(10, 79, 214));
             b.SetCorGradiente(CorRGB(26, 140, 255));
         }},
        {QStringLiteral("cartao-com-borda"), QSize(472, 112),
         [](TBotaoModerno &b) {
             b.SetClicavel(false);
             b.SetRaio(14);
             b.DefinirCor(CorRGB(247, 249, 252));
             b.SetCorBorda(CorRGB(225, 232, 242));
         }},
        {QStringLiteral("resultado-com-quebra"), QSize(472, 150),
         [](TBotaoModerno &b) {
             b.SetClicavel(false);
             b.SetWordWrap(true);
             b.SetRaio(14);
             b.SetMargem(18);
             b.DefinirCor(CorRGB(22, 190, 110));
             b.SetCorGradiente(CorRGB(11, 144, 80));
             QFont fonte = b.font();
             fonte.setPointSize(13);
             b.setFont(fonte);
             b.SetCaption(QStringLiteral("ATIVAÇÃO DE CONTINGÊNCIA CONCLUÍDA COM SUCESSO EM TODOS OS CAIXAS!\r\n\r\n"
                                         "FECHE O ZOZURORAV E ABRA NOVAMENTE."));
         }},
    };
    const struct
    {
        const char *nome;
        QString texto;
        TColor cor;
        int pontos;
    } botoes[] = {{"ativar", QStringLiteral("ATIVAR CONTINGÊNCIA"), verde, 14},
                  {"desativar", QStringLiteral("DESATIVAR CONTINGÊNCIA"), vermelho, 14},
                  {"fechar", QStringLiteral("Fechar"), cinza, 11}};
    for (const auto &botao : botoes) {
        const QSize tamanho = botao.pontos == 11 ? QSize(120, 38) : QSize(472, 56);
        const auto base = [=](TBotaoModerno &b) {
            Botao(b, botao.texto, botao.cor, botao.pontos);
            if (botao.pontos == 11) {
                b.SetCorDaFonte(CorRGB(19, 40, 74));
                b.SetCorHover(CorRGB(242, 234, 228));
                b.SetCorPressionado(CorRGB(230, 218, 210));
                b.SetRaio(10);
            }
        };
        const QString nome = QString::fromLatin1(botao.nome);
        const std::pair<const char *, std::function<void(TBotaoModerno &)>> looks[] = {
            {"normal", [](TBotaoModerno &) {}},
            {"hover", Pairar},
            {"pressionado", Pressionar},
            {"desabilitado", [](TBotaoModerno &b) { b.setEnabled(false); }},
        };
        for (const auto &[sufixo, aplicar] : looks) {
            amostras << Amostra {nome + u'-' + QString::fromLatin1(sufixo), tamanho, [=](TBotaoModerno &b) {
                                     base(b);
                                     aplicar(b);
                                 }};
        }
    }
    return amostras;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("controles");
    QDir().mkpath(pasta);
    QTextStream saida(stdout);
    for (const Amostra &amostra : Amostras()) {
        QWidget pai;
        pai.setAutoFillBackground(true);
        QPalette paleta = pai.palette();
        paleta.setColor(QPalette::Window, Qt::white);
        pai.setPalette(paleta);
        pai.resize(amostra.tamanho + QSize(24, 24));
        TBotaoModerno controle(&pai);
        controle.setGeometry(QRect(QPoint(12, 12), amostra.tamanho));
        amostra.preparar(controle);
        QImage imagem(pai.size(), QImage::Format_ARGB32);
        pai.render(&imagem);
        const QString arquivo = pasta + u'/' + amostra.nome + QStringLiteral(".png");
        if (!imagem.save(arquivo)) {
            saida << "não foi possível gravar " << arquivo << Qt::endl;
            return 1;
        }
        saida << arquivo << Qt::endl;
    }
    return 0;
}
