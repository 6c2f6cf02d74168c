#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

// The rows a statement changed (inserted, updated and deleted), from the client's reply to an
// isc_info_sql_records request; nothing when the reply is cut, malformed or holds no count.
std::optional<std::int32_t> ContagemDeLinhas(const QByteArray &resposta);
