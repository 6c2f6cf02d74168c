#pragma once

#include "Desfecho.h"

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

// The texts the operator reads, in the window and on the command line, and the end moment's rules.

extern const QString kTituloAplicacao; // caption of the window and of the error box
extern const QString kCrLf;

// Progress of an operation, one before each step.
extern const QString kStatusLendoConfiguracao;
extern const QString kStatusConectando;
extern const QString kStatusAtivando;
extern const QString kStatusDesativando;
extern const QString kStatusLimpandoFim;
extern const QString kStatusDesconectando;

// The status line and the header's title outside the progress.
extern const QString kStatusInicial;
extern const QString kStatusDesativado;
extern const QString kStatusFalha;
extern const QString kStatusAtencao;
extern const QString kStatusCancelado;
extern const QString kNadaAlterado; // the detail lines after a warning
extern const QString kTituloNeutro;
extern const QString kTituloAtivado;
extern const QString kTituloDesativado;
extern const QString kSubtitulo;
extern const QString kTituloFim;

// The deactivation's confirmation.
extern const QString kPerguntaDesativar;
extern const QString kExplicacaoDesativar;

constexpr int kDiasFimPadrao = 4;
constexpr int kHoraFimPadrao = 10;

// The user's date and time separators ("/" and ":" where the locale has none).
struct Separadores
{
    QChar data = u'/';
    QChar hora = u':';
    static Separadores DoLocal(const QLocale &local);
};

// The default end moment's date: today plus four days.
QDate DataFimPadrao(const QDate &hoje);
QTime HoraFimPadrao();
// The hint under the end pickers, naming the same defaults.
QString TextoDicaFim();

// The end moment from the two pickers: the first's date, the second's hour and minute, zero seconds.
QDateTime ComporFim(const QDate &data, const QTime &hora);

// "dd/MM/yyyy às HH:mm" (comAs) or "dd/MM/yyyy HH:mm", with the given separators.
QString FormatarMomento(const QDateTime &momento, const Separadores &separadores, bool comAs);

// Throws EAvisoConfiguracao unless `fim` lies strictly after `agora`.
void ValidarFim(const QDateTime &fim, const QDateTime &agora, const Separadores &separadores);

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
