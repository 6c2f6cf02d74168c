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

QString ComParametrosPosicionais(const QString &sql)
{
    QString resultado;
    resultado.reserve(sql.size());
    int i = 0;
    while (i < sql.size()) {
        const int fimLiteral = FimDoTrechoLiteral(sql, i);
        if (fimLiteral > i) {
            resultado += QStringView(sql).mid(i, fimLiteral - i);
            i = fimLiteral;
            continue;
        }
        const bool inicioDeNome = sql[i] == u':' && i + 1 < sql.size() && ParteDeNome(sql[i + 1])
                                  && (i == 0 || !ParteDeNome(sql[i - 1]));
        if (!inicioDeNome) {
            resultado += sql[i++];
            continue;
        }
        resultado += u'?';
        for (++i; i < sql.size() && ParteDeNome(sql[i]);)
            ++i;
    }
    return resultado;
}
