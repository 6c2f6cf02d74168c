#pragma once

#include <QString>

namespace plataforma {

// Value of an environment variable; empty when it is not set.
QString VariavelDeAmbiente(const QString &nome);

} // namespace plataforma
