#include "NomesDoDesfecho.h"
#include "RegraDoDesfecho.h"
#include "Textos.h"

#include <QtTest>
#include <cstdlib>

// The outcome decided from every combination of facts that an operation can meet, without a server.
class tst_RegraDoDesfecho : public QObject
{
    Q_OBJECT

private slots:
    void desfechoDosFatos_data();
    void desfechoDosFatos();
};

namespace {

using Gravado = Desfecho::Gravado;
using Parada = FatosDaOperacao::Parada;

const QDateTime kFim(QDate(2030, 12, 19), QTime(10, 0));

Gravado MeiaDe(char c)
{
    return c == 'S' ? Gravado::Sim : c == 'N' ? Gravado::Nao : Gravado::Incerto;
}

// A name the table mistypes stops the run rather than reading as some other case.
Desfecho::Operacao OperacaoDe(const QString &nome)
{
    for (const Desfecho::Operacao operacao :
         {Desfecho::Operacao::Ativacao, Desfecho::Operacao::Desativacao, Desfecho::Operacao::Situacao})
        if (nome == NomeDaOperacao(operacao))
            return operacao;
    qFatal("operação desconhecida na tabela: %s", qPrintable(nome));
    std::abort(); // not reached: for the compilers that do not know qFatal ends the process
}

Parada ParadaDe(const QString &nome)
{
    const std::pair<const char *, Parada> paradas[] = {
        {"", Parada::Nenhuma},
        {"falha", Parada::Falha},
        {"fim_nao_futuro", Parada::FimNaoFuturo},
        {"aviso", Parada::AvisoDeConfiguracao},
        {"sem_caixas", Parada::SemCaixas},
    };
    for (const auto &[texto, parada] : paradas)
        if (nome == QLatin1String(texto))
            return parada;
    qFatal("parada desconhecida na tabela: %s", qPrintable(nome));
    std::abort(); // not reached
}

// "" not read back, "falhou", or "caixas/em contingência fim", the end moment as F (the one asked for),
// X (another) or - (none stored).
void Conferencia(const QString &texto, FatosDaOperacao &fatos)
{
    if (texto.isEmpty())
        return;
    if (texto == QLatin1String("falhou")) {
        fatos.conferencia = FatosDaOperacao::Conferencia::Falhou;
        return;
    }
    fatos.conferencia = FatosDaOperacao::Conferencia::Lida;
    const QStringList partes = texto.split(QRegularExpression(QStringLiteral("[/ ]")));
    fatos.lida.caixas = partes.at(0).toInt();
    fatos.lida.emContingencia = partes.at(1).toInt();
    if (partes.at(2) == QLatin1String("F"))
        fatos.lida.fins = {kFim};
    else if (partes.at(2) == QLatin1String("X"))
        fatos.lida.fins = {kFim.addDays(-1)};
}

QString LetraDe(Gravado gravado)
{
    return gravado == Gravado::Sim ? QStringLiteral("S") : gravado == Gravado::Nao ? QStringLiteral("N") : QStringLiteral("?");
}

} // namespace

void tst_RegraDoDesfecho::desfechoDosFatos_data()
{
    // The halves: S committed and answered, N not written, ? its commit sent and unanswered.
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<QString>("parada");
    QTest::addColumn<QString>("meias");        // terminals, end moment, as the operation knows them
    QTest::addColumn<int>("linhasPadrao");     // -1: unknown
    QTest::addColumn<QString>("conferencia");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("meiasNoBanco"); // what the outcome says each half is now

    QTest::newRow("ativação inteira") << "ativar" << "" << "SS" << 1 << "" << "sucesso" << "SS";
    QTest::newRow("desativação inteira") << "desativar" << "" << "SS" << 2 << "" << "sucesso" << "SS";
    QTest::newRow("ativação com PADRAO vazia") << "ativar" << "" << "SS" << 0 << "" << "parcial" << "SN";
    QTest::newRow("desativação com PADRAO vazia") << "desativar" << "" << "SS" << 0 << "" << "sucesso" << "SS";
    QTest::newRow("fim no passado") << "ativar" << "fim_nao_futuro" << "NN" << -1 << "" << "fim_nao_futuro" << "NN";
    QTest::newRow("sem configuração") << "desativar" << "aviso" << "NN" << -1 << "" << "aviso_de_configuracao" << "NN";
    QTest::newRow("sem caixas") << "ativar" << "sem_caixas" << "NN" << -1 << "" << "aviso_de_configuracao" << "NN";
    QTest::newRow("falha ao conectar") << "ativar" << "falha" << "NN" << -1 << "" << "erro" << "NN";
    QTest::newRow("falha do segundo comando") << "ativar" << "falha" << "SN" << -1 << "" << "parcial" << "SN";
    QTest::newRow("falha do segundo na desativação") << "desativar" << "falha" << "SN" << -1 << "" << "parcial" << "SN";

    // A lost answer: the half in doubt is what the read back finds.
    QTest::newRow("caixas perdidos, lidos gravados") << "ativar" << "falha" << "?N" << -1 << "4/4 -" << "parcial" << "SN";
    QTest::newRow("caixas perdidos, lidos intactos") << "ativar" << "falha" << "?N" << -1 << "4/0 -" << "erro" << "NN";
    QTest::newRow("caixas perdidos, lidos em parte") << "ativar" << "falha" << "?N" << -1 << "4/3 -" << "erro" << "NN";
    QTest::newRow("fim perdido, lido gravado") << "ativar" << "falha" << "S?" << -1 << "4/4 F" << "sucesso" << "SS";
    QTest::newRow("fim perdido, lido ausente") << "ativar" << "falha" << "S?" << -1 << "4/4 -" << "parcial" << "SN";
    QTest::newRow("fim perdido, lido outro") << "ativar" << "falha" << "S?" << -1 << "4/4 X" << "parcial" << "SN";
    QTest::newRow("desativação, fim perdido, lido limpo") << "desativar" << "falha" << "S?" << -1 << "4/0 -" << "sucesso" << "SS";
    QTest::newRow("desativação, fim perdido, lido ainda lá") << "desativar" << "falha" << "S?" << -1 << "4/0 F" << "parcial" << "SN";
    // A read back ignores the halves already known, whatever it finds.
    QTest::newRow("caixas respondidos valem sobre a leitura") << "ativar" << "falha" << "S?" << -1 << "4/0 F" << "sucesso" << "SS";

    // The read back failed too: what is in doubt stays in doubt.
    QTest::newRow("caixas perdidos, sem conferência") << "ativar" << "falha" << "?N" << -1 << "falhou" << "incerto" << "?N";
    QTest::newRow("fim perdido, sem conferência") << "ativar" << "falha" << "S?" << -1 << "falhou" << "incerto" << "S?";
    QTest::newRow("desativação sem conferência") << "desativar" << "falha" << "S?" << -1 << "falhou" << "incerto" << "S?";

    QTest::newRow("situação lida") << "situacao" << "" << "NN" << -1 << "" << "sucesso" << "NN";
    QTest::newRow("situação sem caixas") << "situacao" << "sem_caixas" << "NN" << -1 << "" << "aviso_de_configuracao" << "NN";
    QTest::newRow("situação que falhou") << "situacao" << "falha" << "NN" << -1 << "" << "erro" << "NN";
}

void tst_RegraDoDesfecho::desfechoDosFatos()
{
    QFETCH(QString, operacao);
    QFETCH(QString, parada);
    QFETCH(QString, meias);
    QFETCH(int, linhasPadrao);
    QFETCH(QString, conferencia);
    QFETCH(QString, tipo);
    QFETCH(QString, meiasNoBanco);

    FatosDaOperacao fatos;
    fatos.operacao = OperacaoDe(operacao);
    fatos.parada = ParadaDe(parada);
    fatos.caixas = MeiaDe(meias.at(0).toLatin1());
    fatos.fim = MeiaDe(meias.at(1).toLatin1());
    if (linhasPadrao >= 0)
        fatos.linhasPadrao = linhasPadrao;
    fatos.fimGuardado = kFim;
    Conferencia(conferencia, fatos);

    const DecisaoDoDesfecho decisao = DecidirDesfecho(fatos);
    QCOMPARE(NomeDoDesfecho(decisao.tipo), tipo);
    QCOMPARE(LetraDe(decisao.caixas) + LetraDe(decisao.fim), meiasNoBanco);
}

QTEST_GUILESS_MAIN(tst_RegraDoDesfecho)
#include "tst_RegraDoDesfecho.moc"
