#pragma once

#include "LinhaDeEspera.h"
#include "RotuloSobreCor.h"
#include "uPrincipal.h"

#include <QDateEdit>
#include <QLabel>
#include <QTimeEdit>

// A look inside the window for tests and the render tools: its controls and the state of the last
// operation, read-only where the window owns the value.
class JanelaEmTeste
{
public:
    explicit JanelaEmTeste(TfrmPrincipal &janela) : j(janela) {}

    QLabel *lblTitulo() const { return j.lblTitulo; }
    QLabel *lblSubtitulo() const { return j.lblSubtitulo; }
    QLabel *lblFimTitulo() const { return j.lblFimTitulo; }
    QLabel *lblFimDica() const { return j.lblFimDica; }
    QDateEdit *dtpData() const { return j.dtpData; }
    QTimeEdit *dtpHora() const { return j.dtpHora; }
    QLabel *lblStatus() const { return j.lblStatus; }
    QLabel *lblDetalhe() const { return j.lblDetalhe; }
    QLabel *lblEspera() const { return j.lblEspera; }
    TBotaoModerno *cabecalho() const { return j.cabecalho; }
    TBotaoModerno *cardFim() const { return j.cardFim; }
    TBotaoModerno *btnAtivar() const { return j.btnAtivar; }
    TBotaoModerno *btnDesativar() const { return j.btnDesativar; }
    TBotaoModerno *cardResultado() const { return j.cardResultado; }
    TBotaoModerno *btnFechar() const { return j.btnFechar; }

    // The last outcome shown, and the operation that returned it.
    const Desfecho &FDesfecho() const { return j.FDesfecho; }
    OperacaoDeContingencia &FOperacao() const { return j.FOperacao; }
    bool FProcessando() const { return j.FProcessando(); }
    // Shows an outcome as the window does when an operation returns it.
    void Apresentar(const Desfecho &desfecho) { j.Apresentar(desfecho); }

    // A seam for the one fault a test cannot cause from outside: an operation thread that cannot start
    // (a stack size the system refuses).
    void PilhaDoTrabalho(unsigned bytes) { j.FTrabalho.DefinirPilha(bytes); }
    // The boundary whose Terminou says an operation's outcome was shown (the window hears it first).
    TrabalhoDaOperacao &Trabalho() const { return j.FTrabalho; }

private:
    TfrmPrincipal &j;
};
