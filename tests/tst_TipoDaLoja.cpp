#include "NomesDoDesfecho.h"
#include "TipoDaLoja.h"

#include <QtTest>

Q_DECLARE_METATYPE(TipoDaLoja)

// The one vocabulary of outcomes and statuses, for one shop and for a run of several.
class tst_TipoDaLoja : public QObject
{
    Q_OBJECT

private slots:
    void cadaTipo_data();
    void cadaTipo();
    void statusDaExecucao_data();
    void statusDaExecucao();
};

void tst_TipoDaLoja::cadaTipo_data()
{
    QTest::addColumn<TipoDaLoja>("tipo");
    QTest::addColumn<QString>("nome"); // as the JSON gives it
    QTest::addColumn<int>("status");
    QTest::newRow("sucesso") << TipoDaLoja::Sucesso << "sucesso" << 0;
    QTest::newRow("parcial") << TipoDaLoja::Parcial << "parcial" << 4;
    QTest::newRow("incerto") << TipoDaLoja::Incerto << "incerto" << 1;
    QTest::newRow("erro") << TipoDaLoja::Erro << "erro" << 1;
    QTest::newRow("fim que não está no futuro") << TipoDaLoja::FimNaoFuturo << "fim_nao_futuro" << 3;
    QTest::newRow("aviso de configuração") << TipoDaLoja::AvisoDeConfiguracao << "aviso_de_configuracao" << 2;
    QTest::newRow("repetição") << TipoDaLoja::Repeticao << "repeticao" << 2;
    QTest::newRow("não iniciada") << TipoDaLoja::NaoIniciada << "nao_iniciada" << 1;
}

// Each kind's name and status; an operation's outcome kind is the run's kind of the same name, with the
// same status, so a shop's element and a single target's object never differ.
void tst_TipoDaLoja::cadaTipo()
{
    QFETCH(TipoDaLoja, tipo);
    QFETCH(QString, nome);
    QFETCH(int, status);
    QCOMPARE(NomeDoDesfecho(tipo), nome);
    QCOMPARE(StatusDoTipo(tipo), status);
    QCOMPARE(StatusDaExecucao({tipo}), status);
    for (const Desfecho::Tipo doDesfecho : {Desfecho::Tipo::Sucesso, Desfecho::Tipo::Parcial, Desfecho::Tipo::Incerto,
                                            Desfecho::Tipo::AvisoDeConfiguracao, Desfecho::Tipo::FimNaoFuturo,
                                            Desfecho::Tipo::Erro}) {
        if (NomeDoDesfecho(doDesfecho) != nome)
            continue;
        QCOMPARE(TipoDoDesfecho(doDesfecho), tipo);
        QCOMPARE(StatusDoTipo(doDesfecho), status);
    }
}

void tst_TipoDaLoja::statusDaExecucao_data()
{
    using T = TipoDaLoja;
    QTest::addColumn<QList<TipoDaLoja>>("tipos");
    QTest::addColumn<int>("status");
    QTest::newRow("nenhuma loja") << QList<T> {} << 0;
    QTest::newRow("todas com sucesso") << QList<T> {T::Sucesso, T::Sucesso} << 0;
    QTest::newRow("parcial antes de tudo") << QList<T> {T::Erro, T::Parcial, T::NaoIniciada, T::FimNaoFuturo} << 4;
    QTest::newRow("incerto antes do fim que passou") << QList<T> {T::FimNaoFuturo, T::Incerto} << 1;
    QTest::newRow("não iniciada antes do aviso") << QList<T> {T::Sucesso, T::AvisoDeConfiguracao, T::NaoIniciada} << 1;
    QTest::newRow("fim que passou antes do aviso") << QList<T> {T::AvisoDeConfiguracao, T::FimNaoFuturo, T::Repeticao} << 3;
    QTest::newRow("repetição") << QList<T> {T::Sucesso, T::Repeticao} << 2;
}

// A run's status is its most serious shop's, asking for action first.
void tst_TipoDaLoja::statusDaExecucao()
{
    QFETCH(QList<TipoDaLoja>, tipos);
    QFETCH(int, status);
    QCOMPARE(StatusDaExecucao(tipos), status);
}

QTEST_GUILESS_MAIN(tst_TipoDaLoja)
#include "tst_TipoDaLoja.moc"
