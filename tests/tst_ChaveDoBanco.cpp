#include "ChaveDoBanco.h"

#include <QtTest>

// One key per server and database, however two shops' settings spell them.
class tst_ChaveDoBanco : public QObject
{
    Q_OBJECT

private slots:
    void mesmoBanco_data();
    void mesmoBanco();
};

void tst_ChaveDoBanco::mesmoBanco_data()
{
    QTest::addColumn<QString>("servidor1");
    QTest::addColumn<QString>("caminho1");
    QTest::addColumn<QString>("servidor2");
    QTest::addColumn<QString>("caminho2");
    QTest::addColumn<bool>("mesmo");
    const QString banco = QStringLiteral("C:\\Dados\\LOJA.FDB");
    QTest::newRow("igual") << "servidor" << banco << "servidor" << banco << true;
    QTest::newRow("brancos e caixa do nome") << " Servidor " << banco + u' ' << "servidor" << banco << true;
    QTest::newRow("localhost e 127.0.0.1") << "localhost" << banco << "127.0.0.1" << banco << true;
    QTest::newRow("porta padrão escrita") << "servidor/3050" << banco << "servidor" << banco << true;
    QTest::newRow("outra porta") << "servidor/3051" << banco << "servidor" << banco << false;
    QTest::newRow("outro servidor") << "servidor2" << banco << "servidor" << banco << false;
    QTest::newRow("localhost com a porta padrão") << "LOCALHOST/3050" << banco << "127.0.0.1" << banco << true;
    // The server may tell paths apart by case (Linux): that is for the server's own answer to settle.
    QTest::newRow("caminho em outra caixa") << "servidor" << banco << "servidor" << QStringLiteral("c:\\dados\\loja.fdb") << false;
    QTest::newRow("outro banco") << "servidor" << banco << "servidor" << QStringLiteral("C:\\Dados\\LOJA2.FDB") << false;
}

// Two targets that name one database, however spelled, are one: the second is never run beside the first.
void tst_ChaveDoBanco::mesmoBanco()
{
    QFETCH(QString, servidor1);
    QFETCH(QString, caminho1);
    QFETCH(QString, servidor2);
    QFETCH(QString, caminho2);
    QTEST(ChaveDoBanco(servidor1, caminho1) == ChaveDoBanco(servidor2, caminho2), "mesmo");
}

QTEST_GUILESS_MAIN(tst_ChaveDoBanco)
#include "tst_ChaveDoBanco.moc"
