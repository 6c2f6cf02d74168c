#pragma once

#include <QByteArray>
#include <QString>

namespace plataforma {

// Longest value the Windows INI service hands back (its buffer holds 2,048 characters with the terminator).
constexpr int kMaxValorIni = 2047;

// Reads one value the way GetPrivateProfileStringW does: on Windows it is that call, elsewhere our own
// reader with the same rules. Never fails: a missing file, section or key yields `padrao`.
QString LerValorIni(const QString &arquivo, const QString &secao, const QString &chave,
                    const QString &padrao);

// The portable reader, available on every platform so that its rules can be tested anywhere.
QString LerValorIniPortavel(const QByteArray &conteudo, const QString &secao, const QString &chave,
                            const QString &padrao);

// Text of an INI file: UTF-16 with a byte-order mark, UTF-8 with or without one, otherwise Windows-1252.
QString DecodificarTextoIni(const QByteArray &bytes);

} // namespace plataforma
