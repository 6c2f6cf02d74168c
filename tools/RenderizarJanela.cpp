// Renders the main window in its main states into PNG files, to be checked by eye. The pixels per inch
// come from the platform (QT_FONT_DPI with the offscreen platform).
#include "JanelaEmTeste.h"
#include "Textos.h"
#include "uAplicacao.h"
#include "uPrincipal.h"

#include <QDir>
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

} // namespace

int main(int argc, char *argv[])
{
    TAplicacao::DesligarEscalaDoQt();
    TAplicacao app(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("janela");
    QDir().mkpath(pasta);
    const struct
    {
        const char *nome;
        std::function<void(TfrmPrincipal &)> preparar;
    } estados[] = {
        {"inicio", [](TfrmPrincipal &) {}},
        {"ativada",
         [](TfrmPrincipal &j) {
             Detalhe(j);
             j.MostrarSucesso(false, 6, 1);
         }},
        {"desativada",
         [](TfrmPrincipal &j) {
             Detalhe(j);
             j.MostrarSucesso(true, 6, 1);
         }},
        {"erro",
         [](TfrmPrincipal &j) {
             Detalhe(j);
             j.MostrarErro(false, QStringLiteral("Unable to complete network request to host \"192.168.0.10\".\r\n"
                                                 "Failed to establish a connection."),
                           DicaDoErro(EstadoDoCliente::Carregado));
         }},
        {"parcial",
         [](TfrmPrincipal &j) {
             Detalhe(j);
             Desfecho parcial;
             parcial.tipo = Desfecho::Tipo::Parcial;
             parcial.caixasGravados = Desfecho::Gravado::Sim;
             parcial.mensagem = QStringLiteral("Outro caixa ou programa está alterando as mesmas linhas agora: aguarde um "
                                               "momento e tente novamente.\r\ndeadlock\r\nupdate conflicts with "
                                               "concurrent update");
             j.MostrarIncompleto(parcial);
         }},
        {"aviso",
         [](TfrmPrincipal &j) {
             j.MostrarAviso(QStringLiteral("LOXENDA.INI NÃO ENCONTRADO!\r\n\r\nEste executável não foi colado na pasta "
                                           "do Drogavix e também não existe loxenda.ini em C:\\CRAVIX SYSTEM\\DROGAVIX."
                                           "\r\n\r\nCole este executável dentro da pasta do Drogavix (onde está o "
                                           "loxenda.ini) e execute novamente."));
         }},
    };
    QTextStream saida(stdout);
    for (const auto &estado : estados) {
        TfrmPrincipal janela(LocaisDeBusca {}); // no operation runs here
        estado.preparar(janela);
        const QImage imagem = janela.grab().toImage();
        const QString arquivo = QStringLiteral("%1/%2-%3dpi.png").arg(pasta, QString::fromLatin1(estado.nome)).arg(janela.logicalDpiY());
        if (!imagem.save(arquivo)) {
            saida << "não foi possível gravar " << arquivo << Qt::endl;
            return 1;
        }
        saida << arquivo << Qt::endl;
    }
    return 0;
}
