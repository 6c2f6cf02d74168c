#include "ComandosSql.h"

const QString kSqlAtivarCaixas = QStringLiteral("UPDATE msaut M SET M.emitircontigencia = 'Y'");
const QString kSqlGravarFim = QStringLiteral("UPDATE PADRAO P SET P.fimcontigencianfce = :FIM");
const QString kSqlDesativarCaixas = QStringLiteral("UPDATE msaut M SET M.emitircontigencia = 'N'");
const QString kSqlLimparFim = QStringLiteral("UPDATE PADRAO P SET P.fimcontigencianfce = NULL");

const QString kSqlFinsGravados = QStringLiteral("SELECT DISTINCT P.fimcontigencianfce FROM PADRAO P");
const QString kSqlSituacao = QStringLiteral(
    "SELECT COUNT(*), COUNT(CASE WHEN M.emitircontigencia = 'Y' THEN 1 END), "
    "(SELECT COUNT(DISTINCT P.fimcontigencianfce) FROM PADRAO P), "
    "(SELECT MIN(P.fimcontigencianfce) FROM PADRAO P), (SELECT MAX(P.fimcontigencianfce) FROM PADRAO P) "
    "FROM msaut M");

const QString kSqlFimGuardado = QStringLiteral("SELECT FIRST 1 P.fimcontigencianfce FROM PADRAO P");
const QString kSqlFimComoAColunaGuarda = QStringLiteral("CAST(:FIM AS TYPE OF COLUMN PADRAO.fimcontigencianfce)");
