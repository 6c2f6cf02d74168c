/*
 * Lays out an input descriptor in one aligned block, with a value slot and a NULL indicator per
 * parameter, and binds timestamps into them.
 */
#include "DescritorDeEntrada.h"

#include "DatasDoFirebird.h"
#include "ErroFirebird.h"
#include "TextosDoBanco.h"

#include <QDateTime>

DescritorDeEntrada::DescritorDeEntrada(int parametros)
    : m_memoria(sizeof(fb::XSqlDa) + sizeof(fb::XSqlVar) * std::size_t(parametros > 1 ? parametros - 1 : 0))
    , m_valores(std::size_t(parametros))
    , m_indicadores(std::size_t(parametros))
{
    Da()->version = fb::kSqlDaVersion1;
    Da()->sqln = std::int16_t(parametros > 0 ? parametros : 1);
    Da()->sqld = std::int16_t(parametros);
}

void DescritorDeEntrada::VincularTimestamp(int i, const QVariant &valor)
{
    fb::XSqlVar &var = Da()->sqlvar[i];
    var.sqltype = fb::kSqlTimestamp + 1; // nullable
    var.sqlscale = 0;
    var.sqlsubtype = 0;
    var.sqllen = sizeof(fb::Timestamp);
    // The variable points into m_valores and m_indicadores, so the client reads the value from
    // this object; indicator -1 means NULL, 0 a value.
    var.sqldata = reinterpret_cast<char *>(&m_valores[std::size_t(i)]);
    var.sqlind = &m_indicadores[std::size_t(i)];
    if (!valor.isValid()) {
        m_indicadores[std::size_t(i)] = -1;
        return;
    }
    const QDateTime momento = valor.toDateTime();
    if (!momento.isValid())
        throw EFirebird(TextoMomentoInvalido(i + 1));
    m_valores[std::size_t(i)] = TimestampDoFirebird(momento);
    m_indicadores[std::size_t(i)] = 0;
}
