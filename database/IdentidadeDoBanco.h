#pragma once

#include <QByteArray>

// Which database an attachment reached, as its server names it: the file the server opened (aliases,
// "..", doubled separators and symbolic links resolved by the server), the server machine's own name
// and the database's creation moment. Two attachments with the same key reached one database, however
// their settings spelled server, port and path.
struct IdentidadeDoBanco
{
    QByteArray arquivo;
    QByteArray servidor;
    QByteArray criacao; // as the server encodes it: compared, never read

    // Empty when the server named no file.
    QByteArray Chave() const;
};

// The identity in an answer of isc_database_info to the items database id and creation date; the parts
// missing from it stay empty.
IdentidadeDoBanco IdentidadeDaResposta(const QByteArray &resposta);
