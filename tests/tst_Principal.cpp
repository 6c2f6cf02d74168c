/*
 * Drives the main window, TfrmPrincipal, with no database reachable, reaching its private controls
 * through Dentro and JanelaEmTeste. Geometry is compared against pixel tables for each dpi, so
 * initTestCase reads the logical dpi once and the tests branch on it. Rendered images are sampled
 * for colours and ink bounds with the helpers Perto, Tinta and Tracado. Outcomes are built from
 * FatosDaOperacao by DesfechoDosFatos and handed straight to the window, so their look is checked
 * apart from any operation. The search locations point into an empty temporary folder, so a
 * clicked operation ends at the configuration warning.
 */
#include "AjudaDeJanela.h"
#include "OperacaoEmTeste.h"
#include "RegraDoDesfecho.h"
#include "Textos.h"
#include "TextosDaJanela.h"
#include "uAplicacao.h"

#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QFontInfo>
#include <QLibrary>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimeEdit>

using namespace janela_de_teste;

namespace {

// True when red, green and blue each differ by at most tolerancia; alpha is not compared.
bool Perto(const QColor &a, const QColor &b, int tolerancia)
{
    return qAbs(a.red() - b.red()) <= tolerancia && qAbs(a.green() - b.green()) <= tolerancia
           && qAbs(a.blue() - b.blue()) <= tolerancia;
}

// Writes a colour as "r,g,b" for failure messages.
QByteArray Texto(const QColor &c)
{
    return QByteArray::number(c.red()) + ',' + QByteArray::number(c.green()) + ',' + QByteArray::number(c.blue());
}

// Fails with both colours spelled out, so a miss shows how far the drawn colour is from the
// expected one.
#define COR_PERTO(cor, esperada, tolerancia)                                                                       \
    QVERIFY2(Perto((cor), (esperada), (tolerancia)),                                                              \
             QByteArray(Texto(cor) + ", esperado " + Texto(esperada)).constData())

// The darkest (or the lightest) pixel of `area`: where a text is drawn whole, its colour.
QColor Tinta(const QImage &imagem, const QRect &area, bool clara)
{
    // Starting from the opposite extreme lets any pixel replace it. The comparison is strict, so
    // on a tie the first pixel scanned, top row first, is kept.
    QColor melhor = clara ? QColor(Qt::black) : QColor(Qt::white);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = imagem.pixelColor(x, y);
            if (clara ? c.lightness() > melhor.lightness() : c.lightness() < melhor.lightness())
                melhor = c;
        }
    return melhor;
}

// The smallest rectangle of `area` that holds every pixel unlike the area's top-left one (the background).
QRect Tracado(const QImage &imagem, const QRect &area)
{
    // The top-left pixel is taken as the background, so the area must start on background. Pixels
    // within 40 per channel of it also count as background, so faint fringes close to it are left
    // out. An area with no other pixel gives an empty rectangle.
    const QColor fundo = imagem.pixelColor(area.topLeft());
    QRect tracado;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!Perto(imagem.pixelColor(x, y), fundo, 40))
                tracado |= QRect(x, y, 1, 1);
    return tracado;
}

} // namespace

// The window without a database: layout at the platform's pixels per inch, texts, keys, the outcomes'
// looks, and what happens before any server is asked.
Q_DECLARE_METATYPE(Desfecho)

class tst_Principal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void geometriaInicial();
    void cartaoDeResultadoCresceComOTexto();
    void janelaSobeNoFimDaAreaDeTrabalho();
    void controlesComTextosEFormatos();
    void cabecalhoERotulosNaTela();
    void escFechaSoSemOperacao();
    void tabVaiDeUmSeletorAoOutro();
    void semArquivoDeConfiguracaoMostraAviso();
    void desfechoComoOOperadorOVe_data();
    void desfechoComoOOperadorOVe();
    void fimNoPassadoNemProcuraALoja();
    void threadQueNaoIniciaDaErro_data();
    void threadQueNaoIniciaDaErro();
    void textosCabemNasSuasCaixas();
    void seletoresClarosComQualquerPaleta();
    void iconeEMolduraDoPrograma();

private:
    // Temporary folder that holds the search locations; nothing in these tests writes into it.
    QTemporaryDir m_pasta;
    // An empty first location plus the exe/ and fixa/ subfolders of m_pasta; every window in these
    // tests is built with it.
    LocaisDeBusca m_semLoja;
    // Stays 96 only until initTestCase replaces it with the window's real logical dpi.
    int m_dpi = 96;
};

void tst_Principal::initTestCase()
{
    QVERIFY(m_pasta.isValid());
    m_semLoja = {QString(), m_pasta.filePath(QStringLiteral("exe/")), m_pasta.filePath(QStringLiteral("fixa/"))};
    // A throwaway window reads the logical dpi that every geometry table below depends on. The dpi
    // is logged so a failing table can be matched to it.
    TfrmPrincipal janela(m_semLoja);
    m_dpi = janela.logicalDpiY();
    qInfo("pixels por polegada: %d", m_dpi);
}

void tst_Principal::cleanup()
{
    // No test may leave an application override cursor behind; threadQueNaoIniciaDaErro also
    // checks this right after its failed start.
    QVERIFY(!QApplication::overrideCursor());
}

void tst_Principal::geometriaInicial()
{
    TfrmPrincipal janela(m_semLoja);
    // The result card exists from the start but stays hidden until an outcome is shown.
    QVERIFY(!Dentro(janela).cardResultado()->isVisibleTo(&janela));
    // At 144 dpi each value is the 96 dpi one times 1.5. The window's 520x512 becomes 780x768, and
    // the date picker's (42,156,190,34) becomes (63,234,285,51).
    if (m_dpi == 144) {
        QCOMPARE(janela.size(), QSize(780, 768));
        QCOMPARE(Dentro(janela).dtpData()->geometry(), QRect(63, 234, 285, 51));
        return;
    }
    // At 120 dpi the pickers are the 96 dpi values times 1.25, rounded half up: 42 gives 53 and
    // 190 gives 238. The window height of 643 is not 512 times 1.25, so the window is not a plain
    // rescale.
    if (m_dpi == 120) {
        QCOMPARE(janela.size(), QSize(650, 643));
        QCOMPARE(Dentro(janela).dtpData()->geometry(), QRect(53, 195, 238, 43));
        QCOMPARE(Dentro(janela).dtpHora()->geometry(), QRect(306, 195, 138, 43));
        return;
    }
    // Any other dpi has no table and fails here instead of passing unchecked.
    QCOMPARE(m_dpi, 96);
    QCOMPARE(janela.size(), QSize(520, 512));
    const QList<QPair<QWidget *, QRect>> tabela {
        {Dentro(janela).cabecalho(), QRect(0, 0, 520, 96)},       {Dentro(janela).lblTitulo(), QRect(24, 16, 472, 40)},
        {Dentro(janela).lblSubtitulo(), QRect(26, 60, 472, 22)},  {Dentro(janela).cardFim(), QRect(24, 116, 472, 112)},
        {Dentro(janela).lblFimTitulo(), QRect(42, 128, 436, 22)}, {Dentro(janela).dtpData(), QRect(42, 156, 190, 34)},
        {Dentro(janela).dtpHora(), QRect(244, 156, 110, 34)},     {Dentro(janela).lblFimDica(), QRect(42, 198, 436, 20)},
        {Dentro(janela).btnAtivar(), QRect(24, 244, 472, 56)},    {Dentro(janela).btnDesativar(), QRect(24, 310, 472, 56)},
        {Dentro(janela).lblStatus(), QRect(24, 382, 472, 26)},    {Dentro(janela).lblDetalhe(), QRect(24, 410, 472, 36)},
        {Dentro(janela).btnFechar(), QRect(376, 456, 120, 38)},
    };
    for (const auto &[controle, esperado] : tabela)
        QCOMPARE(controle->geometry(), esperado);
    // Equal minimum and maximum sizes keep the window from being resized, and no maximize button
    // is offered.
    QCOMPARE(janela.minimumSize(), janela.maximumSize()); // fixed size
    QVERIFY(!(janela.windowFlags() & Qt::WindowMaximizeButtonHint));
}

void tst_Principal::cartaoDeResultadoCresceComOTexto()
{
    TfrmPrincipal janela(m_semLoja);
    const QSize inicial = janela.size();
    const QRect fecharInicial = Dentro(janela).btnFechar()->geometry();
    // The gaps and the card's minimum height are compared through Escalar, so the relations below
    // hold at any dpi.
    const int E14 = janela.Escalar(14), E18 = janela.Escalar(18), E90 = janela.Escalar(90);

    // A short text keeps the card at its minimum height E90, in the place the close button had.
    // The button moves E14 below the card, and the window ends E18 below the button. At 96 dpi the
    // card spans 456..545, the button sits at 545 + 1 + 14 = 560, and the window is 560 + 38 + 18
    // = 616 tall.
    janela.MostrarResultado(CorRGB(1, 2, 3), clNone, QStringLiteral("Curto"));
    const QRect cartao = Dentro(janela).cardResultado()->geometry();
    QCOMPARE(cartao.top(), fecharInicial.top());
    QCOMPARE(cartao.height(), E90);
    QCOMPARE(Dentro(janela).btnFechar()->y(), cartao.bottom() + 1 + E14);
    QCOMPARE(janela.height(), Dentro(janela).btnFechar()->geometry().bottom() + 1 + E18);
    if (m_dpi == 96) {
        QCOMPARE(cartao, QRect(24, 456, 472, 90));
        QCOMPARE(Dentro(janela).btnFechar()->y(), 560);
        QCOMPARE(janela.height(), 616);
    }

    // A text taller than the minimum: every pixel of it adds one to the card and to the window.
    QString longo;
    for (int i = 0; i < 8; ++i)
        longo += QStringLiteral("Linha %1 de uma mensagem longa do servidor\r\n").arg(i);
    janela.MostrarResultado(CorRGB(1, 2, 3), clNone, longo);
    const int m = Dentro(janela).cardResultado()->Margem();
    // The expected height is the text's height at the card's inner width (the width less a margin
    // on each side), plus both margins.
    const int altura = Dentro(janela).cardResultado()->AlturaDoTexto(Dentro(janela).cardResultado()->width() - 2 * m) + 2 * m;
    QVERIFY(altura > E90);
    QCOMPARE(Dentro(janela).cardResultado()->height(), altura);
    // The window grows by exactly what the card gains over E90. At 96 dpi both forms agree, since
    // 512 + 90 + 14 = 616.
    QCOMPARE(janela.height(), (m_dpi == 96 ? 616 : inicial.height() + E90 + E14) + altura - E90);

    // Hiding the card returns the window size and the close button to their first values exactly.
    janela.OcultarResultado();
    QCOMPARE(janela.size(), inicial);
    QCOMPARE(Dentro(janela).btnFechar()->geometry(), fecharInicial);
    janela.OcultarResultado(); // already hidden: nothing at all
    QCOMPARE(janela.size(), inicial);
}

void tst_Principal::janelaSobeNoFimDaAreaDeTrabalho()
{
    Janela janela = NovaJanela(m_semLoja);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Places the frame 5 pixels above the bottom of the work area, so the card's growth has to
    // push it past that edge.
    janela->move(janela->x(), area.bottom() + 1 - janela->frameGeometry().height() - 5);
    // QTRY waits because the window system may apply the move later.
    QTRY_COMPARE(janela->frameGeometry().bottom(), area.bottom() - 5);

    janela->MostrarResultado(CorRGB(1, 2, 3), clNone, QStringLiteral("Cartão"));
    const QRect moldura = janela->frameGeometry();
    // The window rises until its frame's bottom sits on the work area's bottom. If the frame is
    // taller than the area, its top sits on the area's top instead.
    if (moldura.height() <= area.height())
        QCOMPARE(moldura.bottom(), area.bottom());
    else
        QCOMPARE(moldura.top(), area.top());
    const int topo = janela->frameGeometry().top();
    janela->OcultarResultado();
    QCOMPARE(janela->frameGeometry().top(), topo); // shrinking leaves the top where it is

    // Taller than the work area: the top ends on the work area's top.
    janela->MostrarResultado(CorRGB(1, 2, 3), clNone, QString(QStringLiteral("linha\r\n")).repeated(80));
    QVERIFY(janela->frameGeometry().height() > area.height());
    QCOMPARE(janela->frameGeometry().top(), area.top());
}

void tst_Principal::controlesComTextosEFormatos()
{
    TfrmPrincipal janela(m_semLoja);
    QCOMPARE(janela.windowTitle(), QStringLiteral("Ridur Iduzodudidiz ZozuroRAV - CRAVIX SYSTEM"));
    QCOMPARE(Dentro(janela).lblTitulo()->text(), QStringLiteral("CONTINGÊNCIA NFC-e"));
    QCOMPARE(Dentro(janela).lblSubtitulo()->text(), QStringLiteral("ZozuroRAV  \u2022  CRAVIX SYSTEM"));
    QCOMPARE(Dentro(janela).lblFimTitulo()->text(), QStringLiteral("FIM DA CONTINGÊNCIA"));
    QCOMPARE(Dentro(janela).lblFimDica()->text(),
             QStringLiteral("Padrão: hoje + 4 dias, às 10:00.  Pode alterar para mais dias se precisar."));
    QCOMPARE(Dentro(janela).lblStatus()->text(), QStringLiteral("Escolha uma operação."));
    QVERIFY(Dentro(janela).lblDetalhe()->text().isEmpty());
    // The hint and the detail wrap; the status line stays on one line, and
    // textosCabemNasSuasCaixas measures it by its ink.
    QVERIFY(Dentro(janela).lblFimDica()->wordWrap() && Dentro(janela).lblDetalhe()->wordWrap() && !Dentro(janela).lblStatus()->wordWrap());

    QCOMPARE(Dentro(janela).dtpData()->displayFormat(), QStringLiteral("dd/MM/yyyy"));
    QVERIFY(Dentro(janela).dtpData()->calendarPopup());
    QCOMPARE(Dentro(janela).dtpHora()->displayFormat(), QStringLiteral("HH:mm"));
    // The default end is today plus four days at 10:00, and FimEscolhido joins the two pickers
    // into that moment.
    QCOMPARE(Dentro(janela).dtpData()->date(), QDate::currentDate().addDays(4));
    QCOMPARE(Dentro(janela).dtpHora()->time(), QTime(10, 0));
    QCOMPARE(janela.FimEscolhido(), QDateTime(QDate::currentDate().addDays(4), QTime(10, 0)));

    // Only the pickers take the focus; the labels lie over the band and card, under the buttons.
    for (QWidget *w : janela.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        const bool seletor = w == Dentro(janela).dtpData() || w == Dentro(janela).dtpHora();
        QCOMPARE(w->focusPolicy() != Qt::NoFocus, seletor);
    }
    // The order of children() is Qt's stacking order, with later siblings drawn over earlier ones,
    // so these checks say what lies on top of what.
    const QObjectList ordem = janela.children();
    QVERIFY(ordem.indexOf(Dentro(janela).cabecalho()) < ordem.indexOf(Dentro(janela).lblTitulo()));
    QVERIFY(ordem.indexOf(Dentro(janela).cardFim()) < ordem.indexOf(Dentro(janela).lblFimTitulo()));
    QVERIFY(ordem.indexOf(Dentro(janela).cardFim()) < ordem.indexOf(Dentro(janela).dtpData()));
    QVERIFY(ordem.indexOf(Dentro(janela).cardFim()) < ordem.indexOf(Dentro(janela).cabecalho())); // sent back last
    QVERIFY(ordem.indexOf(Dentro(janela).lblStatus()) < ordem.indexOf(Dentro(janela).btnAtivar()));
}

// The window as the operator first sees it: the header band from corner to corner, its gradient, and the
// texts in their colours and places.
void tst_Principal::cabecalhoERotulosNaTela()
{
    TfrmPrincipal janela(m_semLoja);
    const JanelaEmTeste dentro(janela);
    // grab renders the window off screen, so colours are read without showing it.
    const QImage imagem = janela.grab().toImage();
    QCOMPARE(imagem.size(), janela.size());

    // Square corners, from the neutral blue at the top left to the light blue at the bottom right.
    const QRect banda(0, 0, janela.width(), janela.Escalar(96));
    // The gradient runs on the diagonal, so the top-right corner lies near the average of the two
    // ends. That average is (18, 109.5, 234.5), hence the wider tolerance of 6 there.
    COR_PERTO(imagem.pixelColor(banda.topLeft()), QColor(10, 79, 214), 2);
    COR_PERTO(imagem.pixelColor(banda.topRight()), QColor(18, 110, 235), 6);
    COR_PERTO(imagem.pixelColor(banda.bottomRight()), QColor(26, 140, 255), 2);

    // The title in white and large on the band, the subtitle in its warm white.
    const QRect titulo = Tracado(imagem, dentro.lblTitulo()->geometry());
    COR_PERTO(Tinta(imagem, titulo, true), QColor(255, 255, 255), 3);
    // The title's ink must be at least half of Escalar(29) tall, and the subtitle's ink must be
    // shorter than that.
    QVERIFY2(titulo.height() >= janela.Escalar(29) / 2, qPrintable(QString::number(titulo.height())));
    const QRect subtitulo = Tracado(imagem, dentro.lblSubtitulo()->geometry());
    QVERIFY(subtitulo.height() < titulo.height());
    const QColor clara = Tinta(imagem, subtitulo, true);
    // Red of at least 230 and no lower than blue sets the warm white apart from any pixel of the
    // blue band.
    QVERIFY2(clara.red() >= 230 && clara.red() >= clara.blue(), Texto(clara).constData()); // not the band's blue

    // The status line in slate, centred under the buttons.
    const QRect linha = dentro.lblStatus()->geometry();
    const QRect status = Tracado(imagem, linha);
    QVERIFY(!status.isEmpty());
    // Here the darkest pixel is taken, since the text is dark on the window's light background.
    COR_PERTO(Tinta(imagem, status, false), QColor(94, 110, 136), 12);
    // Centred means that the free space left of the ink and the free space right of it differ by
    // at most 3 pixels.
    QVERIFY2(qAbs((status.left() - linha.left()) - (linha.right() - status.right())) <= 3,
             qPrintable(QStringLiteral("%1 .. %2 em %3 .. %4").arg(status.left()).arg(status.right()).arg(linha.left()).arg(linha.right())));
}

void tst_Principal::escFechaSoSemOperacao()
{
    Janela janela = NovaJanela(m_semLoja);
    janela->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(janela.get()));

    // Esc during an operation: nadaComecaNemFechaDuranteUmaOperacao.
    Dentro(*janela).dtpData()->setFocus();
    TeclaNoFoco(janela.get(), Qt::Key_Escape);
    QVERIFY(!janela->isVisible());
}

void tst_Principal::tabVaiDeUmSeletorAoOutro()
{
    Janela janela = NovaJanela(m_semLoja);
    janela->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(janela.get()));
    Dentro(*janela).dtpData()->setFocus();
    QVERIFY(Dentro(*janela).dtpData()->hasFocus());
    // Tab and Backtab only cycle between the two pickers, because nothing else in the window takes
    // focus.
    TeclaNoFoco(janela.get(), Qt::Key_Tab);
    QVERIFY(Dentro(*janela).dtpHora()->hasFocus());
    TeclaNoFoco(janela.get(), Qt::Key_Tab);
    QVERIFY(Dentro(*janela).dtpData()->hasFocus());
    TeclaNoFoco(janela.get(), Qt::Key_Backtab);
    QVERIFY(Dentro(*janela).dtpHora()->hasFocus());
}

void tst_Principal::semArquivoDeConfiguracaoMostraAviso()
{
    Janela janela = NovaJanela(m_semLoja);
    // The header is painted as an activation leaves it, so the check below shows that the warning
    // leaves it alone.
    janela->PintarCabecalho(CorRGB(22, 190, 110), CorRGB(11, 144, 80), QStringLiteral("CONTINGÊNCIA ATIVADA"));
    // The search locations are empty folders, so Ativar stops at the configuration warning. The
    // status and card turn amber, and the detail says the database was not changed.
    Clicar(Dentro(*janela).btnAtivar());
    QCOMPARE(Dentro(*janela).lblStatus()->text(), QStringLiteral("Atenção"));
    QCOMPARE(CorDoTexto(Dentro(*janela).lblStatus()), QColor(245, 158, 11));
    QCOMPARE(Dentro(*janela).lblDetalhe()->text(), QStringLiteral("Nenhuma alteração foi feita no banco de dados."));
    QCOMPARE(Dentro(*janela).cardResultado()->Cor(), CorRGB(245, 158, 11));
    QVERIFY(Dentro(*janela).cardResultado()->Caption().startsWith(QStringLiteral("PASTA DO DROGAVIX NÃO ENCONTRADA!\r\n")));
    QCOMPARE(Dentro(*janela).lblTitulo()->text(), QStringLiteral("CONTINGÊNCIA ATIVADA")); // the header is not touched
    // The outcome records no settings file used, and the window is no longer busy.
    QCOMPARE(Dentro(*janela).FDesfecho().tipo, Desfecho::Tipo::AvisoDeConfiguracao);
    QVERIFY(Dentro(*janela).FDesfecho().iniUsado.isEmpty());
    QVERIFY(!Dentro(*janela).FProcessando());
}

// How each outcome looks, whatever brought it: status line, header, result card and detail lines. The
// window shows an activation's success first, so that what an outcome leaves alone shows too.
void tst_Principal::desfechoComoOOperadorOVe_data()
{
    // Header and card colours are compared as CorRGB ints, and the status colour as a QColor read
    // from the label. clNone marks a card with no gradient.
    QTest::addColumn<Desfecho>("desfecho");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QColor>("corDoStatus");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<int>("corDoCabecalho");
    QTest::addColumn<int>("gradienteDoCabecalho");
    QTest::addColumn<int>("corDoCartao");
    QTest::addColumn<int>("gradienteDoCartao");
    QTest::addColumn<QString>("cartao");
    QTest::addColumn<QString>("detalhe");

    // The detail the window shows before the outcome. Successes append to it, failures keep it as
    // is, and warnings replace it.
    const QString antes = QStringLiteral("Configuração: C:\\loja\\loxenda.ini\r\nServidor: srv   |   Banco: D:\\B.FDB");
    const QColor verdeEscuro(11, 144, 80), vermelhoEscuro(183, 28, 28), ambar(245, 158, 11);
    const int verde = CorRGB(22, 190, 110), verdeEsc = CorRGB(11, 144, 80), vermelho = CorRGB(255, 42, 42),
              vermelhoEsc = CorRGB(183, 28, 28), azul = CorRGB(10, 79, 214), azulClaro = CorRGB(26, 140, 255),
              amb = CorRGB(245, 158, 11);

    // Each outcome comes from the rule, out of facts an operation gathers.
    const QDateTime fim(QDate(2027, 1, 3), QTime(9, 5));
    // Every row is decided at the same moment, two days before the end moment, so the end lies in
    // the future. Default Separadores are used for the texts.
    const auto decidido = [](FatosDaOperacao fatos) {
        fatos.agora = QDateTime(QDate(2027, 1, 1), QTime(8, 0));
        return DesfechoDosFatos(fatos, Separadores());
    };
    // A read-back of caixas registers, emContingencia of them in contingency, with one PADRAO
    // record. registrosComFim and finsDistintos both equal the number of moments in fins.
    const auto lida = [](int caixas, int emContingencia, const QList<QDateTime> &fins) {
        SituacaoDosCaixas s;
        s.caixas = caixas;
        s.emContingencia = emContingencia;
        s.fins = fins;
        s.registrosPadrao = 1;
        s.registrosComFim = s.finsDistintos = int(fins.size());
        return s;
    };
    // An activation whose MSAUT write reached 12 registers, read back as 12 of 12 in contingency;
    // several rows below start from it.
    FatosDaOperacao ativacao;
    ativacao.fimGuardado = fim;
    ativacao.caixas = Desfecho::Gravado::Sim;
    ativacao.linhasMsaut = 12;
    ativacao.lidoNosCaixas = lida(12, 12, {});
    // Both writes went through and the end was read back, so this is full success, with the counts
    // appended to the detail.
    FatosDaOperacao ativouOsDois = ativacao;
    ativouOsDois.fim = Desfecho::Gravado::Sim;
    ativouOsDois.linhasPadrao = 1;
    ativouOsDois.lidoNoFim = lida(12, 12, {fim});
    const Desfecho ativou = decidido(ativouOsDois);
    QTest::newRow("ativação concluída")
        << ativou << QStringLiteral("Contingência ATIVADA até 03/01/2027 às 09:05") << verdeEscuro
        << QStringLiteral("CONTINGÊNCIA ATIVADA") << verde << verdeEsc << verde << verdeEsc
        << QStringLiteral("ATIVAÇÃO DE CONTINGÊNCIA CONCLUÍDA COM SUCESSO EM TODOS OS CAIXAS!\r\n\r\n"
                          "FECHE O ZOZURORAV E ABRA NOVAMENTE.")
        << antes + QStringLiteral("\r\nCaixas atualizados (MSAUT): 12   |   PADRAO: 1 registro(s)");

    FatosDaOperacao desativacao;
    desativacao.operacao = Desfecho::Operacao::Desativacao;
    desativacao.caixas = Desfecho::Gravado::Sim;
    desativacao.linhasMsaut = 4;
    desativacao.lidoNosCaixas = lida(4, 0, {});
    FatosDaOperacao desativouOsDois = desativacao;
    desativouOsDois.fim = Desfecho::Gravado::Sim;
    desativouOsDois.linhasPadrao = 1;
    desativouOsDois.lidoNoFim = lida(4, 0, {});
    const Desfecho desativou = decidido(desativouOsDois);
    QTest::newRow("desativação concluída")
        << desativou << QStringLiteral("Contingência DESATIVADA") << vermelhoEscuro
        << QStringLiteral("CONTINGÊNCIA DESATIVADA") << vermelho << vermelhoEsc << vermelho << vermelhoEsc
        << QStringLiteral("DESATIVAÇÃO DE CONTINGÊNCIA CONCLUÍDA COM SUCESSO EM TODOS OS CAIXAS!\r\n\r\n"
                          "FECHE O ZOZURORAV E ABRA NOVAMENTE.")
        << antes + QStringLiteral("\r\nCaixas atualizados (MSAUT): 4   |   PADRAO: 1 registro(s)");

    // Read back after the end moment's answer was lost: the line read, never a count that is not known.
    FatosDaOperacao fimPerdido = ativacao;
    fimPerdido.parada = FatosDaOperacao::Parada::Falha;
    fimPerdido.fim = Desfecho::Gravado::Incerto;
    fimPerdido.conferencia = FatosDaOperacao::Conferencia::Lida;
    fimPerdido.lida = lida(12, 12, {fim});
    const Desfecho conferido = decidido(fimPerdido);
    QCOMPARE(conferido.conferencia, QStringLiteral("Conferido no banco de dados agora: Contingência ATIVA em 12 de 12 "
                                                   "caixas, até 03/01/2027 às 09:05"));
    QTest::newRow("ativação conferida")
        << conferido << QStringLiteral("Contingência ATIVADA até 03/01/2027 às 09:05") << verdeEscuro
        << QStringLiteral("CONTINGÊNCIA ATIVADA") << verde << verdeEsc << verde << verdeEsc
        << QStringLiteral("ATIVAÇÃO DE CONTINGÊNCIA CONCLUÍDA COM SUCESSO EM TODOS OS CAIXAS!\r\n\r\n"
                          "FECHE O ZOZURORAV E ABRA NOVAMENTE.")
        << antes + QStringLiteral("\r\n") + conferido.conferencia;

    // Nothing was written before the failure. The header goes back to neutral blue, the card is
    // dark red with no gradient, and the detail is unchanged.
    FatosDaOperacao falhou;
    falhou.fimGuardado = fim;
    falhou.parada = FatosDaOperacao::Parada::Falha;
    falhou.mensagem = QStringLiteral("Table unknown\r\nPADRAO");
    const Desfecho erro = decidido(falhou);
    QTest::newRow("erro ao ativar: cabeçalho neutro")
        << erro << QStringLiteral("Falha na operação") << vermelhoEscuro << QStringLiteral("CONTINGÊNCIA NFC-e") << azul
        << azulClaro << vermelhoEsc << clNone
        << QStringLiteral("ERRO AO ATIVAR A CONTINGÊNCIA!\r\n\r\nTable unknown\r\nPADRAO\r\n\r\nVerifique se o "
                          "Firebird está em execução no servidor e se o loxenda.ini aponta para o servidor e banco corretos.")
        << antes;

    // A client library that was not found adds its own hint to the card, after the message.
    FatosDaOperacao naoEncontrado;
    naoEncontrado.operacao = Desfecho::Operacao::Desativacao;
    naoEncontrado.parada = FatosDaOperacao::Parada::Falha;
    naoEncontrado.mensagem = QStringLiteral("m");
    naoEncontrado.cliente = EstadoDoCliente::NaoEncontrado;
    const Desfecho semCliente = decidido(naoEncontrado);
    QTest::newRow("erro ao desativar sem cliente")
        << semCliente << QStringLiteral("Falha na operação") << vermelhoEscuro << QStringLiteral("CONTINGÊNCIA NFC-e")
        << azul << azulClaro << vermelhoEsc << clNone
        << QStringLiteral("ERRO AO DESATIVAR A CONTINGÊNCIA!\r\n\r\nm\r\n\r\nfbclient.dll não encontrada ao lado do "
                          "executável nem na instalação do Firebird 2.5 (x86).")
        << antes;

    // A warning stops before any write. The header keeps the green of the success shown first, the
    // card is amber, and the detail says nothing changed.
    FatosDaOperacao semPasta;
    semPasta.fimGuardado = fim;
    semPasta.parada = FatosDaOperacao::Parada::AvisoDeConfiguracao;
    semPasta.mensagem = QStringLiteral("PASTA DO DROGAVIX NÃO ENCONTRADA!");
    const Desfecho semIni = decidido(semPasta);
    QTest::newRow("aviso de configuração: cabeçalho intocado")
        << semIni << QStringLiteral("Atenção") << ambar << QStringLiteral("CONTINGÊNCIA ATIVADA") << verde << verdeEsc
        << amb << clNone << QStringLiteral("PASTA DO DROGAVIX NÃO ENCONTRADA!")
        << QStringLiteral("Nenhuma alteração foi feita no banco de dados.");

    FatosDaOperacao fimPassado = semPasta;
    fimPassado.parada = FatosDaOperacao::Parada::FimNaoFuturo;
    fimPassado.mensagem = QStringLiteral("DATA/HORA INVÁLIDA!");
    const Desfecho passado = decidido(fimPassado);
    QTest::newRow("fim que já passou")
        << passado << QStringLiteral("Atenção") << ambar << QStringLiteral("CONTINGÊNCIA ATIVADA") << verde << verdeEsc
        << amb << clNone << QStringLiteral("DATA/HORA INVÁLIDA!")
        << QStringLiteral("Nenhuma alteração foi feita no banco de dados.");

    // The MSAUT write of the deactivation went through and the next step failed. The result is an
    // amber "incomplete" outcome whose card says which half took effect.
    FatosDaOperacao segundoFalhou = desativacao;
    segundoFalhou.parada = FatosDaOperacao::Parada::Falha;
    segundoFalhou.mensagem = QStringLiteral("deadlock");
    const Desfecho parcial = decidido(segundoFalhou);
    QTest::newRow("desativação parcial: cabeçalho neutro")
        << parcial << QStringLiteral("Operação incompleta") << ambar << QStringLiteral("CONTINGÊNCIA NFC-e") << azul
        << azulClaro << amb << clNone
        << QStringLiteral("DESATIVAÇÃO INCOMPLETA!\r\n\r\nOs caixas JÁ VOLTARAM a emitir normalmente; o fim da "
                          "contingência NÃO foi apagado.\r\n\r\ndeadlock\r\n\r\nRepita a desativação: os dois "
                          "comandos podem ser repetidos sem risco.")
        << antes;

    // The end write is uncertain and the check failed too, so neither success nor failure can be
    // shown. The result is an amber "not confirmed" outcome, with the check's error in the card.
    FatosDaOperacao semConferencia = fimPerdido;
    semConferencia.mensagem = QStringLiteral("sem resposta");
    semConferencia.conferencia = FatosDaOperacao::Conferencia::Falhou;
    semConferencia.erroDaConferencia = QStringLiteral("sem resposta");
    const Desfecho incerto = decidido(semConferencia);
    QTest::newRow("ativação não confirmada")
        << incerto << QStringLiteral("Resultado não confirmado") << ambar << QStringLiteral("CONTINGÊNCIA NFC-e") << azul
        << azulClaro << amb << clNone
        << QStringLiteral("RESULTADO DA ATIVAÇÃO NÃO CONFIRMADO!\r\n\r\nOs caixas JÁ ESTÃO em contingência; não foi "
                          "possível confirmar se o fim da contingência foi gravado.\r\n\r\nsem resposta\r\n\r\n"
                          "Não foi possível conferir o banco de dados: sem resposta\r\n\r\nRepita a ativação: os dois "
                          "comandos podem ser repetidos sem risco. Para ver a situação: RedevUzerurovodivZozuroRAV --situacao")
        << antes;
}

void tst_Principal::desfechoComoOOperadorOVe()
{
    QFETCH(Desfecho, desfecho);
    QFETCH(QString, status);
    QFETCH(QColor, corDoStatus);
    QFETCH(QString, titulo);
    QFETCH(int, corDoCabecalho);
    QFETCH(int, gradienteDoCabecalho);
    QFETCH(int, corDoCartao);
    QFETCH(int, gradienteDoCartao);
    QFETCH(QString, cartao);
    QFETCH(QString, detalhe);

    TfrmPrincipal janela(m_semLoja);
    JanelaEmTeste dentro(janela);
    // Other than the outcome's end moment: what the status line names is the moment written.
    dentro.dtpData()->setDate(QDate(2030, 6, 7));
    dentro.dtpHora()->setTime(QTime(18, 30));
    const QString antes = QStringLiteral("Configuração: C:\\loja\\loxenda.ini\r\nServidor: srv   |   Banco: D:\\B.FDB");
    dentro.lblDetalhe()->setText(antes);
    // A bare success is shown first to turn the header green. The detail is then set again,
    // because that presentation may rewrite it.
    Desfecho ativou;
    ativou.tipo = Desfecho::Tipo::Sucesso;
    dentro.Apresentar(ativou);
    dentro.lblDetalhe()->setText(antes);

    dentro.Apresentar(desfecho);
    QCOMPARE(dentro.lblStatus()->text(), status);
    QCOMPARE(CorDoTexto(dentro.lblStatus()), corDoStatus);
    QCOMPARE(dentro.lblTitulo()->text(), titulo);
    QCOMPARE(dentro.cabecalho()->Cor(), corDoCabecalho);
    QCOMPARE(dentro.cabecalho()->CorGradiente(), gradienteDoCabecalho);
    QVERIFY(dentro.cardResultado()->isVisibleTo(&janela));
    QCOMPARE(dentro.cardResultado()->Cor(), corDoCartao);
    QCOMPARE(dentro.cardResultado()->CorGradiente(), gradienteDoCartao);
    QCOMPARE(dentro.cardResultado()->Caption(), cartao);
    QCOMPARE(dentro.lblDetalhe()->text(), detalhe);
}

// The pickers' moment is checked first: the current minute has already begun, and the settings are not
// even looked for.
void tst_Principal::fimNoPassadoNemProcuraALoja()
{
    Janela janela = NovaJanela(m_semLoja);
    const QDateTime agora = QDateTime::currentDateTime();
    // The current minute with its seconds dropped has already begun, so it is not in the future
    // even if the click lands within the same minute.
    Dentro(*janela).dtpData()->setDate(agora.date());
    Dentro(*janela).dtpHora()->setTime(QTime(agora.time().hour(), agora.time().minute()));
    Clicar(Dentro(*janela).btnAtivar());
    QCOMPARE(Dentro(*janela).lblStatus()->text(), QStringLiteral("Atenção"));
    QVERIFY(Dentro(*janela).cardResultado()->Caption().startsWith(QStringLiteral("DATA/HORA INVÁLIDA!\r\n\r\nO fim da contingência (")));
    QCOMPARE(Dentro(*janela).FDesfecho().tipo, Desfecho::Tipo::FimNaoFuturo);
    QVERIFY(Dentro(*janela).FDesfecho().iniUsado.isEmpty());
    QVERIFY(!Dentro(*janela).FProcessando());
}

// The operation's thread cannot start: an error outcome of the operation asked for, and the window is
// usable again at once.
void tst_Principal::threadQueNaoIniciaDaErro_data()
{
    QTest::addColumn<bool>("desativar");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("ativação") << false << QStringLiteral("ERRO AO ATIVAR A CONTINGÊNCIA!");
    QTest::newRow("desativação") << true << QStringLiteral("ERRO AO DESATIVAR A CONTINGÊNCIA!");
}

void tst_Principal::threadQueNaoIniciaDaErro()
{
#ifdef _WIN32
    // Skipped on Windows, where this stack size cannot make the thread fail to start.
    QSKIP("o Windows aceita qualquer tamanho de pilha: a falha só é provocada no Linux");
#endif
    QFETCH(bool, desativar);
    QFETCH(QString, titulo);
    Janela janela = NovaJanela(m_semLoja);
    Dentro(*janela).PilhaDoTrabalho(1); // a stack the system refuses
    // Counts Terminou, so the test can show that the failed start reports exactly once.
    QSignalSpy terminou(&Dentro(*janela).Trabalho(), &TrabalhoDaOperacao::Terminou);
    if (desativar)
        QuandoAparecerCaixa([](QMessageBox *caixa) { caixa->button(QMessageBox::Yes)->click(); });
    Clicar(desativar ? Dentro(*janela).btnDesativar() : Dentro(*janela).btnAtivar());
    QTRY_VERIFY(!Dentro(*janela).FProcessando());
    // No thread ran: a second result could only be queued here already.
    QCoreApplication::sendPostedEvents();
    // Exactly one Terminou, so the failure path reported once and nothing else was queued behind
    // it.
    QCOMPARE(terminou.count(), 1);
    QCOMPARE(Dentro(*janela).lblStatus()->text(), QStringLiteral("Falha na operação"));
    QCOMPARE(Dentro(*janela).cardResultado()->Caption(),
             titulo + QStringLiteral("\r\n\r\nO sistema não deixou a operação começar (não criou a "
                                     "linha de execução). Nada foi alterado.\r\n\r\nFeche outros programas e tente "
                                     "novamente; se continuar, reinicie o computador."));
    QCOMPARE(Dentro(*janela).FDesfecho().tipo, Desfecho::Tipo::Erro);
    QCOMPARE(Dentro(*janela).FDesfecho().Desativacao(), desativar);
    // The button, the pickers and the cursor are back as they were before the click, so the
    // operator can try again.
    QVERIFY(Dentro(*janela).btnAtivar()->isEnabled());
    QVERIFY(Dentro(*janela).dtpData()->isEnabled());
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    // With the stack size back at 0 the next click starts normally and ends at the configuration
    // warning, as the search locations hold no settings.
    Dentro(*janela).PilhaDoTrabalho(0); // and the next operation runs
    Clicar(Dentro(*janela).btnAtivar());
    QCOMPARE(Dentro(*janela).lblStatus()->text(), QStringLiteral("Atenção"));
}

void tst_Principal::textosCabemNasSuasCaixas()
{
    TfrmPrincipal janela(m_semLoja);
    const JanelaEmTeste dentro(janela);
    // The font the program really uses: Segoe UI, or where it is missing the fallback the tests install.
    const QString familia = QFontInfo(dentro.lblStatus()->font()).family();
    // The measurements below are only meaningful in one of the two families this check accepts.
    QVERIFY2(familia == QStringLiteral("Segoe UI") || familia == QStringLiteral("Open Sans"), qPrintable(familia));

    // The widest dates and times the status lines can hold.
    const Separadores s = Separadores::DoLocal(QLocale::system());
    const QDateTime fim(QDate(2028, 12, 28), QTime(20, 58));
    const QList<QPair<QLabel *, QStringList>> tabela {
        {dentro.lblTitulo(), {kTituloNeutro, kTituloAtivado, kTituloDesativado}},
        {dentro.lblSubtitulo(), {kSubtitulo}},
        {dentro.lblFimTitulo(), {kTituloFim}},
        {dentro.lblFimDica(), {TextoDicaFim()}},
        {dentro.lblStatus(),
         {kStatusInicial, kStatusLendoConfiguracao, kStatusConectando, kStatusAtivando, kStatusDesativando,
          kStatusLimpandoFim, kStatusDesconectando, TextoGravandoFim(fim, s), TextoStatusAtivado(fim, s),
          kStatusDesativado, kStatusFalha, kStatusAtencao, kStatusCancelado, kStatusConferindo, kStatusIncompleta,
          kStatusNaoConfirmado}},
    };
    for (const auto &[rotulo, textos] : tabela) {
        const QFontMetrics medidas(rotulo->font());
        for (const QString &texto : textos) {
            // A wrapping label must hold all its lines; a one-line label its text's ink, from the top.
            const QRect linhas = medidas.boundingRect(QRect(0, 0, rotulo->width(), 10000),
                                                      rotulo->wordWrap() ? int(Qt::TextWordWrap) : 0, texto);
            const int largura = rotulo->wordWrap() ? linhas.width() : medidas.horizontalAdvance(texto);
            // For one line, the ascent plus the lowest ink row below the baseline, plus one, is
            // the height from the label's top to the text's lowest ink pixel.
            const int altura = rotulo->wordWrap() ? linhas.height()
                                                  : medidas.ascent() + medidas.tightBoundingRect(texto).bottom() + 1;
            QVERIFY2(largura <= rotulo->width() && altura <= rotulo->height(),
                     qPrintable(QStringLiteral("\"%1\" precisa de %2x%3 e tem %4x%5")
                                    .arg(texto)
                                    .arg(largura)
                                    .arg(altura)
                                    .arg(rotulo->width())
                                    .arg(rotulo->height())));
        }
    }
}

void tst_Principal::seletoresClarosComQualquerPaleta()
{
    // A dark system palette, as Qt 6 follows dark mode on Windows 11.
    const QPalette antes = QApplication::palette();
    // A dark window and base colour with white text, set for the whole application before the
    // window is built.
    QPalette escura(QColor(45, 45, 45), QColor(30, 30, 30));
    escura.setColor(QPalette::Base, QColor(30, 30, 30));
    escura.setColor(QPalette::Text, Qt::white);
    QApplication::setPalette(escura);
    // The palette is restored when the test leaves, even when a failed check returns early.
    const auto restaurar = qScopeGuard([&] { QApplication::setPalette(antes); });

    TfrmPrincipal janela(m_semLoja);
    const JanelaEmTeste dentro(janela);
    for (QWidget *seletor : {static_cast<QWidget *>(dentro.dtpData()), static_cast<QWidget *>(dentro.dtpHora())}) {
        // What is drawn: a light field with navy text.
        const QImage imagem = seletor->grab().toImage();
        // At 65% of the width and half the height lies field background past the text, and it must
        // be light, with a grey above 200.
        QVERIFY(qGray(imagem.pixel(imagem.width() * 65 / 100, imagem.height() / 2)) > 200); // past the text
        // A box starting 5% in and a quarter down, a third wide and half high, which lies over the
        // text.
        const QRect texto(imagem.width() / 20, imagem.height() / 4, imagem.width() / 3, imagem.height() / 2);
        COR_PERTO(Tinta(imagem, texto, false), QColor(19, 40, 74), 16);

        // Disabled during an operation, the text greys out like the other controls.
        seletor->setEnabled(false);
        const QImage apagado = seletor->grab().toImage();
        QVERIFY(qGray(apagado.pixel(apagado.width() * 65 / 100, apagado.height() / 2)) > 200);
        const QColor cinza = Tinta(apagado, texto, false);
        // Disabled text must be lighter (grey above 120) and nearly neutral (red and blue within
        // 16 of each other), not a dimmed navy.
        QVERIFY2(qGray(cinza.rgb()) > 120 && qAbs(cinza.red() - cinza.blue()) <= 16, Texto(cinza).constData());
        seletor->setEnabled(true);
    }
}

void tst_Principal::iconeEMolduraDoPrograma()
{
    TfrmPrincipal janela(m_semLoja);
    QVERIFY(!janela.windowIcon().isNull());
    // A 72x72 image must be among the icon's sizes, since that size is compared below.
    QVERIFY(janela.windowIcon().availableSizes().contains(QSize(72, 72)));
    // Read without Qt's image plugins, the icon's pixels are the ones Qt's own reader gives.
    const QImage lida = QImage(QStringLiteral(":/MAINICON.ico")).convertToFormat(QImage::Format_ARGB32);
    // Without Qt's .ico reader the resource reads as a null image, and the test warns instead of
    // failing.
    if (lida.isNull())
        QWARN("sem o leitor de .ico do Qt: os pixels do ícone não foram comparados");
    else
        QCOMPARE(janela.windowIcon().pixmap(QSize(72, 72)).toImage().convertToFormat(QImage::Format_ARGB32), lida);
    // The single border of a fixed dialog on Windows: no sizing frame.
    QVERIFY(janela.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
}

int main(int argc, char *argv[])
{
    // Runs before TAplicacao is built, so every window the tests create is laid out with Qt's own
    // scaling already off.
    TAplicacao::DesligarEscalaDoQt();
    TAplicacao app(argc, argv);
    tst_Principal teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_Principal.moc"
