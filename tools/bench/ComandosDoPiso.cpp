// Writes the header the floor's tools include (ComandosDoPiso.h): the texts the program sends for an
// activation and for the state, as it sends them, and the columns each reads back. Run at build time, so
// the floor always sends what the program sends, and does the reads the program does.
//   zozuro_comandos_do_piso <ComandosDoPiso.h>
#include "BlocoDoComando.h"
#include "ComandosSql.h"

#include <QFile>
#include <QTextStream>

namespace {

// One letter a column: I an integer read as 64-bit, M a moment.
QString Colunas(const QList<TipoDaColuna> &tipos)
{
    QString letras;
    for (const TipoDaColuna tipo : tipos)
        letras += tipo == TipoDaColuna::Inteiro ? u'I' : u'M';
    return letras;
}

QString Colunas(const LeituraNoComando &leitura)
{
    QList<TipoDaColuna> tipos {TipoDaColuna::Inteiro}; // the statement's row count first
    for (const auto &coluna : leitura.colunas + leitura.antes.colunas) // in the block's order
        tipos << coluna.second;
    return Colunas(tipos);
}

void Escrever(QTextStream &saida, const char *nome, const QString &texto, const QString &colunas)
{
    // A raw literal: the texts hold quotes and line breaks.
    saida << "inline constexpr Comando " << nome << " {R\"piso(" << texto << ")piso\", \"" << colunas << "\"};\n";
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        QTextStream(stderr) << "uso: zozuro_comandos_do_piso <ComandosDoPiso.h>" << Qt::endl;
        return 2;
    }
    QFile arquivo(QString::fromLocal8Bit(argv[1]));
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return 1;
    QTextStream saida(&arquivo);
    saida << "#pragma once\n// Made at build time by zozuro_comandos_do_piso from the program's statements.\n\n"
             "namespace piso {\n\nstruct Comando\n{\n    const char *texto;\n    const char *colunas; // I: integer, M: moment\n};\n\n";
    Escrever(saida, "kAtivarCaixas", ComandoNoBloco(kSqlAtivarCaixas, kLeituraDosCaixas), Colunas(kLeituraDosCaixas));
    Escrever(saida, "kGravarFim", ComandoNoBloco(kSqlGravarFim, kLeituraDoFimEDosCaixas), Colunas(kLeituraDoFimEDosCaixas));
    Escrever(saida, "kSituacao", kSqlSituacao,
             Colunas({TipoDaColuna::Inteiro, TipoDaColuna::Inteiro, TipoDaColuna::Inteiro, TipoDaColuna::Inteiro,
                      TipoDaColuna::Inteiro, TipoDaColuna::Inteiro, TipoDaColuna::Momento, TipoDaColuna::Momento}));
    saida << "\n} // namespace piso\n";
    saida.flush();
    return saida.status() == QTextStream::Ok && arquivo.error() == QFile::NoError ? 0 : 1;
}
