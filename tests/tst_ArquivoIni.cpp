/*
 * Checks the portable INI reader against the rules of the system's INI service. Those rules cover
 * section and key matching, trimming, quote stripping, comments, duplicates, line endings, a
 * length cap and the encodings a file may use. LerValorIniPortavel is driven straight from byte
 * buffers: each row compares the value found for a key in section Loxenda with the expected text
 * or a default marker. ArquivoIni is then tested on real files in temporary folders. Those cover a
 * missing file, a folder given as the file, random bytes, a file of several megabytes and a path
 * with non-ASCII letters.
 */
#include "ArquivoIni.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using plataforma::LerValorIniPortavel;

class tst_ArquivoIni : public QObject
{
    Q_OBJECT

private slots:
    void segueAsRegrasDoServicoIni_data();
    void segueAsRegrasDoServicoIni();
    void decodificaAsCodificacoesDoArquivo_data();
    void decodificaAsCodificacoesDoArquivo();
    void arquivosEstranhosDaoValoresOuPadroes();
    void leArquivoComCaminhoAlemDoAscii();
};

void tst_ArquivoIni::segueAsRegrasDoServicoIni_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("esperado");

    // This marker is passed as the default, so rows expecting it prove the key was not found, as
    // opposed to found with an empty value.
    const QString padrao = QStringLiteral("<padrão>");
    QTest::newRow("simples") << QByteArray("[Loxenda]\nServidor=srv\n") << "Servidor" << "srv";
    QTest::newRow("seção e chave em outra caixa") << QByteArray("[LOXENDA]\nsErViDoR=srv\n") << "Servidor" << "srv";
    // Blanks and tabs around the section, key and value are trimmed, but inner blanks stay: "  srv
    // x  \t" gives "srv x".
    QTest::newRow("brancos em volta") << QByteArray("  [Loxenda]  \n \t Servidor \t=\t  srv x  \t\n") << "Servidor"
                                      << "srv x";
    // One matching pair of quotes around the value is removed, and the blanks inside the pair are
    // kept.
    QTest::newRow("aspas duplas") << QByteArray("[Loxenda]\nSenha=\" a b \"\n") << "Senha" << " a b ";
    QTest::newRow("aspas simples") << QByteArray("[Loxenda]\nSenha='x'\n") << "Senha" << "x";
    QTest::newRow("aspas vazias") << QByteArray("[Loxenda]\nSenha=\"\"\n") << "Senha" << "";
    // Quotes are stripped only when the value starts and ends with the same quote character at two
    // distinct positions. Mismatched quotes, a lone quote or a quote at one end only stay as
    // typed.
    QTest::newRow("aspas diferentes ficam") << QByteArray("[Loxenda]\nSenha=\"x'\n") << "Senha" << "\"x'";
    QTest::newRow("uma aspa só fica") << QByteArray("[Loxenda]\nSenha=\"\n") << "Senha" << "\"";
    QTest::newRow("aspas só no começo ficam") << QByteArray("[Loxenda]\nSenha=\"abc\n") << "Senha" << "\"abc";
    QTest::newRow("valor vazio") << QByteArray("[Loxenda]\nUsuario=\n") << "Usuario" << "";
    QTest::newRow("valor com igual") << QByteArray("[Loxenda]\nSenha=a=b\n") << "Senha" << "a=b";
    QTest::newRow("fim de linha CR LF") << QByteArray("[Loxenda]\r\nServidor=srv\r\nCaminho=c\r\n") << "Servidor"
                                        << "srv";
    QTest::newRow("linha de comentário") << QByteArray("[Loxenda]\n;Servidor=x\n") << "Servidor" << padrao;
    QTest::newRow("chave repetida: vale a primeira") << QByteArray("[Loxenda]\nServidor=a\nServidor=b\n")
                                                    << "Servidor" << "a";
    // Only the first Loxenda section is searched. A later header spelled in another case is
    // ignored, so the Servidor under it is not found.
    QTest::newRow("seção repetida: vale a primeira")
        << QByteArray("[Loxenda]\nCaminho=c\n[Outra]\n[loxenda]\nServidor=b\n") << "Servidor" << padrao;
    QTest::newRow("chave sem igual") << QByteArray("[Loxenda]\nSenha\n") << "Senha" << padrao;
    QTest::newRow("chave sem igual não esconde a seguinte") << QByteArray("[Loxenda]\nServidor\nServidor=s\n")
                                                           << "Servidor" << padrao;
    // Key lines before the first header belong to no section and are never matched.
    QTest::newRow("linhas antes da primeira seção") << QByteArray("Servidor=fora\n[Loxenda]\nCaminho=c\n")
                                                   << "Servidor" << padrao;
    QTest::newRow("chave de outra seção") << QByteArray("[Loxenda]\n[Outra]\nServidor=x\n") << "Servidor" << padrao;
    QTest::newRow("sem a seção") << QByteArray("[Geral]\nServidor=x\n") << "Servidor" << padrao;
    // A line starting with [ but lacking ] is not a header. The current section stays open, so the
    // key after it is still found.
    QTest::newRow("colchete sem fechar não é seção") << QByteArray("[Loxenda]\n[quebrado\nServidor=s\n")
                                                    << "Servidor" << "s";
    QTest::newRow("nome de seção com brancos") << QByteArray("[ Loxenda ]\nServidor=s\n") << "Servidor" << "s";
    // A lone CR ends a line just as LF or CR LF does, so "Servidor=s\rSenha=x" yields only s.
    QTest::newRow("só CR no fim das linhas") << QByteArray("[Loxenda]\rCaminho=c\rServidor=s\r") << "Servidor" << "s";
    QTest::newRow("CR no meio não é parte do valor") << QByteArray("[Loxenda]\nServidor=s\rSenha=x\n") << "Servidor" << "s";
    // Values are capped at 2047 characters. Even past the cap, the surrounding quotes are removed,
    // leaving exactly 2047 of the quoted characters.
    QTest::newRow("até 2047 caracteres") << (QByteArray("[Loxenda]\nCaminho=") + QByteArray(3000, 'a') + '\n')
                                         << "Caminho" << QString(2047, u'a');
    QTest::newRow("aspas num valor longo") << (QByteArray("[Loxenda]\nCaminho=\"") + QByteArray(3000, 'b') + "\"\n")
                                           << "Caminho" << QString(2047, u'b');
    // An empty buffer holds no section and yields the default.
    QTest::newRow("arquivo vazio") << QByteArray() << "Servidor" << padrao;
}

void tst_ArquivoIni::segueAsRegrasDoServicoIni()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, chave);
    QFETCH(QString, esperado);
    QCOMPARE(LerValorIniPortavel(conteudo, QStringLiteral("Loxenda"), chave, QStringLiteral("<padrão>")), esperado);
}

void tst_ArquivoIni::decodificaAsCodificacoesDoArquivo_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("esperado");

    // One text is encoded in several ways below, and every encoding must decode to the same value.
    const QString texto = QStringLiteral("[Loxenda]\r\nCaminho=D:\\Configurações\\Ação€.fdb\r\n");
    const QString valor = QStringLiteral("D:\\Configurações\\Ação€.fdb");
    // The byte-order mark goes first. The loop then appends each UTF-16 unit low byte first for LE
    // and high byte first for BE, so unit 0x0041 becomes 41 00 in LE and 00 41 in BE.
    QByteArray utf16le("\xFF\xFE", 2);
    QByteArray utf16be("\xFE\xFF", 2);
    for (const QChar c : texto) {
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    QTest::newRow("UTF-16 LE com BOM") << utf16le << valor;
    QTest::newRow("UTF-16 BE com BOM") << utf16be << valor;
    QTest::newRow("UTF-8 com BOM") << (QByteArray("\xEF\xBB\xBF") + texto.toUtf8()) << valor;
    // Without a byte-order mark the service reads the ANSI code page, UTF-8 or not: so do we.
    QTest::newRow("UTF-8 sem BOM") << texto.toUtf8() << QString::fromLatin1(valor.toUtf8()).replace(QChar(0x82), QChar(0x201A)).replace(QChar(0x80), QChar(0x20AC));
    // ç õ ã € in Windows-1252, which is how the management system writes the file.
    QTest::newRow("Windows-1252") << QByteArray("[Loxenda]\r\nCaminho=D:\\Configura\xE7\xF5" "es\\A\xE7\xE3o\x80.fdb\r\n")
                                  << valor;
    // Bytes that Windows-1252 leaves unassigned come back as control characters of the same value,
    // not dropped or replaced.
    QTest::newRow("Windows-1252 com bytes sem uso") << QByteArray("[Loxenda]\nCaminho=\x81\x8D\x8F\x90\x9D\n")
                                                    << QStringLiteral("\u0081\u008D\u008F\u0090\u009D");
}

void tst_ArquivoIni::decodificaAsCodificacoesDoArquivo()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, esperado);
    QCOMPARE(LerValorIniPortavel(conteudo, QStringLiteral("Loxenda"), QStringLiteral("Caminho"), QString()), esperado);
}

void tst_ArquivoIni::arquivosEstranhosDaoValoresOuPadroes()
{
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const auto gravar = [&](const QString &nome, const QByteArray &bytes) {
        QFile arquivo(pasta.filePath(nome));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(bytes);
    };
    const QString padrao = QStringLiteral("p");
    // Each read builds a fresh ArquivoIni from the path, so every call sees the file as it is on
    // disk at that moment.
    const auto ler = [&](const QString &nome, const char *chave) {
        return plataforma::ArquivoIni(pasta.filePath(nome)).Valor(QStringLiteral("Loxenda"), QString::fromLatin1(chave), padrao);
    };

    // A missing file gives the default and raises nothing.
    QCOMPARE(ler(QStringLiteral("não existe.ini"), "Servidor"), padrao);
    // A folder path is not readable. Motivo reports why, while Valor still returns the default.
    const plataforma::ArquivoIni pastaComoIni(pasta.path());
    QVERIFY(!pastaComoIni.Legivel());
    QCOMPARE(pastaComoIni.Motivo(), QStringLiteral("é uma pasta"));
    QCOMPARE(pastaComoIni.Valor(QStringLiteral("Loxenda"), QStringLiteral("Servidor"), padrao), padrao);

    // Random bytes, NULs and half UTF-16 units: any value or the default, never a crash.
    QRandomGenerator aleatorio(20261215);
    for (int i = 0; i < 50; ++i) {
        // Buffers are 1 to 4095 bytes. Every third one starts with a UTF-16 LE byte-order mark.
        // Every fifth one starts with a real section and key, so garbage also follows a match.
        // When i is 0 both apply, and the section ends up before the mark.
        QByteArray lixo(int(aleatorio.bounded(1, 4096)), Qt::Uninitialized);
        for (char &c : lixo)
            c = char(aleatorio.bounded(256));
        if (i % 3 == 0)
            lixo.prepend("\xFF\xFE");
        if (i % 5 == 0)
            lixo.prepend("[Loxenda]\nServidor=");
        gravar(QStringLiteral("lixo.ini"), lixo);
        // The content is random, so the only check is that no value exceeds kMaxValorIni.
        QVERIFY(ler(QStringLiteral("lixo.ini"), "Servidor").size() <= plataforma::kMaxValorIni);
    }

    // A big file (some megabytes, under the limit) with the section at its end is still read.
    QByteArray grande;
    // Each line is about 26 bytes, so 200000 of them put the section several megabytes into the
    // file, and reading must not stop early.
    for (int i = 0; i < 200000; ++i)
        grande += "Chave" + QByteArray::number(i) + "=valor qualquer\n";
    grande += "[Loxenda]\nServidor=fim\n";
    gravar(QStringLiteral("grande.ini"), grande);
    QCOMPARE(ler(QStringLiteral("grande.ini"), "Servidor"), QStringLiteral("fim"));
}

void tst_ArquivoIni::leArquivoComCaminhoAlemDoAscii()
{
    QTemporaryDir raiz;
    QVERIFY(raiz.isValid());
    // The file sits in a folder whose name has non-ASCII letters, which checks that the path
    // reaches the file intact.
    QVERIFY(QDir(raiz.path()).mkdir(QStringLiteral("Configurações")));
    const QString caminho = raiz.filePath(QStringLiteral("Configurações/loxenda.ini"));
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    // The value ends in a single non-UTF-8 byte with no byte-order mark. It must be read the same
    // way as the Windows-1252 rows above.
    arquivo.write("[Loxenda]\nServidor=servidor-\xE7\n");
    arquivo.close();
    QCOMPARE(plataforma::ArquivoIni(caminho).Valor(QStringLiteral("Loxenda"), QStringLiteral("Servidor"), QString()),
             QStringLiteral("servidor-ç"));
}

QTEST_GUILESS_MAIN(tst_ArquivoIni)
#include "tst_ArquivoIni.moc"
