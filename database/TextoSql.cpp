/*
 * Scans the statement once, skipping quoted text and comments whole and collecting each name that
 * follows a colon, kept once whatever its case.
 */
#include "TextoSql.h"

namespace {

bool ParteDeNome(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Index just past the quoted text or comment that starts at `i`, or `i` when none starts there.
int FimDoTrechoLiteral(const QString &sql, int i)
{
    const QChar c = sql[i];
    if (c == u'\'' || c == u'"') {
        // With no closing quote the rest of the text counts as quoted, so nothing after it is
        // taken as a parameter.
        const int fecha = int(sql.indexOf(c, i + 1));
        return fecha < 0 ? sql.size() : fecha + 1; // a doubled quote reads as two quoted runs: same result
    }
    if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
        const int fim = sql.indexOf(u'\n', i);
        return fim < 0 ? sql.size() : fim + 1;
    }
    if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
        const int fim = sql.indexOf(QStringLiteral("*/"), i + 2);
        return fim < 0 ? sql.size() : fim + 2;
    }
    return i;
}

} // namespace

QStringList NomesDosParametros(const QString &sql)
{
    QStringList nomes;
    int i = 0;
    while (i < sql.size()) {
        const int fimLiteral = FimDoTrechoLiteral(sql, i);
        if (fimLiteral > i) {
            i = fimLiteral;
            continue;
        }
        // A colon starts a name only when a name character follows it and none precedes it: "a:b"
        // has no parameter, "= :ID" names ID, and "::" names nothing.
        const bool inicioDeNome = sql[i] == u':' && i + 1 < sql.size() && ParteDeNome(sql[i + 1])
                                  && (i == 0 || !ParteDeNome(sql[i - 1]));
        if (!inicioDeNome) {
            ++i;
            continue;
        }
        const int inicio = ++i;
        while (i < sql.size() && ParteDeNome(sql[i]))
            ++i;
        const QString nome = sql.mid(inicio, i - inicio);
        // The first spelling found is the one kept.
        if (!nomes.contains(nome, Qt::CaseInsensitive))
            nomes << nome;
    }
    return nomes;
}
