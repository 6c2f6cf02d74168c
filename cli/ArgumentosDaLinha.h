#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// What the command line asks for.
struct ArgumentosDaLinha
{
    enum class Modo { Nenhum, Ajuda, Versao, Ativar, Desativar, Situacao };

    Modo modo = Modo::Nenhum;
    QDateTime fim;           // activation: --ate, or the default end moment
    bool confirmado = false; // deactivation: --sim
    bool json = false;       // --json: the outcome as one JSON object on standard output
    QString alvo;            // the folder or settings file
    bool temAlvo = false;    // one was given, even an empty one ("")
    QString erro;            // a usage error, in one line; empty when the line is good
};

// Whether the arguments (without the program's name) ask for the command line rather than the window:
// any that begins with "--", and the help spellings "-h", "-?" and "/?". A folder never does.
bool PedeALinhaDeComando(const QStringList &argumentos);

// Reads the arguments after the program's name. `hoje` gives the default end moment. "--" ends the
// options: what follows is the folder or file, whatever it begins with.
ArgumentosDaLinha InterpretarArgumentos(const QStringList &argumentos, const QDate &hoje);

// The usage, in Portuguese, one line per entry: TextoDeUso.txt, the one copy. The console twin's
// (`doConsole`) says that without an option it shows this text; the windowed program's, that it opens the
// window.
QString TextoDeUso(bool doConsole);
