#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// What the command line asks for.
struct ArgumentosDaLinha
{
    enum class Modo { Nenhum, Ajuda, Ativar, Desativar, Situacao };

    Modo modo = Modo::Nenhum;
    QDateTime fim;      // activation: --ate, or the default end moment
    bool confirmado = false; // deactivation: --sim
    QString alvo;       // the folder or settings file; empty when none
    QString erro;       // a usage error, in one line; empty when the line is good
};

// The mode options; any of them among the arguments asks for the command line instead of the window.
bool EhOpcaoDeModo(const QString &argumento);

// Reads the arguments after the program's name. `hoje` gives the default end moment.
ArgumentosDaLinha InterpretarArgumentos(const QStringList &argumentos, const QDate &hoje);

// The usage, in Portuguese, one line per entry.
QString TextoDeUso();
