#include "ComandosSql.h"

#include <algorithm>

const QString kSqlAtivarCaixas = QStringLiteral("UPDATE msaut M SET M.emitircontigencia = 'Y'");
const QString kSqlGravarFim = QStringLiteral("UPDATE PADRAO P SET P.fimcontigencianfce = :FIM");
const QString kSqlDesativarCaixas = QStringLiteral("UPDATE msaut M SET M.emitircontigencia = 'N'");
const QString kSqlLimparFim = QStringLiteral("UPDATE PADRAO P SET P.fimcontigencianfce = NULL");

namespace {

const QList<QPair<QString, TipoDaColuna>> kColunasDosCaixas {{QStringLiteral("CAIXAS"), TipoDaColuna::Inteiro},
                                                            {QStringLiteral("EM_CONTINGENCIA"), TipoDaColuna::Inteiro}};

QList<QPair<QString, TipoDaColuna>> ColunasDoFimEDosCaixas()
{
    return kColunasDosCaixas
           + QList<QPair<QString, TipoDaColuna>> {{QStringLiteral("REGISTROS"), TipoDaColuna::Inteiro},
                                                  {QStringLiteral("COM_FIM"), TipoDaColuna::Inteiro},
                                                  {QStringLiteral("FINS"), TipoDaColuna::Inteiro},
                                                  {QStringLiteral("PRIMEIRO_FIM"), TipoDaColuna::Momento},
                                                  {QStringLiteral("ULTIMO_FIM"), TipoDaColuna::Momento}};
}

} // namespace

// PADRAO is read here too, though nothing of it is kept: a login that may not read it is refused before
// anything is committed, rather than after the terminals' commit, when the end moment could not be checked.
const LeituraNoComando kLeituraDosCaixas {
    QStringLiteral("DECLARE REGISTROS_PADRAO INTEGER; "),
    QStringLiteral("SELECT COUNT(*), COUNT(CASE WHEN M.emitircontigencia = 'Y' THEN 1 END) FROM msaut M "
                   "INTO :CAIXAS, :EM_CONTINGENCIA; "
                   "SELECT COUNT(*) FROM PADRAO P INTO :REGISTROS_PADRAO;"),
    kColunasDosCaixas};

// A locking read allows no aggregate: the rows are counted one by one.
const LeituraNoComando kLeituraDoFimEDosCaixas {
    QStringLiteral("DECLARE NESTE INTEGER; "),
    QStringLiteral("SELECT COUNT(*), COUNT(P.fimcontigencianfce), COUNT(DISTINCT P.fimcontigencianfce), "
                   "MIN(P.fimcontigencianfce), MAX(P.fimcontigencianfce) FROM PADRAO P "
                   "INTO :REGISTROS, :COM_FIM, :FINS, :PRIMEIRO_FIM, :ULTIMO_FIM; "
                   "CAIXAS = 0; EM_CONTINGENCIA = 0; "
                   "FOR SELECT CASE WHEN M.emitircontigencia = 'Y' THEN 1 ELSE 0 END FROM msaut M WITH LOCK "
                   "INTO :NESTE DO BEGIN CAIXAS = CAIXAS + 1; EM_CONTINGENCIA = EM_CONTINGENCIA + NESTE; END"),
    ColunasDoFimEDosCaixas()};

const QString kSqlSituacao = QStringLiteral(
    "SELECT COUNT(*), COUNT(CASE WHEN M.emitircontigencia = 'Y' THEN 1 END), "
    "(SELECT COUNT(*) FROM PADRAO P), (SELECT COUNT(P.fimcontigencianfce) FROM PADRAO P), "
    "(SELECT COUNT(DISTINCT P.fimcontigencianfce) FROM PADRAO P), "
    "(SELECT MIN(P.fimcontigencianfce) FROM PADRAO P), (SELECT MAX(P.fimcontigencianfce) FROM PADRAO P) "
    "FROM msaut M");
const QString kSqlFinsGravados =
    QStringLiteral("SELECT DISTINCT CAST(P.fimcontigencianfce AS TIMESTAMP) FROM PADRAO P "
                   "WHERE P.fimcontigencianfce IS NOT NULL");

SituacaoDosCaixas SituacaoDaLinha(const QVariantList &linha)
{
    SituacaoDosCaixas situacao;
    situacao.caixas = linha.value(0).toInt();
    situacao.emContingencia = linha.value(1).toInt();
    situacao.registrosPadrao = linha.value(2).toInt();
    situacao.registrosComFim = linha.value(3).toInt();
    situacao.finsDistintos = linha.value(4).toInt();
    // The first and the last; with two or fewer, all there are.
    if (situacao.finsDistintos >= 1)
        situacao.fins << linha.value(5).toDateTime();
    if (situacao.finsDistintos >= 2)
        situacao.fins << linha.value(6).toDateTime();
    std::sort(situacao.fins.begin(), situacao.fins.end());
    return situacao;
}
