#include "uPrincipal.h"

#include "AparenciaDoSeletor.h"
#include "ErroInesperado.h"
#include "FonteDoPrograma.h"
#include "IconeDoPrograma.h"
#include "LinhaDeEspera.h"
#include "MulDiv.h"
#include "RelatorioDaOperacao.h"
#include "RotuloSobreCor.h"
#include "Som.h"
#include "Textos.h"
#include "TextosDaJanela.h"
#include "TextosDoDesfecho.h"
#include "uBotaoModerno.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimeEdit>
#include <QTimer>

namespace {

// Colours of the looks.
constexpr TColor kAzulNeutro = CorRGB(10, 79, 214);
constexpr TColor kAzulNeutroGradiente = CorRGB(26, 140, 255);
constexpr TColor kVerde = CorRGB(22, 190, 110);
constexpr TColor kVerdeEscuro = CorRGB(11, 144, 80);
constexpr TColor kVermelho = CorRGB(255, 42, 42);
constexpr TColor kVermelhoEscuro = CorRGB(183, 28, 28);
constexpr TColor kAmbar = CorRGB(245, 158, 11);
constexpr TColor kArdosia = CorRGB(94, 110, 136);
constexpr TColor kBranco = CorRGB(255, 255, 255);
constexpr TColor kAzulTexto = CorRGB(19, 40, 74);
constexpr TColor kFundoDoCardFim = CorRGB(247, 249, 252);
// The window's own background, under every control and label that does not lie on another.
constexpr TColor kFundoDaJanela = kBranco;

void DefinirCorDoTexto(QWidget *controle, TColor cor, QPalette::ColorRole papel = QPalette::WindowText)
{
    QPalette paleta = controle->palette();
    paleta.setColor(papel, CorParaQColor(cor));
    if (paleta != controle->palette()) // a new palette costs a repaint and a round of change events
        controle->setPalette(paleta);
}

QFont FonteEmPixels(int pixels, bool negrito)
{
    QFont fonte = FonteDoPrograma(negrito);
    fonte.setPixelSize(pixels);
    return fonte;
}

// The pickers' looks are the window's, whatever the system's palette (a dark one would give navy on dark
// grey): light fields with navy text that greys out when disabled.
QPalette PaletaDosSeletores()
{
    QPalette paleta(QColor(240, 240, 240), QColor(255, 255, 255));
    paleta.setColor(QPalette::Base, Qt::white);
    paleta.setColor(QPalette::Disabled, QPalette::Base, QColor(240, 240, 240));
    for (const QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive}) {
        paleta.setColor(grupo, QPalette::Text, CorParaQColor(kAzulTexto));
        paleta.setColor(grupo, QPalette::ButtonText, CorParaQColor(kAzulTexto));
    }
    paleta.setColor(QPalette::Disabled, QPalette::Text, QColor(160, 160, 160));
    paleta.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(160, 160, 160));
    return paleta;
}

// A message box centred on the work area of the given screen. It centres itself when shown and again
// whenever its size changes while shown: on Windows the box may lay its text out anew once its native
// window exists (seen under Wine: one line at first, then wrapped), and a resize keeps the top-left corner.
class CaixaCentralizada : public QMessageBox
{
public:
    CaixaCentralizada(QScreen *tela, QWidget *pai) : QMessageBox(pai), m_tela(tela) {}

protected:
    void showEvent(QShowEvent *evento) override
    {
        QMessageBox::showEvent(evento);
        Centralizar();
    }
    void resizeEvent(QResizeEvent *evento) override
    {
        QMessageBox::resizeEvent(evento);
        if (isVisible())
            Centralizar();
    }

private:
    void Centralizar()
    {
        if (!m_tela)
            return;
        QRect area = frameGeometry();
        area.moveCenter(m_tela->availableGeometry().center());
        if (area.topLeft() != frameGeometry().topLeft())
            move(area.topLeft());
    }

    QScreen *m_tela;
};

} // namespace

TfrmPrincipal::TfrmPrincipal(const LocaisDeBusca &locais, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , FOperacao(locais, AgoraDoSistema)
{
    // What the form itself holds: its size, font and the labels and pickers, before FormCreate.
    resize(Escalar(520), Escalar(520));
    setFont(FonteEmPixels(Escalar(12), false));
    // Over the header band (CriarComponentes), inside it.
    lblTitulo = CriarRotulo(29, true, Qt::AlignLeft, false, CorParaQColor(kFundoDaJanela));
    lblSubtitulo = CriarRotulo(15, false, Qt::AlignLeft, false, CorParaQColor(kFundoDaJanela));
    lblFimTitulo = CriarRotulo(15, true, Qt::AlignLeft, false, CorParaQColor(kFundoDoCardFim));
    lblFimDica = CriarRotulo(12, false, Qt::AlignLeft, true, CorParaQColor(kFundoDoCardFim));
    dtpData = new QDateEdit(this);
    dtpData->setCalendarPopup(true);
    dtpHora = new QTimeEdit(this);
    for (QWidget *picker : {static_cast<QWidget *>(dtpData), static_cast<QWidget *>(dtpHora)}) {
        picker->setFont(FonteEmPixels(Escalar(17), true));
        picker->setPalette(PaletaDosSeletores());
        picker->setFocusPolicy(Qt::StrongFocus);
    }
    setTabOrder(dtpData, dtpHora);
    lblStatus = CriarRotulo(17, true, Qt::AlignHCenter, false, CorParaQColor(kFundoDaJanela));
    lblDetalhe = CriarRotulo(12, false, Qt::AlignHCenter, true, CorParaQColor(kFundoDaJanela));
    lblEspera = new LinhaDeEspera(this);
    lblEspera->setFont(lblDetalhe->font());
    lblEspera->setAlignment(lblDetalhe->alignment());
    connect(lblEspera, &LinhaDeEspera::Mudou, this, &TfrmPrincipal::AjustarLayout);
    connect(&FTrabalho, &TrabalhoDaOperacao::Progresso, this, &TfrmPrincipal::AoProgredir);
    connect(&FTrabalho, &TrabalhoDaOperacao::Detalhe, this, &TfrmPrincipal::MostrarDetalhe);
    connect(&FTrabalho, &TrabalhoDaOperacao::Terminou, this, &TfrmPrincipal::OperacaoTerminou);
    FormCreate();
}

// An operation still running (the program quits) goes to its end as FTrabalho goes; the window hears
// nothing more of it meanwhile.
TfrmPrincipal::~TfrmPrincipal()
{
    disconnect(&FTrabalho, nullptr, this, nullptr);
    if (FProcessando())
        QApplication::restoreOverrideCursor();
}

// Colours and texts come from FormCreate.
RotuloSobreCor *TfrmPrincipal::CriarRotulo(int pixels, bool negrito, Qt::Alignment alinhamento, bool quebrar,
                                           const QColor &fundo)
{
    auto *rotulo = new RotuloSobreCor(fundo, this);
    rotulo->setTextFormat(Qt::PlainText); // server messages and paths are shown as written
    rotulo->setFont(FonteEmPixels(Escalar(pixels), negrito));
    rotulo->setAlignment(alinhamento | Qt::AlignTop);
    rotulo->setWordWrap(quebrar);
    return rotulo;
}

int TfrmPrincipal::Escalar(int valor) const
{
    return plataforma::MulDiv(valor, logicalDpiY(), 96);
}

void TfrmPrincipal::FormCreate()
{
    setWindowTitle(kTituloAplicacao);
    setWindowIcon(IconeDoPrograma());
    setAutoFillBackground(true);
    DefinirCorDoTexto(this, kFundoDaJanela, QPalette::Window);
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { FormKeyDown(Qt::Key_Escape, Qt::NoModifier); });
    dtpData->installEventFilter(this);
    dtpHora->installEventFilter(this);

    for (RotuloSobreCor *rotulo : {lblTitulo, lblSubtitulo, lblFimTitulo, lblFimDica, lblStatus, lblDetalhe})
        rotulo->setAutoFillBackground(false);
    DefinirCorDoTexto(lblTitulo, kBranco);
    DefinirCorDoTexto(lblSubtitulo, CorRGB(255, 246, 240));
    DefinirCorDoTexto(lblFimTitulo, kAzulTexto);
    for (QLabel *rotulo : {static_cast<QLabel *>(lblFimDica), static_cast<QLabel *>(lblStatus),
                           static_cast<QLabel *>(lblDetalhe), static_cast<QLabel *>(lblEspera)})
        DefinirCorDoTexto(rotulo, kArdosia);

    lblSubtitulo->setText(kSubtitulo);
    lblFimTitulo->setText(kTituloFim);
    lblFimDica->setText(TextoDicaFim());
    lblStatus->setText(kStatusInicial);
    lblDetalhe->clear();

    dtpData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpHora->setDisplayFormat(QStringLiteral("HH:mm"));
    DefinirFimPadrao();
    CriarComponentes();
    PintarCabecalho(kAzulNeutro, kAzulNeutroGradiente, kTituloNeutro);
    AjustarLayout();
}

TBotaoModerno *TfrmPrincipal::CriarBotao(const QString &ACaption, TColor ACor, void (TfrmPrincipal::*AOnClick)())
{
    auto *botao = new TBotaoModerno(this);
    botao->SetCorDoFundo(kFundoDaJanela);
    botao->SetCaption(ACaption);
    botao->DefinirCor(ACor);
    botao->SetRaio(Escalar(12));
    botao->SetMargem(Escalar(10));
    FonteEmPontos(botao, 14, kBranco);
    connect(botao, &TBotaoModerno::OnClick, this, [this, AOnClick] { Proteger(AOnClick); });
    return botao;
}

void TfrmPrincipal::FonteEmPontos(TBotaoModerno *controle, int pontos, TColor cor)
{
    QFont fonte = FonteDoPrograma(true);
    fonte.setPointSize(pontos);
    controle->setFont(fonte);
    controle->SetCorDaFonte(cor);
}

void TfrmPrincipal::CriarComponentes()
{
    // Every drawn control lies on the window's background: each paint of one is a copy of its kept look.
    cabecalho = new TBotaoModerno(this);
    cabecalho->SetCorDoFundo(kFundoDaJanela);
    cabecalho->SetClicavel(false);
    cabecalho->SetRaio(0);
    cabecalho->lower();

    lblTitulo->SobreOControle(cabecalho);
    lblSubtitulo->SobreOControle(cabecalho);

    cardFim = new TBotaoModerno(this);
    cardFim->SetCorDoFundo(kFundoDaJanela);
    cardFim->SetClicavel(false);
    cardFim->SetRaio(Escalar(14));
    cardFim->DefinirCor(kFundoDoCardFim);
    cardFim->SetCorBorda(CorRGB(225, 232, 242));
    cardFim->lower();
    // A label inside a control is not cut out of the control's paint: the control's copy then goes whole, one
    // block, rather than span by span around the label, and the label's copy covers its part after it.
    for (RotuloSobreCor *rotulo : {lblTitulo, lblSubtitulo, lblFimTitulo, lblFimDica})
        rotulo->setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The pickers lie on the card: at rest, each paint of one is a copy of its kept look.
    new AparenciaDoSeletor(dtpData, cardFim);
    new AparenciaDoSeletor(dtpHora, cardFim);

    btnAtivar = CriarBotao(QStringLiteral("ATIVAR CONTINGÊNCIA"), kVerde, &TfrmPrincipal::btnAtivarClick);
    btnDesativar = CriarBotao(QStringLiteral("DESATIVAR CONTINGÊNCIA"), kVermelho, &TfrmPrincipal::btnDesativarClick);
    btnFechar = CriarBotao(QStringLiteral("Fechar"), CorRGB(238, 242, 247), &TfrmPrincipal::btnFecharClick);
    FonteEmPontos(btnFechar, 11, kAzulTexto);
    btnFechar->SetCorHover(CorRGB(242, 234, 228));
    btnFechar->SetCorPressionado(CorRGB(230, 218, 210));
    btnFechar->SetRaio(Escalar(10));

    cardResultado = new TBotaoModerno(this);
    cardResultado->SetCorDoFundo(kFundoDaJanela);
    cardResultado->SetClicavel(false);
    cardResultado->SetWordWrap(true);
    cardResultado->SetRaio(Escalar(14));
    cardResultado->SetMargem(Escalar(18));
    FonteEmPontos(cardResultado, 13, kBranco);
    cardResultado->hide();

    dtpData->raise();
    dtpHora->raise();
}

void TfrmPrincipal::AjustarLayout()
{
    // A control whose place has not changed is left alone: a new geometry, even the same one, makes the
    // next paint work out again which controls hide which.
    const auto Colocar = [](QWidget *controle, int x, int y, int largura, int altura) {
        const QRect lugar(x, y, largura, altura);
        if (controle->geometry() != lugar)
            controle->setGeometry(lugar);
    };
    // The pixels per inch read once: the layout scales some fifty lengths.
    const int dpi = logicalDpiY();
    const auto E = [dpi](int n) { return plataforma::MulDiv(n, dpi, 96); };
    const int CW = width();
    const int M = E(24);
    const int W = CW - 2 * M;
    // The rows from the top: each one's top edge, and the heights that vary.
    const int topoCardFim = E(96) + E(20);
    const int topoAtivar = topoCardFim + E(112) + E(16);
    const int topoDesativar = topoAtivar + E(56) + E(10);
    const int topoStatus = topoDesativar + E(56) + E(16);
    const int topoDetalhe = topoStatus + E(26) + E(2);
    // The detail lines grow past their two lines (the counts after a success) rather than hide them.
    const int alturaDetalhe =
        lblDetalhe->text().isEmpty() ? E(36) : std::max(E(36), lblDetalhe->heightForWidth(W));
    // The wait's line, while there is one, under them.
    const int alturaEspera = lblEspera->isVisibleTo(this) ? lblEspera->sizeHint().height() : 0;
    const int topoResultado = topoDetalhe + alturaDetalhe + alturaEspera + E(10);
    int topoFechar = topoResultado;
    int alturaResultado = 0;
    if (cardResultado->isVisibleTo(this)) {
        const int m = cardResultado->Margem();
        alturaResultado = std::max(E(90), cardResultado->AlturaDoTexto(W - 2 * m) + 2 * m);
        topoFechar = topoResultado + alturaResultado + E(14);
    }

    Colocar(cabecalho, 0, 0, CW, E(96));
    Colocar(lblTitulo, M, E(16), W, E(40));
    Colocar(lblSubtitulo, M + E(2), E(60), W, E(22));
    Colocar(cardFim, M, topoCardFim, W, E(112));
    Colocar(lblFimTitulo, M + E(18), topoCardFim + E(12), W - E(36), E(22));
    Colocar(dtpData, M + E(18), topoCardFim + E(40), E(190), E(34));
    Colocar(dtpHora, M + E(18) + E(190) + E(12), topoCardFim + E(40), E(110), E(34));
    Colocar(lblFimDica, M + E(18), topoCardFim + E(82), W - E(36), E(20));
    Colocar(btnAtivar, M, topoAtivar, W, E(56));
    Colocar(btnDesativar, M, topoDesativar, W, E(56));
    Colocar(lblStatus, M, topoStatus, W, E(26));
    Colocar(lblDetalhe, M, topoDetalhe, W, alturaDetalhe);
    Colocar(lblEspera, M, topoDetalhe + alturaDetalhe, W, alturaEspera);
    if (cardResultado->isVisibleTo(this))
        Colocar(cardResultado, M, topoResultado, W, alturaResultado);
    Colocar(btnFechar, M + W - E(120), topoFechar, E(120), E(38));

    setFixedSize(CW, topoFechar + E(38) + E(18));
    if (isVisible())
        ManterNaAreaDeTrabalho();
}

void TfrmPrincipal::ManterNaAreaDeTrabalho()
{
    const QScreen *principal = QGuiApplication::primaryScreen();
    if (!principal)
        return;
    const QRect area = principal->availableGeometry();
    const QRect janela = frameGeometry();
    const int alturaExterna = janela.height();
    if (janela.top() + alturaExterna <= area.top() + area.height())
        return;
    const int topo = std::max(area.top() + area.height() - alturaExterna, area.top());
    move(x(), y() + (topo - janela.top()));
}

void TfrmPrincipal::DefinirFimPadrao()
{
    dtpData->setDate(DataFimPadrao(QDate::currentDate()));
    dtpHora->setTime(HoraFimPadrao());
}

void TfrmPrincipal::PintarCabecalho(TColor ACor, TColor ACorGradiente, const QString &ATitulo)
{
    cabecalho->DefinirCor(ACor);
    cabecalho->SetCorGradiente(ACorGradiente);
    lblTitulo->setText(ATitulo);
    lblTitulo->update();
    lblSubtitulo->update();
}

void TfrmPrincipal::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    if (FJaMostrada)
        return;
    FJaMostrada = true;
    if (const QScreen *tela = QGuiApplication::primaryScreen()) {
        QRect janela = frameGeometry();
        janela.moveCenter(tela->geometry().center());
        move(janela.topLeft());
    }
}

bool TfrmPrincipal::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress)
        return TabEntreSeletores(objeto, static_cast<QKeyEvent *>(evento));
    return false;
}

bool TfrmPrincipal::TabEntreSeletores(QObject *objeto, QKeyEvent *tecla)
{
    const bool tab = tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab;
    if (!tab || (tecla->modifiers() & ~Qt::ShiftModifier) != Qt::NoModifier)
        return false;
    if (objeto == dtpData) {
        dtpHora->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (objeto == dtpHora) {
        dtpData->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

void TfrmPrincipal::FormKeyDown(int Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Escape && !FProcessando())
        close();
}

void TfrmPrincipal::closeEvent(QCloseEvent *evento)
{
    if (!FProcessando()) {
        evento->accept();
        return;
    }
    // The running operation goes to its end first; the window closes right after it.
    FFecharAoTerminar = true;
    evento->ignore();
}

// The application's notify() catches what escapes any event; this catches it earlier, inside the click,
// because the control emits its click from its own event handler.
void TfrmPrincipal::Proteger(void (TfrmPrincipal::*handler)())
{
    try {
        (this->*handler)();
    } catch (const std::exception &erro) {
        MostrarErroInesperado(this, erro);
    } catch (...) {
        MostrarErroDesconhecido(this);
    }
}

void TfrmPrincipal::btnAtivarClick()
{
    if (!FProcessando())
        ExecutarOperacao(false);
}

void TfrmPrincipal::btnDesativarClick()
{
    if (FProcessando())
        return;
    if (ConfirmarDesativacao()) {
        ExecutarOperacao(true);
        return;
    }
    DefinirCorDoTexto(lblStatus, kArdosia);
    lblStatus->setText(kStatusCancelado);
}

void TfrmPrincipal::btnFecharClick()
{
    close();
}

bool TfrmPrincipal::ConfirmarDesativacao()
{
    CaixaCentralizada caixa(screen(), this);
    caixa.setIcon(QMessageBox::Warning);
    caixa.setWindowTitle(QStringLiteral("Warning"));
    caixa.setText(kPerguntaDesativar);
    caixa.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    caixa.setTextFormat(Qt::PlainText);
    caixa.setInformativeText(kExplicacaoDesativar);
    caixa.button(QMessageBox::Yes)->setText(QStringLiteral("&Yes"));
    caixa.button(QMessageBox::No)->setText(QStringLiteral("&No"));
    caixa.setDefaultButton(QMessageBox::No);
    caixa.setEscapeButton(QMessageBox::No);
    return caixa.exec() == QMessageBox::Yes;
}

void TfrmPrincipal::HabilitarControles(bool Habilitar)
{
    for (QWidget *controle : {static_cast<QWidget *>(btnAtivar), static_cast<QWidget *>(btnDesativar),
                              static_cast<QWidget *>(btnFechar), static_cast<QWidget *>(dtpData),
                              static_cast<QWidget *>(dtpHora)})
        controle->setEnabled(Habilitar);
}

QDateTime TfrmPrincipal::FimEscolhido() const
{
    return ComporFim(dtpData->date(), dtpHora->time());
}

void TfrmPrincipal::ExecutarOperacao(bool Desativar)
{
    const QDateTime fim = Desativar ? QDateTime() : FimEscolhido();
    // The operation first, so that it reaches the server while this thread dims the window: nothing it
    // reports is shown before this handler returns, and no second click comes in meanwhile. Its outcome,
    // whatever happens, comes with OperacaoTerminou.
    FTrabalho.Iniciar(Desativar ? Desfecho::Operacao::Desativacao : Desfecho::Operacao::Ativacao, fim);
    HabilitarControles(false);
    OcultarResultado();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TfrmPrincipal::FimDaOperacao()
{
    lblEspera->Parar();
    QApplication::restoreOverrideCursor();
    HabilitarControles(true);
    if (FFecharAoTerminar)
        QTimer::singleShot(0, this, &QWidget::close);
}

void TfrmPrincipal::OperacaoTerminou(const Desfecho &desfecho)
{
    FimDaOperacao();
    FDesfecho = desfecho;
    Apresentar(FDesfecho);
}

void TfrmPrincipal::MostrarStatusDoDesfecho(const Desfecho &desfecho, TColor cor)
{
    DefinirCorDoTexto(lblStatus, cor);
    lblStatus->setText(TextoDoStatus(desfecho, Separadores::DoLocal(QLocale::system())));
}

void TfrmPrincipal::Apresentar(const Desfecho &desfecho)
{
    const QString resultado = TextoDoCartao(desfecho, Separadores::DoLocal(QLocale::system()));
    switch (desfecho.tipo) {
    case Desfecho::Tipo::Sucesso:
        // The result card's layout that follows lays the detail lines out too.
        lblDetalhe->setText(lblDetalhe->text() + kCrLf + LinhaDoResultado(desfecho));
        if (desfecho.Desativacao()) {
            MostrarStatusDoDesfecho(desfecho, kVermelhoEscuro);
            PintarCabecalho(kVermelho, kVermelhoEscuro, kTituloDesativado);
            MostrarResultado(kVermelho, kVermelhoEscuro, resultado);
        } else {
            MostrarStatusDoDesfecho(desfecho, kVerdeEscuro);
            PintarCabecalho(kVerde, kVerdeEscuro, kTituloAtivado);
            MostrarResultado(kVerde, kVerdeEscuro, resultado);
        }
        plataforma::MessageBeep(plataforma::Som::Informacao);
        return;
    case Desfecho::Tipo::Parcial:
    case Desfecho::Tipo::Incerto:
        MostrarStatusDoDesfecho(desfecho, kAmbar);
        PintarCabecalho(kAzulNeutro, kAzulNeutroGradiente, kTituloNeutro);
        MostrarResultado(kAmbar, clNone, resultado);
        plataforma::MessageBeep(plataforma::Som::Erro);
        return;
    case Desfecho::Tipo::Erro:
        MostrarStatusDoDesfecho(desfecho, kVermelhoEscuro);
        PintarCabecalho(kAzulNeutro, kAzulNeutroGradiente, kTituloNeutro);
        MostrarResultado(kVermelhoEscuro, clNone, resultado);
        plataforma::MessageBeep(plataforma::Som::Erro);
        return;
    case Desfecho::Tipo::AvisoDeConfiguracao:
    case Desfecho::Tipo::FimNaoFuturo:
        // The header keeps what it showed: a warning changes nothing in the database.
        MostrarStatusDoDesfecho(desfecho, kAmbar);
        lblDetalhe->setText(kNadaAlterado);
        MostrarResultado(kAmbar, clNone, resultado);
        plataforma::MessageBeep(plataforma::Som::Aviso);
        return;
    }
}

void TfrmPrincipal::MostrarStatus(const QString &Texto)
{
    DefinirCorDoTexto(lblStatus, kAzulNeutro);
    lblStatus->setText(Texto);
    // Each step's text on screen, however short the step: one that comes close behind another is not
    // folded into the next paint.
    lblStatus->repaint();
}

void TfrmPrincipal::MostrarDetalhe(const QString &Texto)
{
    // No paint of its own: the window's thread is free while the step runs, so the update comes at once,
    // or with the repaint of the progress text that follows, in one pass to the screen instead of two.
    lblDetalhe->setText(Texto);
}

void TfrmPrincipal::AoProgredir(const QString &Texto, int EsperaMaxima)
{
    MostrarStatus(Texto);
    lblEspera->NovoPasso(EsperaMaxima);
}

void TfrmPrincipal::OcultarResultado()
{
    if (!cardResultado->isVisibleTo(this))
        return;
    cardResultado->hide();
    AjustarLayout();
}

void TfrmPrincipal::MostrarResultado(TColor ACor, TColor ACorGradiente, const QString &Texto)
{
    cardResultado->DefinirCor(ACor);
    cardResultado->SetCorGradiente(ACorGradiente);
    cardResultado->SetCaption(Texto);
    cardResultado->show();
    AjustarLayout();
}
