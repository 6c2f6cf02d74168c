/*
 * Defines the window's fixed texts, and builds the end pickers' hint from the default number of
 * days and hour.
 */
#include "TextosDaJanela.h"

#include "FimDaContingencia.h"

const QString kStatusInicial = QStringLiteral("Escolha uma operação.");
const QString kStatusCancelado = QStringLiteral("Desativação cancelada. Nada foi alterado.");
const QString kTituloNeutro = QStringLiteral("CONTINGÊNCIA NFC-e");
const QString kTituloAtivado = QStringLiteral("CONTINGÊNCIA ATIVADA");
const QString kTituloDesativado = QStringLiteral("CONTINGÊNCIA DESATIVADA");
const QString kSubtitulo = QStringLiteral("ZozuroRAV  \u2022  CRAVIX SYSTEM");
const QString kTituloFim = QStringLiteral("FIM DA CONTINGÊNCIA");

QString TextoDicaFim()
{
    // The hour is padded to two decimal digits, so 8 reads as 08:00 and 14 as 14:00.
    return QStringLiteral("Padrão: hoje + %1 dias, às %2:00.  Pode alterar para mais dias se precisar.")
        .arg(kDiasFimPadrao)
        .arg(kHoraFimPadrao, 2, 10, QLatin1Char('0'));
}
