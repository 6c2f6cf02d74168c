#include "EAvisoConfiguracao.h"
#include "Textos.h"

#include <QtTest>

class tst_Textos : public QObject
{
    Q_OBJECT

private slots:
    void fimPadraoQuatroDiasDepoisAsDez_data();
    void fimPadraoQuatroDiasDepoisAsDez();
    void separadoresVemDoLocal_data();
    void separadoresVemDoLocal();
    void momentoEscritoComOsSeparadores();
    void fimPrecisaEstarNoFuturo();
    void textosDasSaidas();
};

void tst_Textos::fimPadraoQuatroDiasDepoisAsDez_data()
{
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<QDate>("fim");
    QTest::newRow("meio do mês") << QDate(2026, 12, 15) << QDate(2026, 12, 19);
    QTest::newRow("28 de mês de 30 dias") << QDate(2026, 9, 28) << QDate(2026, 10, 2);
    QTest::newRow("virada do ano") << QDate(2026, 12, 30) << QDate(2027, 1, 3);
    QTest::newRow("fevereiro bissexto") << QDate(2028, 2, 27) << QDate(2028, 3, 2);
    QTest::newRow("fevereiro comum") << QDate(2027, 2, 26) << QDate(2027, 3, 2);
}

void tst_Textos::fimPadraoQuatroDiasDepoisAsDez()
{
    QFETCH(QDate, hoje);
    QFETCH(QDate, fim);
    QCOMPARE(DataFimPadrao(hoje), fim);
    QCOMPARE(HoraFimPadrao(), QTime(10, 0, 0, 0));
    QCOMPARE(TextoDicaFim(), QStringLiteral("Padrão: hoje + 4 dias, às 10:00.  Pode alterar para mais dias se precisar."));
}

void tst_Textos::separadoresVemDoLocal_data()
{
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("hora");
    QTest::newRow("pt_BR") << "pt_BR" << "/" << ":";
    QTest::newRow("de_DE") << "de_DE" << "." << ":";
    QTest::newRow("nl_NL") << "nl_NL" << "-" << ":";
    QTest::newRow("fi_FI") << "fi_FI" << "." << ".";
    QTest::newRow("C") << "C" << "/" << ":";
}

void tst_Textos::separadoresVemDoLocal()
{
    QFETCH(QString, local);
    QFETCH(QString, data);
    QFETCH(QString, hora);
    const Separadores s = Separadores::DoLocal(QLocale(local));
    QCOMPARE(QString(s.data), data);
    QCOMPARE(QString(s.hora), hora);
}

void tst_Textos::momentoEscritoComOsSeparadores()
{
    const QDateTime momento(QDate(2027, 1, 3), QTime(9, 5, 42, 120));
    QCOMPARE(FormatarMomento(momento, {}, true), QStringLiteral("03/01/2027 às 09:05"));
    QCOMPARE(FormatarMomento(momento, {}, false), QStringLiteral("03/01/2027 09:05"));
    QCOMPARE(FormatarMomento(momento, {u'.', u'.'}, true), QStringLiteral("03.01.2027 às 09.05"));
    // The chosen end moment drops what the pickers hold beyond their own part and the seconds.
    QCOMPARE(ComporFim(QDate(2027, 1, 3), QTime(23, 59, 59, 999)), QDateTime(QDate(2027, 1, 3), QTime(23, 59)));
}

void tst_Textos::fimPrecisaEstarNoFuturo()
{
    const QDateTime agora(QDate(2026, 12, 15), QTime(10, 0, 30, 500));
    const QDateTime mesmoMinuto(QDate(2026, 12, 15), QTime(10, 0));
    ValidarFim(agora.addMSecs(1), agora, {});
    for (const QDateTime &fim : {mesmoMinuto, agora, agora.addDays(-1)}) {
        try {
            ValidarFim(fim, agora, {u'-', u'h'});
            QFAIL("aceitou um fim que não está no futuro");
        } catch (const EAvisoConfiguracao &aviso) {
            QCOMPARE(aviso.Message(), QStringLiteral("DATA/HORA INVÁLIDA!\r\n\r\nO fim da contingência (")
                                          + FormatarMomento(fim, {u'-', u'h'}, true)
                                          + QStringLiteral(") já passou. Escolha uma data/hora no futuro."));
        }
    }
    QVERIFY_EXCEPTION_THROWN(ValidarFim(mesmoMinuto, mesmoMinuto, {}), EAvisoConfiguracao);
}

void tst_Textos::textosDasSaidas()
{
    QCOMPARE(TextoContagem(0, 0), QStringLiteral("Caixas atualizados (MSAUT): 0   |   PADRAO: 0 registro(s)"));
    QCOMPARE(TextoContagem(12, 1), QStringLiteral("Caixas atualizados (MSAUT): 12   |   PADRAO: 1 registro(s)"));
    QCOMPARE(TextoSucesso(false), QStringLiteral("ATIVAÇÃO DE CONTINGÊNCIA CONCLUÍDA COM SUCESSO EM TODOS OS CAIXAS!"
                                                 "\r\n\r\nFECHE O ZOZURORAV E ABRA NOVAMENTE."));
    QCOMPARE(TextoSucesso(true), QStringLiteral("DESATIVAÇÃO DE CONTINGÊNCIA CONCLUÍDA COM SUCESSO EM TODOS OS CAIXAS!"
                                                "\r\n\r\nFECHE O ZOZURORAV E ABRA NOVAMENTE."));
    QCOMPARE(TextoErro(false, QStringLiteral("msg"), DicaDoErro(EstadoDoCliente::NaoEncontrado)),
             QStringLiteral("ERRO AO ATIVAR A CONTINGÊNCIA!\r\n\r\nmsg\r\n\r\nfbclient.dll não encontrada ao lado do "
                            "executável nem na instalação do Firebird 2.5 (x86)."));
    QCOMPARE(TextoErro(true, QStringLiteral("msg"), DicaDoErro(EstadoDoCliente::Carregado)),
             QStringLiteral("ERRO AO DESATIVAR A CONTINGÊNCIA!\r\n\r\nmsg\r\n\r\nVerifique se o Firebird está em "
                            "execução no servidor e se o loxenda.ini aponta para o servidor e banco corretos."));
    QCOMPARE(DicaDoErro(EstadoDoCliente::NaoCarregou),
             QStringLiteral("fbclient.dll encontrada, mas não pôde ser carregada: use a do Firebird 2.5 de 32 bits."));
    QCOMPARE(TextoDetalheConfiguracao(QStringLiteral("i"), QStringLiteral("s"), QStringLiteral("c")),
             QStringLiteral("Configuração: i\r\nServidor: s   |   Banco: c"));
    QCOMPARE(kTituloAplicacao, QStringLiteral("Ridur Iduzodudidiz ZozuroRAV - CRAVIX SYSTEM"));
}

QTEST_GUILESS_MAIN(tst_Textos)
#include "tst_Textos.moc"
