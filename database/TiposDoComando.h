#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

// Declared type of a statement parameter.
enum class TFieldType { ftTimeStamp };

// Type a column of a one-row query is read as. A text comes as its bytes (a QByteArray), whatever its
// character set, at most kBytesDeTexto of them.
enum class TipoDaColuna { Inteiro, Momento, Texto };
constexpr int kBytesDeTexto = 16000;

// What a writing statement reads right after it, in the same block, transaction and round trip: PSQL
// that sets the named output columns (each read as the type beside it), with its local variables; and
// what it reads right before it, the same way.
struct LeituraNoComando
{
    struct Antes
    {
        QString psql; // on the block's first line, so that the statement's own lines keep their numbers
        QList<QPair<QString, TipoDaColuna>> colunas;
    };
    QString declaracoes; // "DECLARE ..." lines, or empty
    QString psql;        // statements that set every column, each ending in ';'
    QList<QPair<QString, TipoDaColuna>> colunas;
    Antes antes;         // its columns come after `colunas`
};

// A statement's rows changed, and the columns its read set (invalid: NULL), in the read's order.
struct ResultadoDoComando
{
    int linhas = 0;
    QVariantList lidos;
};
