#pragma once

#include "SituacaoDosCaixas.h"

#include <QDateTime>
#include <QString>

// How the client library stood when an operation failed; it picks the hint shown with the error.
enum class EstadoDoCliente {
    Carregado,    // a client library is loaded: the failure came from the server or the network
    NaoEncontrado, // no candidate was found and the system's search found none either
    NaoCarregou,  // a fbclient.dll was found but could not be loaded (broken, or of the wrong bitness)
};

// What one operation ended in, as a value: the core says what happened; the window and the command line
// only show it. It never carries the password.
struct Desfecho
{
    enum class Tipo {
        Sucesso,
        AvisoDeConfiguracao, // no settings file, or it could not be read: nothing was written
        FimNaoFuturo,        // an activation's end moment is not after now: nothing was read or written
        Erro,                // the database or the client library failed
    };

    Tipo tipo = Tipo::Erro;
    bool desativar = false;
    int linhasMsaut = 0;
    int linhasPadrao = 0;
    QDateTime fim;    // an activation's end moment
    QString mensagem; // a warning's or an error's
    EstadoDoCliente cliente = EstadoDoCliente::Carregado;
    // The settings file, server and database used, once the settings were read.
    QString iniUsado;
    QString servidor;
    QString caminho;
    // The state read by a state query.
    SituacaoDosCaixas situacao;

    bool Aviso() const { return tipo == Tipo::AvisoDeConfiguracao || tipo == Tipo::FimNaoFuturo; }
};
