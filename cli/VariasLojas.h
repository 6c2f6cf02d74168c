#pragma once

#include <QString>
#include <memory>

struct ArgumentosDaLinha;
class Apresentacao;
class ClienteMantido;
class SaidasDaLinha;

// A command of several shops (ArgumentosDaLinha::VariasLojas), confirmation already given, run to its end:
// the targets read (the list files too), the activation's end moment checked once, repetitions of a
// database set aside, every other shop run side by side, one line each as it ends, and the summary. A
// usage error before anything starts goes to `apresentacao`. The client library is loaded once, into
// `cliente`, and stays loaded while it lives: each shop's connection then takes the same one. Returns the
// exit status.
int RodarVariasLojas(const ArgumentosDaLinha &pedido, const QString &pastaDoExecutavel, const QString &pastaPadrao,
                     SaidasDaLinha &saidas, Apresentacao &apresentacao, std::unique_ptr<ClienteMantido> &cliente);
