#pragma once

#include "Desfecho.h"
#include "TipoDaLoja.h"

#include <QString>

// The names a script reads: the command line's options and the JSON's values.

// The operation's name, as the command line's option and the JSON's "operacao" give it: "ativar",
// "desativar" or "situacao".
QString NomeDaOperacao(Desfecho::Operacao operacao);
// The outcome kind's name, as the JSON's "desfecho" gives it: "sucesso", "parcial", "incerto",
// "aviso_de_configuracao", "fim_nao_futuro" or "erro".
QString NomeDoDesfecho(Desfecho::Tipo tipo);
// A shop's kind in a run, as its JSON element's "desfecho" gives it: an outcome kind's name, "repeticao" or
// "nao_iniciada".
QString NomeDoDesfecho(TipoDaLoja tipo);
