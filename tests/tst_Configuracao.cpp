/*
 * Checks how LerConfiguracao picks a settings file from three places: the command-line argument,
 * the executable's folder and a fixed default folder. It also checks what the call fills into
 * Configuracao. Each test builds a throwaway tree under QTemporaryDir, points a LocaisDeBusca at
 * paths inside it and calls LerConfiguracao with a test password. The test then either compares
 * the file chosen and the values read, or catches EAvisoConfiguracao and compares the warning
 * text. After any warning the Configuracao must hold only defaults and an empty iniUsado. The
 * tests outside Windows use FIFOs, symbolic links, permissions and a renaming thread to reach
 * cases a plain file cannot.
 */
#include "Configuracao.h"
#include "EAvisoConfiguracao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "ArquivoIni.h"

#ifndef _WIN32
#include <atomic>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#endif

namespace {

// Passed to every call as the password fallback, so rows whose file has no Senha key can show that
// the default came from the caller.
const QString kSenhaDeTeste = QStringLiteral("senha-de-teste");

// QVERIFY inside a void helper returns only from the helper, so a failed open marks the test
// failed but the caller carries on.
void Gravar(const QString &caminho, const QByteArray &conteudo)
{
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conteudo);
}

} // namespace

// QtTest runs each private slot as a test, and each _data slot feeds table rows to the slot of the
// same name without the suffix.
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
#ifndef _WIN32
    void candidatoIgnoradoTemSeuMotivo_data();
    void candidatoIgnoradoTemSeuMotivo();
    void arquivoQueNaoPodeSerLidoAvisa_data();
    void arquivoQueNaoPodeSerLidoAvisa();
    void fifoNoLugarDoArquivoNaoTrava();
    void pastaPadraoSoNoWindows();
#endif

private:
    // Reads the file `conteudo` through the search and returns what came out.
    Configuracao LerConteudo(const QByteArray &conteudo);
};

void tst_Configuracao::procuraNosTresLugaresEmOrdem_data()
{
    QTest::addColumn<QString>("argumento"); // "", "pasta", "pasta/", "arquivo", "nada"
    QTest::addColumn<bool>("soOArgumento"); // given on the command line: it must hold the settings
    QTest::addColumn<bool>("pastaDoArgumentoTemIni");
    QTest::addColumn<bool>("executavelTemIni");
    QTest::addColumn<bool>("pastaFixaExiste");
    QTest::addColumn<bool>("pastaFixaTemIni");
    QTest::addColumn<QString>("esperado"); // file used, relative to the root, or the warning's first line

    // The two warnings for when nothing usable was given. The first means the fixed folder is
    // missing. The second means the folder exists but holds no loxenda.ini.
    const QString semPasta = QStringLiteral("PASTA DO DROGAVIX NÃO ENCONTRADA!");
    const QString semArquivo = QStringLiteral("LOXENDA.INI NÃO ENCONTRADO!");
    // With the argument folder holding the file, it wins even though the executable and fixed
    // folders hold one too; a trailing separator must not change that.
    QTest::newRow("pasta do argumento") << "pasta" << false << true << true << true << true << "arg/loxenda.ini";
    QTest::newRow("pasta do argumento com separador") << "pasta/" << false << true << true << true << true
                                                     << "arg/loxenda.ini";
    // When the argument folder has no file, the search falls through to the executable folder
    // first, then to the fixed one.
    QTest::newRow("pasta do argumento sem ini: executável") << "pasta" << false << false << true << true << true
                                                           << "exe/loxenda.ini";
    QTest::newRow("pasta do argumento sem ini: fixa") << "pasta" << false << false << false << true << true
                                                     << "fixa/loxenda.ini";
    // An argument naming a file is used whatever its name; config.txt is written in every row, but
    // only this row can reach it.
    QTest::newRow("arquivo de qualquer nome") << "arquivo" << false << false << true << true << true << "config.txt";
    QTest::newRow("argumento que não existe") << "nada" << false << false << true << true << true << "exe/loxenda.ini";
    QTest::newRow("argumento que não existe: fixa") << "nada" << false << false << false << true << true
                                                   << "fixa/loxenda.ini";
    QTest::newRow("sem argumento: executável antes da fixa") << "" << false << false << true << true << true
                                                            << "exe/loxenda.ini";
    QTest::newRow("sem argumento: fixa") << "" << false << false << false << true << true << "fixa/loxenda.ini";
    // With no file anywhere, the fixed folder decides the warning: missing gives semPasta, present
    // but empty gives semArquivo.
    QTest::newRow("nada: pasta fixa não existe") << "" << false << false << false << false << false << semPasta;
    QTest::newRow("nada: pasta fixa sem ini") << "nada" << false << false << false << true << false << semArquivo;
    QTest::newRow("pasta do argumento sem ini, nada mais") << "pasta" << false << false << false << false << false
                                                          << semPasta;

    // A folder or file named on the command line: a mistyped one never switches another shop.
    const QString semNoIndicado = QStringLiteral("LOXENDA.INI NÃO ENCONTRADO NO LUGAR INDICADO!");
    // With soOArgumento set, only the argument is searched. The executable and fixed folders hold
    // files in these rows, yet any miss must give semNoIndicado, even with an empty argument.
    QTest::newRow("indicada: pasta com ini") << "pasta" << true << true << true << true << true << "arg/loxenda.ini";
    QTest::newRow("indicado: arquivo") << "arquivo" << true << false << true << true << true << "config.txt";
    QTest::newRow("indicada: pasta sem ini não vai adiante") << "pasta" << true << false << true << true << true
                                                             << semNoIndicado;
    QTest::newRow("indicado: o que não existe não vai adiante") << "nada" << true << false << true << true << true
                                                                << semNoIndicado;
    QTest::newRow("indicado vazio: nada vai adiante") << "" << true << false << true << true << true << semNoIndicado;
}

void tst_Configuracao::procuraNosTresLugaresEmOrdem()
{
    QFETCH(QString, argumento);
    QFETCH(bool, soOArgumento);
    QFETCH(bool, pastaDoArgumentoTemIni);
    QFETCH(bool, executavelTemIni);
    QFETCH(bool, pastaFixaExiste);
    QFETCH(bool, pastaFixaTemIni);
    QFETCH(QString, esperado);

    // Under the root, arg, exe and config.txt always exist, while fixa exists only when
    // pastaFixaExiste; the flags decide which folders get loxenda.ini.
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
    // The table sets pastaFixaTemIni only together with pastaFixaExiste, so this write never
    // targets a missing folder.
    if (pastaFixaTemIni)
        Gravar(raiz.filePath(QStringLiteral("fixa/loxenda.ini")), ini);
    Gravar(raiz.filePath(QStringLiteral("config.txt")), ini);

    LocaisDeBusca locais;
    // The executable and fixed folders are given with a trailing '/', as in the other tests; the
    // argument is set per row and stays empty for "".
    locais.pastaDoExecutavel = raiz.filePath(QStringLiteral("exe")) + u'/';
    locais.pastaPadrao = raiz.filePath(QStringLiteral("fixa")) + u'/';
    locais.soOArgumento = soOArgumento;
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
        LerConfiguracao(locais, kSenhaDeTeste, config);
    } catch (const EAvisoConfiguracao &aviso) {
        // Only the first line is compared, because later lines carry temporary paths. All values
        // must then be defaults, and the password must be the one passed in.
        QCOMPARE(aviso.Message().section(QStringLiteral("\r\n"), 0, 0), esperado);
        QVERIFY(config.iniUsado.isEmpty());
        QCOMPARE(config.servidor, kServidorPadrao);
        QCOMPARE(config.caminho, kCaminhoPadrao);
        QCOMPARE(config.usuario, kUsuarioPadrao);
        QVERIFY(config.senha == kSenhaDeTeste);
        return;
    }
    // On Windows the search appends "\\" to the folder given with "/": both name the same file.
    QCOMPARE(QDir::fromNativeSeparators(config.iniUsado), raiz.filePath(esperado));
    // Every written file holds Servidor=s, so this shows that the chosen file was really read and
    // not only found.
    QCOMPARE(config.servidor, QStringLiteral("s"));
}

void tst_Configuracao::avisosTrazemOsTextosExatos()
{
    QTemporaryDir raiz;
    QVERIFY(raiz.isValid());
    // The three strings fill the argument, the executable folder and the default folder, in that
    // order; neither folder exists yet.
    LocaisDeBusca locais {QString(), raiz.filePath(QStringLiteral("exe/")), raiz.filePath(QStringLiteral("fixa/"))};
    // The warning names the default folder without its trailing '/', so the expected text is built
    // from the bare path.
    const QString pasta = raiz.filePath(QStringLiteral("fixa"));
    Configuracao config;

    const QString linha5 = QStringLiteral("Cole este executável dentro da pasta do Drogavix (onde está o loxenda.ini) e "
                                          "execute novamente.");
    // First pass: fixa does not exist, so the full no-folder text is expected, CRLF breaks
    // included.
    try {
        LerConfiguracao(locais, kSenhaDeTeste, config);
        QFAIL("sem aviso");
    } catch (const EAvisoConfiguracao &aviso) {
        QCOMPARE(aviso.Message(), QStringLiteral("PASTA DO DROGAVIX NÃO ENCONTRADA!\r\n\r\n"
                                                 "Este executável não foi colado na pasta do Drogavix e a pasta padrão ")
                                      + pasta + QStringLiteral(" não existe neste computador.\r\n\r\n") + linha5);
    }

    // Second pass: the folder now exists but is empty, which switches the warning to the no-file
    // text naming the same folder.
    QVERIFY(QDir(raiz.path()).mkdir(QStringLiteral("fixa")));
    try {
        LerConfiguracao(locais, kSenhaDeTeste, config);
        QFAIL("sem aviso");
    } catch (const EAvisoConfiguracao &aviso) {
        QCOMPARE(aviso.Message(), QStringLiteral("LOXENDA.INI NÃO ENCONTRADO!\r\n\r\n"
                                                 "Este executável não foi colado na pasta do Drogavix e também não "
                                                 "existe loxenda.ini em ")
                                      + pasta + QStringLiteral(".\r\n\r\n") + linha5);
    }

    // The program's own folder is the management system's, written the Windows way.
    QCOMPARE(LocaisDeBusca::DoPrograma(0, nullptr).pastaPadrao, QStringLiteral("C:\\CRAVIX SYSTEM\\DROGAVIX\\"));
    // The default database path lies inside that same Windows folder.
    QCOMPARE(kCaminhoPadrao, QStringLiteral("C:\\CRAVIX SYSTEM\\DROGAVIX\\LOXENDA.FDB"));
}

// Names the written file itself as the argument. The QTemporaryDir is removed on return, after the
// values have been copied out.
Configuracao tst_Configuracao::LerConteudo(const QByteArray &conteudo)
{
    QTemporaryDir raiz;
    const QString ini = raiz.filePath(QStringLiteral("loxenda.ini"));
    Gravar(ini, conteudo);
    Configuracao config;
    LerConfiguracao({ini, QString(), raiz.filePath(QStringLiteral("fixa/"))}, kSenhaDeTeste, config);
    return config;
}

void tst_Configuracao::leValoresComPadroes_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QStringList>("esperado"); // servidor, caminho, usuario, senha

    const QString senha = kSenhaDeTeste;
    // A file without the [Loxenda] section yields all four defaults, the password being the
    // caller's.
    QTest::newRow("sem a seção") << QByteArray("[Outra]\nServidor=x\n")
                                 << QStringList {kServidorPadrao, kCaminhoPadrao, kUsuarioPadrao, senha};
    QTest::newRow("todos os valores")
        << QByteArray("[Loxenda]\nServidor=10.0.0.5/3051\nCaminho=D:\\B.FDB\nUsuario=caixa\nSenha=s3\n")
        << QStringList {QStringLiteral("10.0.0.5/3051"), QStringLiteral("D:\\B.FDB"), QStringLiteral("caixa"),
                        QStringLiteral("s3")};
    // Empty servidor and caminho fall back to defaults, but empty usuario and senha stay empty.
    QTest::newRow("vazios") << QByteArray("[Loxenda]\nServidor=\nCaminho=\nUsuario=\nSenha=\n")
                            << QStringList {kServidorPadrao, kCaminhoPadrao, QString(), QString()};
    // Section and key names match in any case. Quotes are removed, and spaces, tabs and control
    // bytes such as \x01 are trimmed from the ends of every value except the password, which keeps
    // " s ".
    QTest::newRow("brancos e controles aparados, menos na senha")
        << QByteArray("[loxenda]\nservidor=\"  srv\t\"\nCAMINHO=\" \x01 D:\\B.FDB \"\nusuario=\" u \"\nsenha=\" s \"\n")
        << QStringList {QStringLiteral("srv"), QStringLiteral("D:\\B.FDB"), QStringLiteral("u"), QStringLiteral(" s ")};
    // Quoted values of only whitespace trim to empty, so servidor and caminho take their defaults;
    // usuario and senha are absent and take theirs.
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
    // QVERIFY2 instead of QCOMPARE keeps the password values out of the failure output.
    QVERIFY2(config.senha == esperado[3], "a senha lida não é a esperada");
}

void tst_Configuracao::aceitaPastasAlemDoAscii()
{
    QTemporaryDir raiz;
    QVERIFY(raiz.isValid());
    QDir dir(raiz.path());
    QVERIFY(dir.mkdir(QStringLiteral("Configurações")) && dir.mkdir(QStringLiteral("Ação")));
    // The literal is split after \xF5 because an adjoining "es" would otherwise be read as part of
    // the hex escape. Each accented letter is one byte in the file and must come back as the
    // accented text the asserts expect.
    Gravar(raiz.filePath(QStringLiteral("Configurações/loxenda.ini")),
           QByteArray("[Loxenda]\nCaminho=D:\\Configura\xE7\xF5" "es\\LOJA.FDB\n"));
    Gravar(raiz.filePath(QStringLiteral("Ação/loxenda.ini")), QByteArray("[Loxenda]\nCaminho=E:\\A\xE7\xE3o.FDB\n"));

    Configuracao config;
    // One non-ASCII folder is given as the argument and the other as the executable folder, so
    // both places are shown to open such paths. The reused config is overwritten by the second
    // call.
    LerConfiguracao({raiz.filePath(QStringLiteral("Configurações")), QString(), QString()}, kSenhaDeTeste, config);
    QCOMPARE(QDir::fromNativeSeparators(config.iniUsado), raiz.filePath(QStringLiteral("Configurações/loxenda.ini")));
    QCOMPARE(config.caminho, QStringLiteral("D:\\Configurações\\LOJA.FDB"));

    LerConfiguracao({QString(), raiz.filePath(QStringLiteral("Ação/")), QString()}, kSenhaDeTeste, config);
    QCOMPARE(QDir::fromNativeSeparators(config.iniUsado), raiz.filePath(QStringLiteral("Ação/loxenda.ini")));
    QCOMPARE(config.caminho, QStringLiteral("E:\\Ação.FDB"));
}

#ifndef _WIN32
void tst_Configuracao::candidatoIgnoradoTemSeuMotivo_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("pasta") << "pasta" << "é uma pasta";
    QTest::newRow("FIFO") << "fifo" << "é um FIFO, não um arquivo comum";
    QTest::newRow("laço de links") << "laco" << "laço de links simbólicos";
    QTest::newRow("link quebrado") << "quebrado" << "link simbólico para algo que não existe";
}

void tst_Configuracao::candidatoIgnoradoTemSeuMotivo()
{
    QFETCH(QString, tipo);
    QFETCH(QString, motivo);
    QTemporaryDir raiz;
    // loja exists, but its loxenda.ini is replaced by something that is not a readable regular
    // file; exe and fixa are never created.
    QDir(raiz.path()).mkdir(QStringLiteral("loja"));
    const QString ini = raiz.filePath(QStringLiteral("loja/loxenda.ini"));
    const QByteArray nome = QFile::encodeName(ini);
    if (tipo == QStringLiteral("pasta"))
        QVERIFY(QDir().mkdir(ini));
    else if (tipo == QStringLiteral("fifo"))
        QCOMPARE(::mkfifo(nome.constData(), 0600), 0);
    else if (tipo == QStringLiteral("laco"))
        QCOMPARE(::symlink(nome.constData(), nome.constData()), 0);
    else
        QCOMPARE(::symlink("/nao/existe/loxenda.ini", nome.constData()), 0);

    Configuracao config;
    try {
        LerConfiguracao({raiz.filePath(QStringLiteral("loja")), raiz.filePath(QStringLiteral("exe/")),
                              raiz.filePath(QStringLiteral("fixa/"))},
                             kSenhaDeTeste, config);
        QFAIL("sem aviso");
    } catch (const EAvisoConfiguracao &aviso) {
        // The message as always, then the one line that says why the folder given was passed over.
        const QStringList linhas = aviso.Message().split(QStringLiteral("\r\n"));
        QCOMPARE(linhas.first(), QStringLiteral("PASTA DO DROGAVIX NÃO ENCONTRADA!"));
        QCOMPARE(linhas.size(), 7);
        QCOMPARE(linhas[5], QString());
        QCOMPARE(linhas[6], QStringLiteral("Ignorado: ") + ini + QStringLiteral(" (") + motivo + u')');
    }
}

void tst_Configuracao::arquivoQueNaoPodeSerLidoAvisa_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("motivo");
    // The header plus kMaxBytesIni padding bytes exceeds the limit by the header's length, so the
    // file is refused before being read.
    QTest::newRow("maior que o limite") << "grande" << QStringLiteral("o arquivo tem mais de %1 bytes").arg(plataforma::kMaxBytesIni);
    // Root reads whatever the permissions say.
    if (::geteuid() != 0)
        QTest::newRow("sem permissão") << "permissao" << "sem permissão de leitura";
}

void tst_Configuracao::arquivoQueNaoPodeSerLidoAvisa()
{
    QFETCH(QString, tipo);
    QFETCH(QString, motivo);
    QTemporaryDir raiz;
    const QString ini = raiz.filePath(QStringLiteral("loxenda.ini"));
    QByteArray conteudo("[Loxenda]\nServidor=s\n");
    if (tipo == QStringLiteral("grande"))
        conteudo += QByteArray(int(plataforma::kMaxBytesIni), ';');
    Gravar(ini, conteudo);
    if (tipo == QStringLiteral("permissao"))
        QVERIFY(QFile::setPermissions(ini, QFileDevice::Permissions()));

    Configuracao config;
    try {
        LerConfiguracao({ini, QString(), raiz.filePath(QStringLiteral("fixa/"))}, kSenhaDeTeste, config);
        QFAIL("sem aviso");
    } catch (const EAvisoConfiguracao &aviso) {
        // Unlike the not-found warnings, this one says the file was found but refused, and that
        // nothing was sent to the server.
        QCOMPARE(aviso.Message(), QStringLiteral("LOXENDA.INI NÃO PÔDE SER LIDO!\r\n\r\nO arquivo de configuração ") + ini
                                      + QStringLiteral(" existe, mas não pôde ser lido: ") + motivo
                                      + QStringLiteral(".\r\n\r\nNada foi enviado ao servidor. Corrija o arquivo ou suas "
                                                       "permissões e execute novamente."));
    }
    // Nothing of the file, and no file named: the defaults, as with any warning.
    QVERIFY(config.iniUsado.isEmpty());
    QCOMPARE(config.servidor, kServidorPadrao);
}

void tst_Configuracao::fifoNoLugarDoArquivoNaoTrava()
{
    // A file and a FIFO take turns under the same name while the settings are loaded again and again.
    QTemporaryDir raiz;
    const QString ini = raiz.filePath(QStringLiteral("loxenda.ini"));
    const QByteArray alvo = QFile::encodeName(ini);
    const QByteArray arquivo = QFile::encodeName(raiz.filePath(QStringLiteral("arquivo")));
    const QByteArray fifo = QFile::encodeName(raiz.filePath(QStringLiteral("fifo")));
    Gravar(raiz.filePath(QStringLiteral("arquivo")), "[Loxenda]\nServidor=s\n");
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);

    std::atomic<bool> parar {false};
    // Each loop makes loxenda.ini the regular file, then nothing, then the FIFO, then nothing
    // again, so reads land on every state.
    std::thread trocador([&] {
        while (!parar) {
            ::rename(arquivo.constData(), alvo.constData());
            ::rename(alvo.constData(), arquivo.constData());
            ::rename(fifo.constData(), alvo.constData());
            ::rename(alvo.constData(), fifo.constData());
        }
    });
    QElapsedTimer relogio;
    relogio.start();
    int lidas = 0;
    int avisos = 0;
    // Each outcome must be whole: a success read the file and names it, and a warning leaves only
    // defaults, so a mixed result fails either branch.
    for (int i = 0; i < 100; ++i) {
        Configuracao config;
        try {
            LerConfiguracao({ini, QString(), raiz.filePath(QStringLiteral("fixa/"))}, kSenhaDeTeste, config);
            // Read: the file's values, naming it.
            QCOMPARE(config.servidor, QStringLiteral("s"));
            QCOMPARE(config.iniUsado, ini);
            ++lidas;
        } catch (const EAvisoConfiguracao &) {
            // Not read (a FIFO, or nothing there at that instant): the defaults, naming no file.
            QCOMPARE(config.servidor, kServidorPadrao);
            QVERIFY(config.iniUsado.isEmpty());
            ++avisos;
        }
    }
    // The flag is atomic because the thread polls it while this thread sets it; the join comes
    // before the temporary folder is removed.
    parar = true;
    trocador.join();
    qInfo("100 leituras com arquivo e FIFO trocados: %d lidas, %d avisos, %lld ms", lidas, avisos, relogio.elapsed());
    QVERIFY(relogio.elapsed() < 10000); // no read waited on the FIFO for a writer
}
#endif

#ifndef _WIN32
// The management system's folder is a Windows place: here its text is a file name like any other, and a
// file or folder of that name in the working folder is never taken for the shop's settings.
void tst_Configuracao::pastaPadraoSoNoWindows()
{
    QTemporaryDir raiz;
    QVERIFY(raiz.isValid());
    // The working folder is changed so that the relative kPastaPadrao text resolves inside the
    // root. The scope guard restores it on every exit, failed QVERIFYs included.
    const QString antes = QDir::currentPath();
    QVERIFY(QDir::setCurrent(raiz.path()));
    const auto voltar = qScopeGuard([&] { QDir::setCurrent(antes); });
    const QByteArray ini("[Loxenda]\nServidor=outra-loja\n");
    // Two decoys are built: a regular file whose name is the whole Windows path with backslashes,
    // and a folder of that name holding loxenda.ini.
    Gravar(raiz.filePath(kPastaPadrao + kNomeIni), ini); // one file, its name with backslashes
    QVERIFY(QDir(raiz.path()).mkdir(kPastaPadrao));     // and a folder named as the Windows one
    QVERIFY(QFileInfo(kPastaPadrao).isDir() && QFileInfo(kPastaPadrao + kNomeIni).isFile());
    Gravar(raiz.filePath(kPastaPadrao + QStringLiteral("/") + kNomeIni), ini);

    Configuracao config;
    try {
        // Even with kPastaPadrao itself as the default folder, the search must end in the
        // no-folder warning and take neither decoy.
        LerConfiguracao({QString(), raiz.filePath(QStringLiteral("exe/")), kPastaPadrao}, kSenhaDeTeste, config);
        QFAIL(qPrintable(QStringLiteral("tomado: ") + config.iniUsado));
    } catch (const EAvisoConfiguracao &aviso) {
        QCOMPARE(aviso.Message().section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("PASTA DO DROGAVIX NÃO ENCONTRADA!"));
        QVERIFY(config.iniUsado.isEmpty());
        QCOMPARE(config.servidor, kServidorPadrao);
    }
}
#endif

// Runs the tests without a GUI application; the .moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(tst_Configuracao)
#include "tst_Configuracao.moc"
