#pragma once

#include "ApiFirebird.h"
#include "TiposDoComando.h"

#include <QList>
#include <QVariantList>
#include <cstddef>
#include <memory>
#include <vector>

// An output descriptor with room for a row's columns: what the client writes a fetched row into, read
// back as values.
class DescritorDeSaida
{
public:
    static constexpr int kMaxColunas = 16;

    DescritorDeSaida();
    DescritorDeSaida(const DescritorDeSaida &) = delete;
    DescritorDeSaida &operator=(const DescritorDeSaida &) = delete;

    fb::XSqlDa *Da() { return reinterpret_cast<fb::XSqlDa *>(m_memoria.data()); }

    // Columns of the given types, as the client asks the server to send them; more than kMaxColunas throw
    // EFirebird.
    void Declarar(const QList<TipoDaColuna> &tipos);
    // Points every column (as a prepare described them) at a buffer of its own size, every one NULL until a
    // row comes; more than kMaxColunas throw EFirebird.
    void Preparar();

    // The row as values: integers as qlonglong, texts as their bytes, dates as their midnight, timestamps
    // as QDateTime, NULL as an invalid QVariant. A column of another type throws EFirebird.
    QVariantList Linha() const;

private:
    std::vector<std::max_align_t> m_memoria;
    std::vector<std::unique_ptr<std::max_align_t[]>> m_dados;
    std::vector<std::int16_t> m_indicadores;
};
