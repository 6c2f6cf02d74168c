#pragma once

#include "ApiFirebird.h"

#include <QVariant>
#include <cstddef>
#include <vector>

// An input descriptor for a statement's parameters, with room for their values: what the client reads
// the bound values from.
class DescritorDeEntrada
{
public:
    explicit DescritorDeEntrada(int parametros);
    DescritorDeEntrada(const DescritorDeEntrada &) = delete;
    DescritorDeEntrada &operator=(const DescritorDeEntrada &) = delete;

    fb::XSqlDa *Da() { return reinterpret_cast<fb::XSqlDa *>(m_memoria.data()); }

    // Binds parameter `i` (from 0) as a timestamp that may be NULL: an invalid QVariant binds NULL, a
    // value that is no valid moment throws EFirebird.
    void VincularTimestamp(int i, const QVariant &valor);

private:
    std::vector<std::max_align_t> m_memoria;
    std::vector<fb::Timestamp> m_valores;
    std::vector<std::int16_t> m_indicadores;
};
