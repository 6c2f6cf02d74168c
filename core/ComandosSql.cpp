#include "ComandosSql.h"

#include <algorithm>

const QString kSqlAtivarCaixas = QStringLiteral("UPDATE msaut M SET M.emitircontigencia = 'Y'");
const QString kSqlGravarFim = QStringLiteral("UPDATE PADRAO P SET P.fimcontigencianfce = :FIM");
const QString kSqlDesativarCaixas = QStringLiteral("UPDATE msaut M SET M.emitircontigencia = 'N'");
const QString kSqlLimparFim = QStringLiteral("UPDATE PADRAO P SET P.fimcontigencianfce = NULL");

namespace {

const QList<QPair<QString, TipoDaColuna>> kColunasDosCaixas {{QStringLiteral("CAIXAS"), TipoDaColuna::Inteiro},
                                                            {QStringLiteral("EM_CONTINGENCIA"), TipoDaColuna::Inteiro},
                                                            {QStringLiteral("NORMAIS"), TipoDaColuna::Inteiro}};

QList<QPair<QString, TipoDaColuna>> ColunasDoFimEDosCaixas()
{
    return kColunasDosCaixas
           + QList<QPair<QString, TipoDaColuna>> {{QStringLiteral("REGISTROS"), TipoDaColuna::Inteiro},
                                                  {QStringLiteral("COM_FIM"), TipoDaColuna::Inteiro},
                                                  {QStringLiteral("FINS"), TipoDaColuna::Inteiro},
                                                  {QStringLiteral("PRIMEIRO_FIM"), TipoDaColuna::Momento},
                                                  {QStringLiteral("ULTIMO_FIM"), TipoDaColuna::Momento}};
}

// A terminal counts as switched only at exactly the letter written: a column whose collation ignores case
// (PT_BR) finds 'y' equal to 'Y', so the first byte is compared too. The nested CASE keeps ASCII_VAL from
// a value whose first character is not a single byte.
QString Exatamente(const QString &letra)
{
    return QStringLiteral("CASE WHEN M.emitircontigencia = '%1' THEN CASE WHEN ASCII_VAL(M.emitircontigencia) = %2 "
                          "THEN 1 END END")
        .arg(letra)
        .arg(int(letra.at(0).unicode()));
}

// The terminals in one aggregate: how many, how many at 'Y', how many at 'N'.
QString ContagemDosCaixas(const QString &destino)
{
    return QStringLiteral("SELECT COUNT(*), COUNT(%1), COUNT(%2) FROM msaut M INTO %3;")
        .arg(Exatamente(QStringLiteral("Y")), Exatamente(QStringLiteral("N")), destino);
}

const QString kContagemDoPadrao = QStringLiteral(
    "SELECT COUNT(*), COUNT(P.fimcontigencianfce), COUNT(DISTINCT P.fimcontigencianfce), "
    "MIN(P.fimcontigencianfce), MAX(P.fimcontigencianfce) FROM PADRAO P "
    "INTO :REGISTROS, :COM_FIM, :FINS, :PRIMEIRO_FIM, :ULTIMO_FIM; ");

// What the end moment's statement reads before it writes: the terminals as committed, told apart from
// what the statement's own triggers then make of them.
const QList<QPair<QString, TipoDaColuna>> kColunasAntesDoFim {
    {QStringLiteral("CAIXAS_ANTES"), TipoDaColuna::Inteiro},
    {QStringLiteral("EM_CONTINGENCIA_ANTES"), TipoDaColuna::Inteiro},
    {QStringLiteral("NORMAIS_ANTES"), TipoDaColuna::Inteiro}};
const QString kContagemAntesDoFim =
    ContagemDosCaixas(QStringLiteral(":CAIXAS_ANTES, :EM_CONTINGENCIA_ANTES, :NORMAIS_ANTES"));

} // namespace

// PADRAO is read here too, though nothing of it is kept: a login that may not read it is refused before
// anything is committed, rather than after the terminals' commit, when the end moment could not be checked.
// Whether msaut is a table says how the end moment's statement can hold the terminals.
const LeituraNoComando kLeituraDosCaixas {
    QStringLiteral("DECLARE REGISTROS_PADRAO INTEGER; "),
    ContagemDosCaixas(QStringLiteral(":CAIXAS, :EM_CONTINGENCIA, :NORMAIS"))
        + QStringLiteral(" SELECT COUNT(*) FROM PADRAO P INTO :REGISTROS_PADRAO; "
                         "SELECT COUNT(*) FROM RDB$RELATIONS R WHERE R.RDB$RELATION_NAME = 'MSAUT' "
                         "AND R.RDB$VIEW_BLR IS NULL INTO :MSAUT_E_TABELA;"),
    kColunasDosCaixas + QList<QPair<QString, TipoDaColuna>> {{QStringLiteral("MSAUT_E_TABELA"), TipoDaColuna::Inteiro}},
    {}};

// The terminals' rows are held first, until the commit (a locking read allows no aggregate: one by one),
// so that nothing else commits terminals between the reads before and after the write.
const LeituraNoComando kLeituraDoFimEDosCaixas {
    QStringLiteral("DECLARE NESTE INTEGER; "),
    kContagemDoPadrao + ContagemDosCaixas(QStringLiteral(":CAIXAS, :EM_CONTINGENCIA, :NORMAIS")),
    ColunasDoFimEDosCaixas(),
    {QStringLiteral("FOR SELECT 1 FROM msaut M WITH LOCK INTO :NESTE DO NESTE = 0; ") + kContagemAntesDoFim,
     kColunasAntesDoFim}};

// A view's rows cannot be locked (WITH LOCK takes a table alone): the same reads without holding them.
const LeituraNoComando kLeituraDoFimEDosCaixasNumaVisao {
    QString(),
    kContagemDoPadrao + ContagemDosCaixas(QStringLiteral(":CAIXAS, :EM_CONTINGENCIA, :NORMAIS")),
    ColunasDoFimEDosCaixas(),
    {kContagemAntesDoFim, kColunasAntesDoFim}};

LeituraNoComando ComOFimNaColuna(LeituraNoComando leitura)
{
    leitura.declaracoes += QStringLiteral("DECLARE FIM_GUARDADO TYPE OF COLUMN PADRAO.fimcontigencianfce; ");
    leitura.psql += QStringLiteral(" FIM_GUARDADO = :FIM; FIM_NA_COLUNA = FIM_GUARDADO;");
    leitura.colunas << qMakePair(QStringLiteral("FIM_NA_COLUNA"), TipoDaColuna::Momento);
    return leitura;
}

const QString kSqlSituacao = QStringLiteral("SELECT COUNT(*), COUNT(") + Exatamente(QStringLiteral("Y"))
                                  + QStringLiteral("), COUNT(") + Exatamente(QStringLiteral("N")) + QStringLiteral(
    "), (SELECT COUNT(*) FROM PADRAO P), (SELECT COUNT(P.fimcontigencianfce) FROM PADRAO P), "
    "(SELECT COUNT(DISTINCT P.fimcontigencianfce) FROM PADRAO P), "
    "(SELECT MIN(P.fimcontigencianfce) FROM PADRAO P), (SELECT MAX(P.fimcontigencianfce) FROM PADRAO P) "
    "FROM msaut M");
const QString kSqlFinsGravados =
    QStringLiteral("SELECT DISTINCT CAST(P.fimcontigencianfce AS TIMESTAMP) FROM PADRAO P "
                   "WHERE P.fimcontigencianfce IS NOT NULL");

QVariant ValorLido(const LeituraNoComando &leitura, const ResultadoDoComando &lido, const QString &nome)
{
    QList<QPair<QString, TipoDaColuna>> colunas = leitura.colunas + leitura.antes.colunas;
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas.at(i).first == nome)
            return lido.lidos.value(i);
    return QVariant();
}

SituacaoDosCaixas SituacaoDaLinha(const QVariantList &linha)
{
    SituacaoDosCaixas situacao;
    situacao.caixas = linha.value(0).toInt();
    situacao.emContingencia = linha.value(1).toInt();
    situacao.comOutroValor = situacao.caixas - situacao.emContingencia - linha.value(2).toInt();
    situacao.registrosPadrao = linha.value(3).toInt();
    situacao.registrosComFim = linha.value(4).toInt();
    situacao.finsDistintos = linha.value(5).toInt();
    // The first and the last; with two or fewer, all there are.
    if (situacao.finsDistintos >= 1)
        situacao.fins << linha.value(6).toDateTime();
    if (situacao.finsDistintos >= 2)
        situacao.fins << linha.value(7).toDateTime();
    std::sort(situacao.fins.begin(), situacao.fins.end());
    return situacao;
}
