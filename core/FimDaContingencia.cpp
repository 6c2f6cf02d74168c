/*
 * Builds, formats and checks a contingency's end moment. The default is today plus kDiasFimPadrao
 * days at kHoraFimPadrao o'clock, and the pickers' date and time are joined on a whole minute.
 * Moments are written day first with the locale's separators. MotivoDoFimRecusado tests for the
 * skipped hour before comparing with now, and ValidarFim puts a title on that reason and throws it
 * as EFimRecusado.
 */
#include "FimDaContingencia.h"

#include "Textos.h"

namespace {

// The first character of a format that is not part of a field or a quote.
QChar PrimeiroSeparador(const QString &formato, QChar padrao)
{
    // Letters, quotes and spaces are skipped: "dd/MM/yyyy" gives '/', and "d.M.yy" gives '.'.
    for (const QChar c : formato) {
        if (!c.isLetter() && c != u'\'' && !c.isSpace())
            return c;
    }
    // A format made only of letters, quotes and spaces gives the fallback.
    return padrao;
}

QString DoisDigitos(int n)
{
    // 7 becomes "07". Values of two or more digits pass unchanged.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

Separadores Separadores::DoLocal(const QLocale &local)
{
    return {PrimeiroSeparador(local.dateFormat(QLocale::ShortFormat), u'/'),
            PrimeiroSeparador(local.timeFormat(QLocale::ShortFormat), u':')};
}

QDate DataFimPadrao(const QDate &hoje)
{
    return hoje.addDays(kDiasFimPadrao);
}

QTime HoraFimPadrao()
{
    return QTime(kHoraFimPadrao, 0, 0, 0);
}

QDateTime ComporFim(const QDate &data, const QTime &hora)
{
    // Seconds and milliseconds are dropped, so 10:30:45.500 becomes 10:30:00.
    return QDateTime(data, QTime(hora.hour(), hora.minute(), 0, 0));
}

QString FormatarMomento(const QDateTime &momento, const Separadores &separadores, bool comAs)
{
    const QDate d = momento.date();
    const QTime t = momento.time();
    // The year is padded to four digits. Day 5, month 3, 14:07 with '/' and ':' gives "05/03/yyyy
    // às 14:07".
    return DoisDigitos(d.day()) + separadores.data + DoisDigitos(d.month()) + separadores.data
           + QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')) + (comAs ? QStringLiteral(" às ") : QStringLiteral(" "))
           + DoisDigitos(t.hour()) + separadores.hora + DoisDigitos(t.minute());
}

bool CaiNaHoraPulada(const QDateTime &fim)
{
    // An invalid moment whose date or time part is itself invalid does not count as the skipped
    // hour.
    return !fim.isValid() && fim.date().isValid() && fim.time().isValid();
}

QString MotivoDaHoraPulada()
{
    return QStringLiteral("cai na hora que o relógio deste computador pula quando começa o horário de verão: esse "
                          "horário não existe neste dia");
}

QString MotivoDoFimRecusado(const QDateTime &fim, const QDateTime &agora, const Separadores &separadores)
{
    // This is checked first, since an invalid moment cannot be weighed against agora.
    if (CaiNaHoraPulada(fim))
        return QStringLiteral("O fim da contingência (") + FormatarMomento(fim, separadores, true) + QStringLiteral(") ")
               + MotivoDaHoraPulada() + QStringLiteral(". Escolha outra hora.");
    // The test is strict, so a fim equal to agora is refused.
    if (fim > agora)
        return QString();
    return QStringLiteral("O fim da contingência (") + FormatarMomento(fim, separadores, true)
           + QStringLiteral(") já passou. Escolha uma data/hora no futuro.");
}

void ValidarFim(const QDateTime &fim, const QDateTime &agora, const Separadores &separadores)
{
    const QString motivo = MotivoDoFimRecusado(fim, agora, separadores);
    // An empty reason means the moment is accepted. Otherwise the title and two CRLFs come before
    // the reason.
    if (!motivo.isEmpty())
        throw EFimRecusado(QStringLiteral("DATA/HORA INVÁLIDA!") + kCrLf + kCrLf + motivo);
}
