#pragma once

#include "Desfecho.h"
#include "DesfechoDaLoja.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// The other connections an outcome tells (Desfecho::conexoes), as the command line shows them.

// The text's lines; none when the outcome tells no connection.
QStringList LinhasDasConexoesDoDesfecho(const Desfecho &desfecho);
// Into a single target's JSON object: the connections' array ("conexoes_anteriores" after a switch,
// "conexoes" for a state query), "conexoes_total", "conexoes_vistas" and, when not every one could be
// seen, "conexoes_nao_vistas" with the sentence that says so.
void AnotarConexoes(QJsonObject &objeto, const Desfecho &desfecho);
// A shop's line of a many-shop run: the count, or empty.
QString ContagemDasConexoesDaLoja(const Desfecho &desfecho);
// The summary of a many-shop run: how many connections in how many shops, and in how many they could not
// all be seen; empty when there is none to tell.
QString ResumoDasConexoes(const QList<DesfechoDaLoja> &lojas);
// The same for the run's JSON object: "conexoes" (how many), "lojas" (how many shops have any) and
// "lojas_sem_ver_todas"; beside "resumo", whose counts add up to the shops.
QJsonObject ResumoDasConexoesEmJson(const QList<DesfechoDaLoja> &lojas);
