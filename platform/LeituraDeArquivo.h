#pragma once

#include <QByteArray>
#include <QString>

namespace plataforma {

// What reading a whole file gave: its bytes, or why it could not be read.
struct ConteudoDeArquivo
{
    bool lido = false;
    QByteArray bytes;
    QString motivo; // in Portuguese, for the operator; empty when read
};

// Reads the whole of `caminho` when it is a regular file of at most `limite` bytes. It is opened without
// blocking (a FIFO put in its place cannot hold the program) and what was opened is checked before it is
// read, so a file swapped between a test and the read is never taken for another kind.
ConteudoDeArquivo LerArquivoInteiro(const QString &caminho, qint64 limite);

} // namespace plataforma
