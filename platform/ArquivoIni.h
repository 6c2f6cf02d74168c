#pragma once

#include <QByteArray>
#include <QString>

namespace plataforma {

// Longest value the Windows INI service hands back (its buffer holds 2,048 characters with the terminator).
constexpr int kMaxValorIni = 2047;
// Largest INI file read. Settings files are a few kilobytes; a larger one is not a settings file.
constexpr qint64 kMaxBytesIni = 8 * 1024 * 1024;

// One INI file, read from disk once and decoded once. Its values are read the way GetPrivateProfileStringW
// reads them: on Windows with that call, elsewhere with our own reader and the same rules.
class ArquivoIni
{
public:
    explicit ArquivoIni(QString caminho);

    // Whether the file could be read whole; when not, why (in Portuguese).
    bool Legivel() const { return m_motivo.isEmpty(); }
    const QString &Motivo() const { return m_motivo; }

    // A missing section or key yields `padrao`; so does every key of a file that could not be read.
    QString Valor(const QString &secao, const QString &chave, const QString &padrao) const;

private:
    QString m_caminho;
    QString m_texto;
    QString m_motivo;
};

// The portable reader, available on every platform so that its rules can be tested anywhere.
QString LerValorIniDoTexto(const QString &texto, const QString &secao, const QString &chave, const QString &padrao);
QString LerValorIniPortavel(const QByteArray &conteudo, const QString &secao, const QString &chave,
                            const QString &padrao);

// Text of an INI file: UTF-16 or UTF-8 with a byte-order mark, otherwise Windows-1252 (the ANSI code page
// the service reads a file without one in, on the shops' Windows).
QString DecodificarTextoIni(const QByteArray &bytes);

} // namespace plataforma
