#include "Configuracao.h"
#include "OperacaoDeContingencia.h"
#include "Textos.h"
#include "TrabalhoDaOperacao.h"

#include <QtTest>
#include <stdexcept>

Q_DECLARE_METATYPE(Desfecho)

// The one job every front end starts: one Terminou per start, whatever stops the operation, and an
// unexpected stop told as the outcome rule weighs it. No server: the stops come from the clock.
class tst_TrabalhoDaOperacao : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<Desfecho>(); }
    void umDesfechoPorInicio_data();
    void umDesfechoPorInicio();
    void threadRecusadaNaoMudaNada();
};

namespace {

// A folder that holds no settings: an operation there stops before it connects.
LocaisDeBusca SemLoja(const QTemporaryDir &pasta)
{
    LocaisDeBusca locais {pasta.path(), pasta.path(), pasta.path()};
    locais.soOArgumento = true;
    return locais;
}

} // namespace

void tst_TrabalhoDaOperacao::umDesfechoPorInicio_data()
{
    QTest::addColumn<int>("operacao");
    QTest::addColumn<bool>("padrao");  // the clock throws a standard error; otherwise something else
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("mensagem");
    // A switch stopped where the operation did not record how far it got may have sent a commit: never
    // "nothing changed".
    QTest::newRow("ativação, erro padrão") << int(Desfecho::Operacao::Ativacao) << true << int(Desfecho::Tipo::Incerto)
                                           << TextoErroInesperado(QStringLiteral("relogio parado"));
    QTest::newRow("desativação, erro desconhecido")
        << int(Desfecho::Operacao::Desativacao) << false << int(Desfecho::Tipo::Incerto) << TextoErroInesperado(QString());
    // A state query writes nothing: an error.
    QTest::newRow("situação") << int(Desfecho::Operacao::Situacao) << true << int(Desfecho::Tipo::Erro)
                              << TextoErroInesperado(QStringLiteral("relogio parado"));
}

void tst_TrabalhoDaOperacao::umDesfechoPorInicio()
{
    QFETCH(int, operacao);
    QFETCH(bool, padrao);
    QFETCH(int, tipo);
    QFETCH(QString, mensagem);
    QTemporaryDir pasta;
    // In ASCII: the error's own text is read in the system's code page.
    OperacaoDeContingencia operacaoSemRelogio(SemLoja(pasta), [padrao]() -> QDateTime {
        if (padrao)
            throw std::runtime_error("relogio parado");
        throw 42;
    });
    TrabalhoDaOperacao trabalho(operacaoSemRelogio);
    QSignalSpy terminou(&trabalho, &TrabalhoDaOperacao::Terminou);
    const auto qual = Desfecho::Operacao(operacao);
    trabalho.Iniciar(qual, QDateTime(QDate(2030, 1, 1), QTime(10, 0)));
    QCOMPARE(terminou.count(), 0); // never before Iniciar returns
    QVERIFY(trabalho.EmAndamento());
    QVERIFY(terminou.wait(10000));
    QVERIFY(!trabalho.EmAndamento());
    const auto desfecho = terminou.at(0).at(0).value<Desfecho>();
    QCOMPARE(int(desfecho.tipo), tipo);
    QCOMPARE(desfecho.operacao, qual);
    QCOMPARE(desfecho.mensagem, mensagem);
    QCOMPARE(desfecho.cliente, EstadoDoCliente::SemRecursoDoSistema);
    QVERIFY(!terminou.wait(100));
    QCOMPARE(terminou.count(), 1);
}

void tst_TrabalhoDaOperacao::threadRecusadaNaoMudaNada()
{
#ifdef _WIN32
    QSKIP("o Windows aceita qualquer tamanho de pilha: a falha só é provocada no Linux");
#endif
    QTemporaryDir pasta;
    OperacaoDeContingencia operacao(SemLoja(pasta), AgoraDoSistema);
    TrabalhoDaOperacao trabalho(operacao);
    trabalho.DefinirPilha(1); // a stack the system refuses
    QSignalSpy terminou(&trabalho, &TrabalhoDaOperacao::Terminou);
    trabalho.Iniciar(Desfecho::Operacao::Desativacao, QDateTime());
    QCOMPARE(terminou.count(), 0);
    QVERIFY(terminou.wait(10000));
    const auto desfecho = terminou.at(0).at(0).value<Desfecho>();
    QCOMPARE(desfecho.tipo, Desfecho::Tipo::Erro);
    QCOMPARE(desfecho.mensagem, kErroSemThread);
    QCOMPARE(desfecho.caixasGravados, Desfecho::Gravado::Nao);
    QCOMPARE(desfecho.fimGravado, Desfecho::Gravado::Nao);
    QVERIFY(!terminou.wait(100));
    QCOMPARE(terminou.count(), 1);
}

QTEST_GUILESS_MAIN(tst_TrabalhoDaOperacao)
#include "tst_TrabalhoDaOperacao.moc"
