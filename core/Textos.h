#pragma once

#include "Desfecho.h"
#include "FimDaContingencia.h"

#include <QDateTime>
#include <QString>

// The texts the operator reads in the window and on the command line alike.

extern const QString kTituloAplicacao; // caption of the window and of the error box
extern const QString kCrLf;

// Progress of an operation, one before each step.
extern const QString kStatusLendoConfiguracao;
extern const QString kStatusConectando;
extern const QString kStatusAtivando;
extern const QString kStatusDesativando;
extern const QString kStatusLimpandoFim;
extern const QString kStatusDesconectando;
// After a commit's answer was lost: the state is read back on a fresh connection.
extern const QString kStatusConferindo;

// The command line's notice, at once, of a request to end (Ctrl+C, kill, a dropped session).
extern const QString kInterrupcaoRecebida;
// The operation's thread could not start: nothing was read or written.
extern const QString kErroSemThread;

// A step that has waited `segundos` on the server, whose waits end within `esperaMaxima` seconds:
// "aguardando o servidor: 7 s de 20", shown once it has waited kEsperaVisivel seconds; empty before that
// and for a step that waits on no server.
constexpr int kEsperaVisivel = 2;
QString TextoDaEspera(int segundos, int esperaMaxima);

// The outcome's status line, one text each.
extern const QString kStatusDesativado;
extern const QString kStatusFalha;
extern const QString kStatusAtencao;
extern const QString kNadaAlterado; // the detail lines after a warning
extern const QString kStatusIncompleta;    // half of a switch is in the database
extern const QString kStatusNaoConfirmado; // what the database holds could not be read back

// The deactivation's confirmation.
extern const QString kPerguntaDesativar;
extern const QString kExplicacaoDesativar;

// "Gravando fim da contingência: dd/MM/yyyy HH:mm...".
QString TextoGravandoFim(const QDateTime &fim, const Separadores &separadores);
// "Contingência ATIVADA até dd/MM/yyyy às HH:mm".
QString TextoStatusAtivado(const QDateTime &fim, const Separadores &separadores);

QString TextoDetalheConfiguracao(const QString &ini, const QString &servidor, const QString &caminho);
QString TextoContagem(int linhasMsaut, int linhasPadrao);
QString TextoSucesso(bool desativar);
// The hint under an error: the client library was not found, was found but could not be loaded, or (a
// library loaded) check the server and loxenda.ini.
QString DicaDoErro(EstadoDoCliente cliente);
QString TextoErro(bool desativar, const QString &mensagem, const QString &dica);
// The message of an error the operation did not expect, with what it said (may be empty).
QString TextoErroInesperado(const QString &detalhe);
// The command line's last word when an error escaped everything else (no outcome could be made): one line
// for standard error.
QString LinhaDeErroInesperado(const QString &detalhe);

// The warning when the terminals' statement found no terminal: most likely the settings name another
// database.
QString TextoSemCaixas(const QString &ini, const QString &servidor, const QString &caminho);
// An activation on a PADRAO without rows: the end moment has nowhere to be stored.
QString TextoPadraoVazia();
// Its advice: repeating the activation cannot store the end moment there.
extern const QString kOrientacaoPadraoVazia;
// The end moment's column keeps the day alone, and that day's start is not in the future.
QString TextoFimGuardadoJaPassou(const QDateTime &guardado, const Separadores &separadores);
// The end moment, kept whole by its column, passed while the statement waited for the server.
QString TextoFimPassouNaEspera(const QDateTime &fim, const Separadores &separadores);
// The read back found the rows held: most likely by this operation's own transaction whose commit went
// unanswered, until the server sees its connection gone.
QString TextoLinhasPresasPelaPropriaOperacao();
// "Não foi possível conferir o banco de dados: " and why.
QString TextoConferenciaFalhou(const QString &motivo);
// "Conferido no banco de dados agora: ..." with the state read back, as of `agora`.
QString TextoConferido(const SituacaoDosCaixas &situacao, const QDateTime &agora, const Separadores &separadores);
// Another activation or deactivation of the same shop changed the terminals while this one ran: this one
// left the end moment as it was.
QString TextoOutraOperacao(bool desativar);
extern const QString kOrientacaoOutraOperacao;
// The database kept terminals off the value written, or did not keep the end moment as written (stored
// NULL or another value in some row, or kept one a deactivation cleared): a trigger or rule of the shop's.
QString TextoCaixasMantidos(bool desativar, const SituacaoDosCaixas &lido);
// The end moment's own statement changed terminals off the value written: a trigger on PADRAO.
QString TextoCaixasMudadosPeloFim(bool desativar, const SituacaoDosCaixas &lido);
QString TextoFimNaoMantido(bool desativar);
extern const QString kOrientacaoRegraDaLoja;
