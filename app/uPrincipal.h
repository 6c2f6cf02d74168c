#pragma once

#include "Configuracao.h"
#include "Cor.h"
#include "Desfecho.h"
#include "OperacaoDeContingencia.h"
#include "TrabalhoDaOperacao.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

class QDateEdit;
class QKeyEvent;
class QLabel;
class QTimeEdit;
class LinhaDeEspera;
class RotuloSobreCor;
class TBotaoModerno;

// The program's one window: the end-moment pickers, the two action buttons and the presentation of each
// operation's progress and outcome. The click handler starts the operation off the window's thread (see
// TrabalhoDaOperacao) and returns; the window keeps painting, shows each progress text as it comes and
// the outcome when the operation ends. Meanwhile its controls are disabled, Esc is ignored and the close
// box waits for the outcome.
class TfrmPrincipal : public QWidget
{
    Q_OBJECT

public:
    // `locais` says where the settings search looks; the program passes LocaisDeBusca::DoPrograma(argc, argv).
    explicit TfrmPrincipal(const LocaisDeBusca &locais, QWidget *parent = nullptr);
    ~TfrmPrincipal() override;

    // A length in pixels at 96 pixels per inch, at the window's current pixels per inch (MulDiv rule).
    int Escalar(int valor) const;

    // The switch.
    void btnAtivarClick();
    void btnDesativarClick();
    void btnFecharClick();
    bool ConfirmarDesativacao();
    QDateTime FimEscolhido() const;
    void ExecutarOperacao(bool Desativar);
    // Returns once no operation runs; from any thread (the program's end when its display is lost).
    void EsperarOFimDaOperacao() { FTrabalho.EsperarOFim(); }

    // Layout and looks.
    void AjustarLayout();
    void DefinirFimPadrao();
    void PintarCabecalho(TColor ACor, TColor ACorGradiente, const QString &ATitulo);

    // Progress and outcomes.
    void MostrarStatus(const QString &Texto);
    // The detail lines under the status; painted with the window's next paint.
    void MostrarDetalhe(const QString &Texto);
    void OcultarResultado();
    void MostrarResultado(TColor ACor, TColor ACorGradiente, const QString &Texto);

protected:
    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    // On the two pickers, Tab.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    friend class JanelaEmTeste; // tests and the render tools look inside

    void FormCreate();
    void FormKeyDown(int Key, Qt::KeyboardModifiers Shift);
    void CriarComponentes();
    TBotaoModerno *CriarBotao(const QString &ACaption, TColor ACor, void (TfrmPrincipal::*AOnClick)());
    // `fundo`: the flat colour the label lies on (its pixels are kept between paints).
    RotuloSobreCor *CriarRotulo(int pixels, bool negrito, Qt::Alignment alinhamento, bool quebrar, const QColor &fundo);
    void FonteEmPontos(TBotaoModerno *controle, int pontos, TColor cor);
    // Runs an event handler; an error that escapes it is shown in the error box and the program goes on.
    void Proteger(void (TfrmPrincipal::*handler)());
    void ManterNaAreaDeTrabalho();
    // The busy flag: an operation runs, from the click that starts it to its outcome. The boundary's
    // thread is its one source; the controls follow it through HabilitarControles.
    bool FProcessando() const { return FTrabalho.EmAndamento(); }
    // Enables or disables the three buttons and the two pickers.
    void HabilitarControles(bool Habilitar);
    // Shows an operation's outcome, whatever its kind, in the core's texts: the status line, the header,
    // the result card, the detail lines and the sound.
    void Apresentar(const Desfecho &desfecho);
    void MostrarStatusDoDesfecho(const Desfecho &desfecho, TColor cor);
    // The end of an operation, whatever it was: controls back, the pointer back, a held close done.
    void FimDaOperacao();
    void OperacaoTerminou(const Desfecho &desfecho);
    // Tab on one picker moves to the other one, not through the picker's own fields.
    bool TabEntreSeletores(QObject *objeto, QKeyEvent *tecla);
    // A step's progress text; its wait on the server is counted from here.
    void AoProgredir(const QString &Texto, int EsperaMaxima);

    // The switch itself (settings, client library, connection) and the way it runs off this thread.
    // FOperacao comes first: members go in reverse order, and FTrabalho's end waits for a running
    // operation, which uses FOperacao to its last step.
    OperacaoDeContingencia FOperacao;
    TrabalhoDaOperacao FTrabalho {FOperacao};

    // Controls, owned by the window.
    RotuloSobreCor *lblTitulo = nullptr; // these two over the header band
    RotuloSobreCor *lblSubtitulo = nullptr;
    RotuloSobreCor *lblFimTitulo = nullptr;
    RotuloSobreCor *lblFimDica = nullptr;
    QDateEdit *dtpData = nullptr;
    QTimeEdit *dtpHora = nullptr;
    RotuloSobreCor *lblStatus = nullptr;
    RotuloSobreCor *lblDetalhe = nullptr;
    LinhaDeEspera *lblEspera = nullptr; // under the detail lines, while a step waits on the server
    TBotaoModerno *cabecalho = nullptr;
    TBotaoModerno *cardFim = nullptr;
    TBotaoModerno *btnAtivar = nullptr;
    TBotaoModerno *btnDesativar = nullptr;
    TBotaoModerno *cardResultado = nullptr;
    TBotaoModerno *btnFechar = nullptr;

    // The last operation's outcome (its settings file, server and database, never the password).
    Desfecho FDesfecho;

    bool FFecharAoTerminar = false; // the close box was used during an operation
    bool FJaMostrada = false;
};
