#include "Textos.h"

#include "EAvisoConfiguracao.h"

const QString kTituloAplicacao = QStringLiteral("Ridur Iduzodudidiz ZozuroRAV - CRAVIX SYSTEM");
const QString kCrLf = QStringLiteral("\r\n");

namespace {

// The first character of a format that is not part of a field or a quote.
QChar PrimeiroSeparador(const QString &formato, QChar padrao)
{
    for (const QChar c : formato) {
        if (!c.isLetter() && c != u'\'' && !c.isSpace())
            return c;
    }
    return padrao;
}

QString DoisDigitos(int n)
{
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

QString TextoDicaFim()
{
    return QStringLiteral("Padrão: hoje + %1 dias, às %2:00.  Pode alterar para mais dias se precisar.")
        .arg(kDiasFimPadrao)
        .arg(kHoraFimPadrao, 2, 10, QLatin1Char('0'));
}

QDateTime ComporFim(const QDate &data, const QTime &hora)
{
    return QDateTime(data, QTime(hora.hour(), hora.minute(), 0, 0));
}

QString FormatarMomento(const QDateTime &momento, const Separadores &separadores, bool comAs)
{
    const QDate d = momento.date();
    const QTime t = momento.time();
    return DoisDigitos(d.day()) + separadores.data + DoisDigitos(d.month()) + separadores.data
           + QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')) + (comAs ? QStringLiteral(" às ") : QStringLiteral(" "))
           + DoisDigitos(t.hour()) + separadores.hora + DoisDigitos(t.minute());
}

void ValidarFim(const QDateTime &fim, const QDateTime &agora, const Separadores &separadores)
{
    if (fim > agora)
        return;
    throw EAvisoConfiguracao(QStringLiteral("DATA/HORA INVÁLIDA!") + kCrLf + kCrLf
                             + QStringLiteral("O fim da contingência (") + FormatarMomento(fim, separadores, true)
                             + QStringLiteral(") já passou. Escolha uma data/hora no futuro."));
}

QString TextoDetalheConfiguracao(const QString &ini, const QString &servidor, const QString &caminho)
{
    return QStringLiteral("Configuração: ") + ini + kCrLf + QStringLiteral("Servidor: ") + servidor
           + QStringLiteral("   |   Banco: ") + caminho;
}

QString TextoContagem(int linhasMsaut, int linhasPadrao)
{
    return QStringLiteral("Caixas atualizados (MSAUT): %1   |   PADRAO: %2 registro(s)").arg(linhasMsaut).arg(linhasPadrao);
}

QString TextoSucesso(bool desativar)
{
    return (desativar ? QStringLiteral("DESATIVAÇÃO") : QStringLiteral("ATIVAÇÃO"))
           + QStringLiteral(" DE CONTINGÊNCIA CONCLUÍDA COM SUCESSO EM TODOS OS CAIXAS!") + kCrLf + kCrLf
           + QStringLiteral("FECHE O ZOZURORAV E ABRA NOVAMENTE.");
}

QString TextoErro(bool desativar, const QString &mensagem, bool semBiblioteca)
{
    const QString titulo = desativar ? QStringLiteral("ERRO AO DESATIVAR A CONTINGÊNCIA!")
                                     : QStringLiteral("ERRO AO ATIVAR A CONTINGÊNCIA!");
    const QString dica = semBiblioteca
                             ? QStringLiteral("fbclient.dll não encontrada ao lado do executável nem na instalação do "
                                              "Firebird 2.5 (x86).")
                             : QStringLiteral("Verifique se o Firebird está em execução no servidor e se o loxenda.ini "
                                              "aponta para o servidor e banco corretos.");
    return titulo + kCrLf + kCrLf + mensagem + kCrLf + kCrLf + dica;
}
