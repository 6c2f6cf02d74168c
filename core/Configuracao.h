#pragma once

#include <QString>

// Where the settings search looks besides the command line. The program uses DoPrograma(); tests point
// the executable's folder and the fixed folder somewhere else.
struct LocaisDeBusca
{
    QString primeiroArgumento; // the program's first argument, empty when there is none
    QString pastaDoExecutavel; // ends with a separator
    QString pastaPadrao;       // the management system's default folder, ends with a separator
    // A folder or file given explicitly (the command line's) must hold the settings: if it does not, the
    // search stops with a warning instead of going on to the other places, which may be another shop's.
    // An empty one given ("") is such a place too: it names nothing, so nothing is found.
    bool soOArgumento = false;

    // The program's own: its first argument (argv as the program got it), its folder, the fixed folder.
    static LocaisDeBusca DoPrograma(int argc, char **argv);
};

// The four connection values of loxenda.ini and the file they came from.
struct Configuracao
{
    QString servidor;
    QString caminho;
    QString usuario;
    QString senha;
    QString iniUsado;
};

extern const QString kNomeIni;          // "loxenda.ini"
extern const QString kPastaPadrao;      // "C:\CRAVIX SYSTEM\DROGAVIX\"
extern const QString kCaminhoPadrao;    // the default database path
extern const QString kServidorPadrao;   // loopback host name
extern const QString kUsuarioPadrao;    // "SYSDBA"

// The password used when loxenda.ini has no Senha key; a build setting, never shown or logged.
QString SenhaPadrao();

// Finds loxenda.ini (first argument, executable's folder, and on Windows the fixed folder) and reads its four values with their
// defaults into `config`. Throws EAvisoConfiguracao when no file is found; `config` then holds the defaults.
void LerConfiguracao(const LocaisDeBusca &locais, const QString &senhaPadrao, Configuracao &config);
