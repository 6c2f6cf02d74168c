// Renders the main window into PNG files, to be checked by eye, and prints their paths. The pixels per
// inch come from the platform (QT_FONT_DPI with the offscreen platform).
//   zozuro_render_window [pasta]                   its main states, each shown as an operation shows it
//   zozuro_render_window <pasta> <pasta da loja>   the window on a real shop as it opens, then after an
//                                                  activation through its own button (the shop stays
//                                                  activated); status 1 when that activation failed
#include "JanelaEmTeste.h"
#include "Textos.h"
#include "uAplicacao.h"
#include "uBotaoModerno.h"
#include "uPrincipal.h"

#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QTextStream>
#include <functional>

namespace {

void Detalhe(TfrmPrincipal &janela)
{
    JanelaEmTeste(janela).lblDetalhe()->setText(TextoDetalheConfiguracao(QStringLiteral("C:\\CRAVIX SYSTEM\\DROGAVIX\\loxenda.ini"),
                                                        QStringLiteral("192.168.0.10/3050"),
                                                        QStringLiteral("C:\\CRAVIX SYSTEM\\DROGAVIX\\LOXENDA.FDB")));
}

// An outcome as an operation leaves it, after the detail lines it wrote.
void Mostrar(TfrmPrincipal &janela, const Desfecho &desfecho)
{
    Detalhe(janela);
    JanelaEmTeste(janela).Apresentar(desfecho);
}

Desfecho Sucesso(Desfecho::Operacao operacao, const QDateTime &fim)
{
    Desfecho desfecho;
    desfecho.tipo = Desfecho::Tipo::Sucesso;
    desfecho.operacao = operacao;
    desfecho.caixasGravados = desfecho.fimGravado = Desfecho::Gravado::Sim;
    desfecho.caixasNoBanco = desfecho.fimNoBanco = Desfecho::Gravado::Sim;
    desfecho.linhasMsaut = 6;
    desfecho.linhasPadrao = 1;
    desfecho.fim = fim;
    return desfecho;
}

bool Gravar(TfrmPrincipal &janela, const QString &pasta, const char *nome, QTextStream &saida)
{
    const QImage imagem = janela.grab().toImage();
    const QString arquivo = QStringLiteral("%1/%2-%3dpi.png").arg(pasta, QString::fromLatin1(nome)).arg(janela.logicalDpiY());
    if (!imagem.save(arquivo)) {
        saida << "não foi possível gravar " << arquivo << Qt::endl;
        return false;
    }
    saida << arquivo << Qt::endl;
    return true;
}

int NaLoja(const QString &pasta, const QString &loja, QTextStream &saida)
{
    LocaisDeBusca locais {loja, QString(), QString()};
    locais.soOArgumento = true; // a mistyped folder switches no other shop
    TfrmPrincipal janela(locais);
    if (!Gravar(janela, pasta, "loja-antes", saida))
        return 1;
    // The end signal reaches the window first, which shows the outcome; this connection comes after it.
    QEventLoop laco;
    QObject::connect(&JanelaEmTeste(janela).Trabalho(), &TrabalhoDaOperacao::Terminou, &laco, &QEventLoop::quit);
    emit JanelaEmTeste(janela).btnAtivar()->OnClick();
    laco.exec();
    if (!Gravar(janela, pasta, "loja-ativada", saida))
        return 1;
    if (JanelaEmTeste(janela).FDesfecho().tipo != Desfecho::Tipo::Sucesso) {
        QTextStream(stderr) << "a ativação não deu certo: " << JanelaEmTeste(janela).lblStatus()->text() << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    TAplicacao::DesligarEscalaDoQt();
    TAplicacao app(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("janela");
    QDir().mkpath(pasta);
    QTextStream saida(stdout);
    if (argc > 2)
        return NaLoja(pasta, QString::fromLocal8Bit(argv[2]), saida);
    const struct
    {
        const char *nome;
        std::function<void(TfrmPrincipal &)> preparar;
    } estados[] = {
        {"inicio", [](TfrmPrincipal &) {}},
        {"ativada", [](TfrmPrincipal &j) { Mostrar(j, Sucesso(Desfecho::Operacao::Ativacao, j.FimEscolhido())); }},
        {"desativada", [](TfrmPrincipal &j) { Mostrar(j, Sucesso(Desfecho::Operacao::Desativacao, QDateTime())); }},
        {"erro",
         [](TfrmPrincipal &j) {
             Desfecho erro;
             erro.tipo = Desfecho::Tipo::Erro;
             erro.mensagem = QStringLiteral("Unable to complete network request to host \"192.168.0.10\".\r\n"
                                            "Failed to establish a connection.");
             Mostrar(j, erro);
         }},
        {"parcial",
         [](TfrmPrincipal &j) {
             Desfecho parcial;
             parcial.tipo = Desfecho::Tipo::Parcial;
             parcial.caixasGravados = parcial.caixasNoBanco = Desfecho::Gravado::Sim;
             parcial.mensagem = QStringLiteral("Outro caixa ou programa está alterando as mesmas linhas agora: aguarde um "
                                               "momento e tente novamente.\r\ndeadlock\r\nupdate conflicts with "
                                               "concurrent update");
             Mostrar(j, parcial);
         }},
        {"outra_operacao",
         [](TfrmPrincipal &j) {
             Desfecho outra;
             outra.tipo = Desfecho::Tipo::Erro;
             outra.mensagem = TextoOutraOperacao(false) + kCrLf + kCrLf
                              + QStringLiteral("Conferido no banco de dados agora: Contingência DESATIVADA em todos os "
                                               "4 caixas");
             outra.orientacao = kOrientacaoOutraOperacao;
             Mostrar(j, outra);
         }},
        {"aviso",
         [](TfrmPrincipal &j) {
             Desfecho aviso;
             aviso.tipo = Desfecho::Tipo::AvisoDeConfiguracao;
             aviso.mensagem = QStringLiteral("LOXENDA.INI NÃO ENCONTRADO!\r\n\r\nEste executável não foi colado na "
                                             "pasta do Drogavix e também não existe loxenda.ini em C:\\CRAVIX SYSTEM\\"
                                             "DROGAVIX.\r\n\r\nCole este executável dentro da pasta do Drogavix (onde "
                                             "está o loxenda.ini) e execute novamente.");
             JanelaEmTeste(j).Apresentar(aviso);
         }},
    };
    for (const auto &estado : estados) {
        TfrmPrincipal janela(LocaisDeBusca {}); // no operation runs here
        estado.preparar(janela);
        if (!Gravar(janela, pasta, estado.nome, saida))
            return 1;
    }
    return 0;
}
