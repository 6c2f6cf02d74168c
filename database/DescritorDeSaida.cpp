/*
 * Turns a query's columns into a fixed descriptor of up to kMaxColunas variables, gives each a
 * buffer of its own, and reads a fetched row back as values. Declarar sets the types and sizes the
 * caller asks for and then calls Preparar; after a prepare that filled in sqld and the columns
 * itself, Preparar alone allocates. Linha reads what the client wrote into those buffers.
 */
#include "DescritorDeSaida.h"

#include "DatasDoFirebird.h"
#include "ErroFirebird.h"
#include "TextosDoBanco.h"

#include <QByteArray>
#include <QDateTime>
#include <algorithm>

namespace {

std::int16_t TipoNaSaida(TipoDaColuna tipo)
{
    switch (tipo) {
    case TipoDaColuna::Inteiro:
        return fb::kSqlInt64;
    case TipoDaColuna::Momento:
        break;
    case TipoDaColuna::Texto:
        return fb::kSqlVarying;
    }
    // Momento falls through to a timestamp.
    return fb::kSqlTimestamp;
}

QVariant Valor(const fb::XSqlVar &var)
{
    if (var.sqlind && *var.sqlind < 0)
        return QVariant();
    const char *p = var.sqldata;
    // The low bit of sqltype only marks a nullable column, so it is masked off before the type is
    // matched.
    switch (var.sqltype & ~1) {
    case fb::kSqlInt64:
        return qlonglong(*reinterpret_cast<const std::int64_t *>(p));
    case fb::kSqlVarying: {
        // A varying text starts with its 2-byte length; the bytes read are capped at sqllen, so a
        // length of 20 in a 10-byte column gives 10.
        const auto tamanho = *reinterpret_cast<const std::uint16_t *>(p);
        return QByteArray(p + 2, std::min<int>(tamanho, var.sqllen));
    }
    case fb::kSqlTypeDate: // dialect 3's DATE: a day, read as that day's midnight
        return QDateTime(DataDoFirebird(*reinterpret_cast<const std::int32_t *>(p)), QTime(0, 0));
    case fb::kSqlTimestamp:
        return MomentoDoFirebird(*reinterpret_cast<const fb::Timestamp *>(p));
    default:
        throw EFirebird(TextoTipoDeColunaNaoSuportado(var.sqltype & ~1));
    }
}

} // namespace

DescritorDeSaida::DescritorDeSaida()
    : m_memoria(sizeof(fb::XSqlDa) + sizeof(fb::XSqlVar) * (kMaxColunas - 1)), m_indicadores(kMaxColunas)
{
    Da()->version = fb::kSqlDaVersion1;
    Da()->sqln = kMaxColunas;
}

void DescritorDeSaida::Declarar(const QList<TipoDaColuna> &tipos)
{
    if (tipos.size() > kMaxColunas)
        throw EFirebird(TextoColunasDemais(int(tipos.size())));
    Da()->sqld = std::int16_t(tipos.size());
    for (int i = 0; i < int(tipos.size()); ++i) {
        fb::XSqlVar &var = Da()->sqlvar[i];
        var.sqltype = TipoNaSaida(tipos[i]);
        var.sqllen = tipos[i] == TipoDaColuna::Texto ? kBytesDeTexto : 8;
        var.sqlscale = 0;
        var.sqlsubtype = 0;
    }
    Preparar();
}

void DescritorDeSaida::Preparar()
{
    const int n = Da()->sqld;
    if (n > kMaxColunas)
        throw EFirebird(TextoColunasDemais(n));
    m_dados.clear();
    m_dados.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        fb::XSqlVar &var = Da()->sqlvar[i];
        // Left unset: a column is read only once a row came into it, and a text's 16000 bytes cleared at
        // every statement cost more than the rest of its descriptor.
        const std::size_t bytes = std::size_t(var.sqllen) + 2 + sizeof(std::max_align_t);
        const std::size_t elementos = (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
        m_dados.emplace_back(new std::max_align_t[elementos]);
        var.sqldata = reinterpret_cast<char *>(m_dados.back().get());
        var.sqlind = &m_indicadores[std::size_t(i)];
        m_indicadores[std::size_t(i)] = -1; // NULL until a row comes
        var.sqltype |= 1; // every column may be NULL
    }
}

QVariantList DescritorDeSaida::Linha() const
{
    QVariantList linha;
    const auto *da = reinterpret_cast<const fb::XSqlDa *>(m_memoria.data());
    for (int i = 0; i < da->sqld; ++i)
        linha << Valor(da->sqlvar[i]);
    return linha;
}
