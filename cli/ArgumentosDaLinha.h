#pragma once

#include "Desfecho.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// What the command line asks for.
struct ArgumentosDaLinha
{
    enum class Modo { Nenhum, Ajuda, Versao, Ativar, Desativar, Situacao };

    Modo modo = Modo::Nenhum;
    QDateTime fim;           // activation: --ate, or the default end moment
    bool confirmado = false; // deactivation: --sim
    bool json = false;       // --json: the outcome as one JSON object on standard output
    QString alvo;            // the folder or settings file (the first, when several were given)
    bool temAlvo = false;    // one was given, even an empty one ("")
    QStringList alvos;       // every folder or settings file given on the line, in order
    QStringList listas;      // --lista: files of targets, one a line, in order ("-": standard input)
    int paralelo = kParaleloPadrao; // --paralelo: at most this many shops at a time
    QString erro;            // a usage error, in one line; empty when the line is good

    // A technician's link carries this many shops at once well; past the most, a chain's server room
    // would see a burst of logins for little gain.
    static constexpr int kParaleloPadrao = 8;
    static constexpr int kParaleloMaximo = 32;

    // Several shops in one command: more than one target, or a list (whatever it holds, a script reading
    // the JSON gets the same form).
    bool VariasLojas() const { return alvos.size() > 1 || !listas.isEmpty(); }
};

// Whether the arguments (without the program's name) ask for the command line rather than the window:
// any that begins with "--", and the help spellings "-h", "-?" and "/?". A folder never does.
bool PedeLinhaDeComando(const QStringList &argumentos);

// The operation a mode asks for; none for a mode that does not reach the database.
std::optional<Desfecho::Operacao> OperacaoDoModo(ArgumentosDaLinha::Modo modo);

// Reads the arguments after the program's name. `hoje` gives the default end moment. "--" ends the
// options: what follows is the folder or file, whatever it begins with.
ArgumentosDaLinha InterpretarArgumentos(const QStringList &argumentos, const QDate &hoje);

// The usage, in Portuguese, one line per entry: TextoDeUso.txt, the one copy. The console twin's
// (`doConsole`) says that without an option it shows this text; the windowed program's, that it opens the
// window.
QString TextoDeUso(bool doConsole);
