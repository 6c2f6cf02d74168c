#pragma once

#include "Configuracao.h"
#include "ConexaoFirebird.h"
#include "Cor.h"
#include "DriverFirebird.h"
#include "OperacaoDeContingencia.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QWidget>

class QDateEdit;
class QLabel;
class QTimeEdit;
class TBotaoModerno;

// The program's one window: the end-moment pickers, the two action buttons and the presentation of each
// operation's progress and outcome. An operation runs from the click handler to its end before the
// handler returns; its database calls run off the window's thread, which meanwhile keeps painting.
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
    void HabilitarControles(bool Habilitar);
    QDateTime FimEscolhido() const;
    void ExecutarOperacao(bool Desativar);

    // Database access for one operation; each hands over to the operation and keeps the fields in step.
    void CarregarConfiguracao();
    void ConfigurarConexao();
    int ExecutarSQL(const QString &sql);
    int ExecutarSQL(const QString &sql, const QVariantList &valores, const QList<TFieldType> &tipos);

    // Layout and looks.
    void AjustarLayout();
    void DefinirFimPadrao();
    void PintarCabecalho(TColor ACor, TColor ACorGradiente, const QString &ATitulo);

    // Progress and outcomes.
    void MostrarStatus(const QString &Texto);
    void OcultarResultado();
    void MostrarResultado(TColor ACor, TColor ACorGradiente, const QString &Texto);
    void MostrarSucesso(bool Desativar, int LinhasMsaut, int LinhasPadrao);
    // The hint is the line under the message (which client library situation, or the server).
    void MostrarErro(bool Desativar, const QString &Mensagem, const QString &Dica);
    void MostrarAviso(const QString &Mensagem);

protected:
    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    friend class JanelaEmTeste; // tests and the render tools look inside
    class RelatorioDaJanela;

    void FormCreate();
    void FormKeyDown(int Key, Qt::KeyboardModifiers Shift);
    void CriarComponentes();
    TBotaoModerno *CriarBotao(const QString &ACaption, TColor ACor, void (TfrmPrincipal::*AOnClick)());
    QLabel *CriarRotulo(int pixels, bool negrito, Qt::Alignment alinhamento, bool quebrar);
    void FonteEmPontos(TBotaoModerno *controle, int pontos, TColor cor);
    // Runs an event handler; an error that escapes it is shown in the error box and the program goes on.
    void Proteger(void (TfrmPrincipal::*handler)());
    void ManterNaAreaDeTrabalho();
    // Copies what the operation found (settings, client library) into the window's fields.
    void SincronizarComAOperacao();
    // Shows an operation's outcome: success, warning or error.
    void Apresentar(const Desfecho &desfecho);
    bool EntradaDoUsuario(QObject *objeto, QEvent *evento) const;

    // The switch itself; the connection and the driver setting are its own.
    OperacaoDeContingencia FOperacao;

    // Controls, owned by the window.
    QLabel *lblTitulo = nullptr;
    QLabel *lblSubtitulo = nullptr;
    QLabel *lblFimTitulo = nullptr;
    QLabel *lblFimDica = nullptr;
    QDateEdit *dtpData = nullptr;
    QTimeEdit *dtpHora = nullptr;
    QLabel *lblStatus = nullptr;
    QLabel *lblDetalhe = nullptr;
    ConexaoFirebird &FDConnection1 = FOperacao.Conexao();
    DriverFirebird &FDPhysFBDriverLink1 = FOperacao.Driver();
    TBotaoModerno *cabecalho = nullptr;
    TBotaoModerno *cardFim = nullptr;
    TBotaoModerno *btnAtivar = nullptr;
    TBotaoModerno *btnDesativar = nullptr;
    TBotaoModerno *cardResultado = nullptr;
    TBotaoModerno *btnFechar = nullptr;

    // State of the last operation; rebuilt by every operation.
    QString FServidor;
    QString FCaminho;
    QString FUsuario;
    QString FSenha;
    QString FIniUsado;
    QString FDllUsada;
    bool FProcessando = false;

    bool FFecharAoTerminar = false; // the close box was used during an operation
    unsigned FPilhaDoTrabalho = 0;  // the operation thread's stack size; 0 is the system's (tests change it)
    bool FJaMostrada = false;
};
