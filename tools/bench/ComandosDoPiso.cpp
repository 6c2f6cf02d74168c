// Writes the header the floor's tools include (ComandosDoPiso.h): the texts the program sends for an
// activation and for the state, as it sends them, and the columns each reads back. Run at build time, so
// the floor always sends what the program sends, and does the reads the program does.
//   zozuro_comandos_do_piso <ComandosDoPiso.h>
#include "BlocoDoComando.h"
#include "ComandosSql.h"
#include "LeituraDasConexoes.h"

#include <QFile>
#include <QTextStream>

namespace {

// One letter a column: I an integer read as 64-bit, M a moment, T a text.
QChar Letra(TipoDaColuna tipo)
{
    switch (tipo) {
    case TipoDaColuna::Inteiro:
        return u'I';
    case TipoDaColuna::Momento:
        return u'M';
    case TipoDaColuna::Texto:
        return u'T';
    }
    return u'?';
}

QString Colunas(const QList<TipoDaColuna> &tipos)
{
    QString letras;
    for (const TipoDaColuna tipo : tipos)
        letras += Letra(tipo);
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
             "namespace piso {\n\nstruct Comando\n{\n    const char *texto;\n    const char *colunas; // I: integer, M: moment, T: text\n};\n\n"
             "inline constexpr int kBytesDeTexto = " << kBytesDeTexto << ";\n\n";
    // The terminals' statement also lists the shop's other connections, as the program's does.
    const LeituraNoComando caixas = ComLeitura(kLeituraDosCaixas, LeituraDasConexoes());
    Escrever(saida, "kAtivarCaixas", ComandoNoBloco(kSqlAtivarCaixas, caixas), Colunas(caixas));
    Escrever(saida, "kAtivarCaixasSemConexoes", ComandoNoBloco(kSqlAtivarCaixas, kLeituraDosCaixas), Colunas(kLeituraDosCaixas));
    // An activation's end moment statement also reads back the moment as its column keeps it.
    const LeituraNoComando fim = ComOFimNaColuna(kLeituraDoFimEDosCaixas);
    Escrever(saida, "kGravarFim", ComandoNoBloco(kSqlGravarFim, fim), Colunas(fim));
    // The same reads without holding the terminals' rows first, as a view's are read.
    const LeituraNoComando fimSemSegurar = ComOFimNaColuna(kLeituraDoFimEDosCaixasNumaVisao);
    Escrever(saida, "kGravarFimSemSegurar", ComandoNoBloco(kSqlGravarFim, fimSemSegurar), Colunas(fimSemSegurar));
    Escrever(saida, "kSituacao", kSqlSituacao,
             Colunas({TipoDaColuna::Inteiro, TipoDaColuna::Inteiro, TipoDaColuna::Inteiro, TipoDaColuna::Inteiro,
                      TipoDaColuna::Inteiro, TipoDaColuna::Inteiro, TipoDaColuna::Momento, TipoDaColuna::Momento}));
    saida << "\n} // namespace piso\n";
    saida.flush();
    return saida.status() == QTextStream::Ok && arquivo.error() == QFile::NoError ? 0 : 1;
}
