#include "Configuracao.h"
#include "EAvisoConfiguracao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kSenhaDeTeste = QStringLiteral("senha-de-teste");

void Gravar(const QString &caminho, const QByteArray &conteudo)
{
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conteudo);
}

} // namespace

class tst_Configuracao : public QObject
{
    Q_OBJECT

private slots:
    void procuraNosTresLugaresEmOrdem_data();
    void procuraNosTresLugaresEmOrdem();
    void avisosTrazemOsTextosExatos();
    void leValoresComPadroes_data();
    void leValoresComPadroes();
    void aceitaPastasAlemDoAscii();

private:
    // Reads the file `conteudo` through the search and returns what came out.
    Configuracao LerConteudo(const QByteArray &conteudo);
};

void tst_Configuracao::procuraNosTresLugaresEmOrdem_data()
{
    QTest::addColumn<QString>("argumento"); // "", "pasta", "pasta/", "arquivo", "nada"
    QTest::addColumn<bool>("pastaDoArgumentoTemIni");
    QTest::addColumn<bool>("executavelTemIni");
    QTest::addColumn<bool>("pastaFixaExiste");
    QTest::addColumn<bool>("pastaFixaTemIni");
    QTest::addColumn<QString>("esperado"); // file used, relative to the root, or the warning's first line

    const QString semPasta = QStringLiteral("PASTA DO DROGAVIX NÃO ENCONTRADA!");
    const QString semArquivo = QStringLiteral("LOXENDA.INI NÃO ENCONTRADO!");
    QTest::newRow("pasta do argumento") << "pasta" << true << true << true << true << "arg/loxenda.ini";
    QTest::newRow("pasta do argumento com separador") << "pasta/" << true << true << true << true << "arg/loxenda.ini";
    QTest::newRow("pasta do argumento sem ini: executável") << "pasta" << false << true << true << true
                                                           << "exe/loxenda.ini";
    QTest::newRow("pasta do argumento sem ini: fixa") << "pasta" << false << false << true << true
                                                     << "fixa/loxenda.ini";
    QTest::newRow("arquivo de qualquer nome") << "arquivo" << false << true << true << true << "config.txt";
    QTest::newRow("argumento que não existe") << "nada" << false << true << true << true << "exe/loxenda.ini";
    QTest::newRow("argumento que não existe: fixa") << "nada" << false << false << true << true
                                                   << "fixa/loxenda.ini";
    QTest::newRow("sem argumento: executável antes da fixa") << "" << false << true << true << true
                                                            << "exe/loxenda.ini";
    QTest::newRow("sem argumento: fixa") << "" << false << false << true << true << "fixa/loxenda.ini";
    QTest::newRow("nada: pasta fixa não existe") << "" << false << false << false << false << semPasta;
    QTest::newRow("nada: pasta fixa sem ini") << "nada" << false << false << true << false << semArquivo;
    QTest::newRow("pasta do argumento sem ini, nada mais") << "pasta" << false << false << false << false
                                                          << semPasta;
}

void tst_Configuracao::procuraNosTresLugaresEmOrdem()
{
    QFETCH(QString, argumento);
    QFETCH(bool, pastaDoArgumentoTemIni);
    QFETCH(bool, executavelTemIni);
    QFETCH(bool, pastaFixaExiste);
    QFETCH(bool, pastaFixaTemIni);
    QFETCH(QString, esperado);

    QTemporaryDir raiz;
    QVERIFY(raiz.isValid());
    QDir dir(raiz.path());
    QVERIFY(dir.mkdir(QStringLiteral("arg")) && dir.mkdir(QStringLiteral("exe")));
    const QByteArray ini("[Loxenda]\nServidor=s\n");
    if (pastaDoArgumentoTemIni)
        Gravar(raiz.filePath(QStringLiteral("arg/loxenda.ini")), ini);
    if (executavelTemIni)
        Gravar(raiz.filePath(QStringLiteral("exe/loxenda.ini")), ini);
    if (pastaFixaExiste)
        QVERIFY(dir.mkdir(QStringLiteral("fixa")));
    if (pastaFixaTemIni)
        Gravar(raiz.filePath(QStringLiteral("fixa/loxenda.ini")), ini);
    Gravar(raiz.filePath(QStringLiteral("config.txt")), ini);

    LocaisDeBusca locais;
    locais.pastaDoExecutavel = raiz.filePath(QStringLiteral("exe")) + u'/';
    locais.pastaPadrao = raiz.filePath(QStringLiteral("fixa")) + u'/';
    if (argumento == QStringLiteral("pasta"))
        locais.primeiroArgumento = raiz.filePath(QStringLiteral("arg"));
    else if (argumento == QStringLiteral("pasta/"))
        locais.primeiroArgumento = raiz.filePath(QStringLiteral("arg")) + u'/';
    else if (argumento == QStringLiteral("arquivo"))
        locais.primeiroArgumento = raiz.filePath(QStringLiteral("config.txt"));
    else if (argumento == QStringLiteral("nada"))
        locais.primeiroArgumento = raiz.filePath(QStringLiteral("não existe"));

    Configuracao config;
    try {
        CarregarConfiguracao(locais, kSenhaDeTeste, config);
    } catch (const EAvisoConfiguracao &aviso) {
        QCOMPARE(aviso.Message().section(QStringLiteral("\r\n"), 0, 0), esperado);
        QVERIFY(config.iniUsado.isEmpty());
        QCOMPARE(config.servidor, kServidorPadrao);
        QCOMPARE(config.caminho, kCaminhoPadrao);
        QCOMPARE(config.usuario, kUsuarioPadrao);
        QVERIFY(config.senha == kSenhaDeTeste);
        return;
    }
    QCOMPARE(config.iniUsado, raiz.filePath(esperado));
    QCOMPARE(config.servidor, QStringLiteral("s"));
}

void tst_Configuracao::avisosTrazemOsTextosExatos()
{
    QTemporaryDir raiz;
    QVERIFY(raiz.isValid());
    LocaisDeBusca locais {QString(), raiz.filePath(QStringLiteral("exe/")), raiz.filePath(QStringLiteral("fixa/"))};
    const QString pasta = raiz.filePath(QStringLiteral("fixa"));
    Configuracao config;

    const QString linha5 = QStringLiteral("Cole este executável dentro da pasta do Drogavix (onde está o loxenda.ini) e "
                                          "execute novamente.");
    try {
        CarregarConfiguracao(locais, kSenhaDeTeste, config);
        QFAIL("sem aviso");
    } catch (const EAvisoConfiguracao &aviso) {
        QCOMPARE(aviso.Message(), QStringLiteral("PASTA DO DROGAVIX NÃO ENCONTRADA!\r\n\r\n"
                                                 "Este executável não foi colado na pasta do Drogavix e a pasta padrão ")
                                      + pasta + QStringLiteral(" não existe neste computador.\r\n\r\n") + linha5);
    }

    QVERIFY(QDir(raiz.path()).mkdir(QStringLiteral("fixa")));
    try {
        CarregarConfiguracao(locais, kSenhaDeTeste, config);
        QFAIL("sem aviso");
    } catch (const EAvisoConfiguracao &aviso) {
        QCOMPARE(aviso.Message(), QStringLiteral("LOXENDA.INI NÃO ENCONTRADO!\r\n\r\n"
                                                 "Este executável não foi colado na pasta do Drogavix e também não "
                                                 "existe loxenda.ini em ")
                                      + pasta + QStringLiteral(".\r\n\r\n") + linha5);
    }

    // The program's own folder is the management system's, written the Windows way.
    QCOMPARE(LocaisDeBusca::DoPrograma().pastaPadrao, QStringLiteral("C:\\CRAVIX SYSTEM\\DROGAVIX\\"));
    QCOMPARE(kCaminhoPadrao, QStringLiteral("C:\\CRAVIX SYSTEM\\DROGAVIX\\LOXENDA.FDB"));
}

Configuracao tst_Configuracao::LerConteudo(const QByteArray &conteudo)
{
    QTemporaryDir raiz;
    const QString ini = raiz.filePath(QStringLiteral("loxenda.ini"));
    Gravar(ini, conteudo);
    Configuracao config;
    CarregarConfiguracao({ini, QString(), raiz.filePath(QStringLiteral("fixa/"))}, kSenhaDeTeste, config);
    return config;
}

void tst_Configuracao::leValoresComPadroes_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QStringList>("esperado"); // servidor, caminho, usuario, senha

    const QString senha = kSenhaDeTeste;
    QTest::newRow("sem a seção") << QByteArray("[Outra]\nServidor=x\n")
                                 << QStringList {kServidorPadrao, kCaminhoPadrao, kUsuarioPadrao, senha};
    QTest::newRow("todos os valores")
        << QByteArray("[Loxenda]\nServidor=10.0.0.5/3051\nCaminho=D:\\B.FDB\nUsuario=caixa\nSenha=s3\n")
        << QStringList {QStringLiteral("10.0.0.5/3051"), QStringLiteral("D:\\B.FDB"), QStringLiteral("caixa"),
                        QStringLiteral("s3")};
    QTest::newRow("vazios") << QByteArray("[Loxenda]\nServidor=\nCaminho=\nUsuario=\nSenha=\n")
                            << QStringList {kServidorPadrao, kCaminhoPadrao, QString(), QString()};
    QTest::newRow("brancos e controles aparados, menos na senha")
        << QByteArray("[loxenda]\nservidor=\"  srv\t\"\nCAMINHO=\" \x01 D:\\B.FDB \"\nusuario=\" u \"\nsenha=\" s \"\n")
        << QStringList {QStringLiteral("srv"), QStringLiteral("D:\\B.FDB"), QStringLiteral("u"), QStringLiteral(" s ")};
    QTest::newRow("só brancos entre aspas") << QByteArray("[Loxenda]\nServidor=\"   \"\nCaminho=\"\t\"\n")
                                            << QStringList {kServidorPadrao, kCaminhoPadrao, kUsuarioPadrao, senha};
}

void tst_Configuracao::leValoresComPadroes()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QStringList, esperado);
    const Configuracao config = LerConteudo(conteudo);
    QCOMPARE(config.servidor, esperado[0]);
    QCOMPARE(config.caminho, esperado[1]);
    QCOMPARE(config.usuario, esperado[2]);
    QVERIFY2(config.senha == esperado[3], "a senha lida não é a esperada");
}

void tst_Configuracao::aceitaPastasAlemDoAscii()
{
    QTemporaryDir raiz;
    QVERIFY(raiz.isValid());
    QDir dir(raiz.path());
    QVERIFY(dir.mkdir(QStringLiteral("Configurações")) && dir.mkdir(QStringLiteral("Ação")));
    Gravar(raiz.filePath(QStringLiteral("Configurações/loxenda.ini")),
           QStringLiteral("[Loxenda]\nCaminho=D:\\Configurações\\LOJA.FDB\n").toUtf8());
    Gravar(raiz.filePath(QStringLiteral("Ação/loxenda.ini")), QByteArray("[Loxenda]\nCaminho=E:\\A\xE7\xE3o.FDB\n"));

    Configuracao config;
    CarregarConfiguracao({raiz.filePath(QStringLiteral("Configurações")), QString(), QString()}, kSenhaDeTeste, config);
    QCOMPARE(config.iniUsado, raiz.filePath(QStringLiteral("Configurações/loxenda.ini")));
    QCOMPARE(config.caminho, QStringLiteral("D:\\Configurações\\LOJA.FDB"));

    CarregarConfiguracao({QString(), raiz.filePath(QStringLiteral("Ação/")), QString()}, kSenhaDeTeste, config);
    QCOMPARE(config.iniUsado, raiz.filePath(QStringLiteral("Ação/loxenda.ini")));
    QCOMPARE(config.caminho, QStringLiteral("E:\\Ação.FDB"));
}

QTEST_GUILESS_MAIN(tst_Configuracao)
#include "tst_Configuracao.moc"
