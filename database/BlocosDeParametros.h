#pragma once

#include "ModoDaTransacao.h"

#include <QByteArray>
#include <QString>

// The parameter blocks the client takes as bytes: the attach's (DPB) and a transaction's (TPB).

// The login, how long the client waits for the server's answer when attaching, and the database path sent
// as UTF-8. Throws EFirebird when the login or the password takes more than the 255 bytes an entry holds.
QByteArray BlocoDeConexao(const QString &usuario, const QString &senha, int segundosParaConectar);

// Read committed in every mode; a writing transaction and one that reads only what is settled wait
// `segundosDeEspera` for a row another transaction holds, a plain read waits for nothing.
QByteArray BlocoDeTransacao(ModoDaTransacao modo, int segundosDeEspera);
