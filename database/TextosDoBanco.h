#pragma once

#include "ApiFirebird.h"

#include <QString>
#include <QStringList>

// What the connection layer tells the operator before the client's own text, when the client's text
// alone does not say what happened or what to do.

// The server stopped answering, or never answered, within `segundos`.
QString TextoServidorSemResposta(int segundos);
// The server answered a request to stop a call that had not ended within `segundos`: it is there, but busy
// (waiting for a row another transaction holds, a slow trigger).
QString TextoServidorOcupado(int segundos);
// Another transaction holds the rows the statement wants to change.
QString TextoLinhasOcupadas();
// What a refusal by the server means and what would lift it, when the client's text alone does not say
// (a missing permission, a trigger's exception, a read-only or shut-down database); empty for any other
// status. `usuario`: the login the connection used. Read while the status vector's strings live.
QString ExplicacaoDaRecusa(const fb::Status *status, const QString &usuario);
// The line, a CR LF and the client's text.
QString ComExplicacao(const QString &explicacao, const QString &textoDoCliente);

// The layer's own failures, before or after the server's part: wrong use, values the client cannot carry,
// a client library that cannot be loaded.

// The login or the password takes more than the 255 bytes an entry of the attach's block holds.
QString TextoUsuarioLongoDemais();
QString TextoSenhaLongaDemais();
// The parameter at `posicao` (from 1) holds no valid moment.
QString TextoMomentoInvalido(int posicao);
// A query's `colunas` are more than its descriptor holds.
QString TextoColunasDemais(int colunas);
// A column of a type the layer does not read (the client's SQL type code).
QString TextoTipoDeColunaNaoSuportado(int tipo);
// The attach did not end within its deadline (after TextoServidorSemResposta).
QString TextoConexaoNaoConcluida();
QString TextoConexaoFechada();
QString TextoSemTransacao();
QString TextoTransacaoJaAtiva();
QString TextoValorSemTipo();
QString TextoParametrosDiferentes(int doComando, int recebidos);
// The statement ran, but its reply did not say how many rows it changed.
QString TextoSemContagemDeLinhas();
// The client library at `caminho`, or none of the platform's default ones (`padroes`), could not be
// loaded, for the loader's reasons `erros`.
QString TextoBibliotecaNaoCarregada(const QString &caminho, const QString &erro);
QString TextoNenhumaBibliotecaCarregada(const QStringList &padroes, const QStringList &erros);
// The library at `caminho` lacks the client's entry point `funcao`.
QString TextoNaoEhCliente(const QString &caminho, const QString &funcao);
