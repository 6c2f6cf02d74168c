#pragma once

#include "ConexoesDaLoja.h"
#include "SituacaoDosCaixas.h"

#include <QDateTime>
#include <QString>
#include <optional>

// How the client library stood when an operation failed, and whether the server answered; it picks the
// hint shown with the error.
enum class EstadoDoCliente {
    Carregado,    // a client library is loaded and the server did not answer (or the client itself failed)
    Ocupado,      // the server answered that another transaction held the rows: later the same may go through
    ConexaoRecusada, // the server answered and refused the connection (a wrong database path or login)
    Recusado,     // the server answered and refused the work for the reason the message names
    NaoEncontrado, // no candidate was found and the system's search found none either
    NaoCarregou,  // a fbclient.dll was found but could not be loaded (broken, or of the wrong bitness)
    // The system refused the program what it needed (the operation's thread, memory): neither the client
    // library nor the server is to blame.
    SemRecursoDoSistema,
};

// What one operation ended in, as a value: the core says what happened; the window and the command line
// only show it. It never carries the password.
struct Desfecho
{
    enum class Tipo {
        Sucesso,
        Parcial,             // the database holds part of the switch, not the whole of it
        Incerto,             // an answer to a commit was lost and the database could not be read back
        AvisoDeConfiguracao, // no settings file, it could not be read, or no terminal: nothing was written
        FimNaoFuturo,        // an activation's end moment is not after now: nothing was read or written
        Erro,                // the database or the client library failed: nothing of the switch is in the database
    };
    // Whether one half of a switch (the terminals, or the end moment) is in the database.
    enum class Gravado { Nao, Sim, Incerto };

    // Which operation this is the outcome of.
    enum class Operacao { Ativacao, Desativacao, Situacao };

    Tipo tipo = Tipo::Erro;
    Operacao operacao = Operacao::Ativacao;
    // Rows changed by each statement whose commit was answered; 0 for one known not written; unknown for
    // one whose answer was lost, even when the read back found it in the database.
    std::optional<int> linhasMsaut;
    std::optional<int> linhasPadrao;
    // Each half written by this operation and committed (Incerto: its commit's answer was lost and it could
    // not be read back).
    Gravado caixasGravados = Gravado::Nao;
    Gravado fimGravado = Gravado::Nao;
    // Each half as the database holds it now, whoever wrote it: Sim whole, Nao not whole, Incerto unread.
    Gravado caixasNoBanco = Gravado::Nao;
    Gravado fimNoBanco = Gravado::Nao;
    QDateTime fim;    // an activation's end moment, as its column keeps it once the statement was prepared
    QString mensagem; // a warning's or an error's (an error read back ends with `conferencia`)
    EstadoDoCliente cliente = EstadoDoCliente::Carregado;
    // The settings file, server and database used, once the settings were read.
    QString iniUsado;
    QString servidor;
    QString caminho;
    // The moment the outcome is told as of: what was read is described as of then (an end moment passed).
    QDateTime agora;
    // The state read by a state query, or read back after a commit's answer was lost (`conferido`).
    SituacaoDosCaixas situacao;
    bool conferido = false;
    // One line on what the database was found to hold when the outcome is not a success (read back after a
    // lost answer, or read by the operation's own statements), or why it could not be read.
    QString conferencia;
    // A partial or unconfirmed outcome's advice, when repeating the operation is not it.
    QString orientacao;
    // The other connections to the database: a state query's, all there are; a switch whose terminals
    // are switched, those begun before its first commit, whose programs keep the old mode until restarted.
    // None when not read, or not to be told.
    std::optional<ConexoesDaLoja> conexoes;

    bool Desativacao() const { return operacao == Operacao::Desativacao; }
    // Whether both statements' row counts are known (a success read back has none).
    bool ContagensConhecidas() const { return linhasMsaut.has_value() && linhasPadrao.has_value(); }
};
