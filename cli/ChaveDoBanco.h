#pragma once

#include <QString>

// One text for a server and database as two shops' settings may spell it: the blanks around each part
// trimmed, the host's case, "localhost" as 127.0.0.1 and no port as Firebird's 3050. Two targets with the
// same key name the same database: switching them at once would only contend with itself.
QString ChaveDoBanco(const QString &servidor, const QString &caminho);
