/*
 * Checks the platform helpers that split a command line and that carry file names between system
 * bytes and text. The command-line tests feed one raw line and compare the resulting argument
 * list. Each line is checked with the default handling of empty quotes and, when it has no ""
 * pair, with Vazios::Manter as well. With Vazios::Manter a "" pair becomes an empty argument. The
 * name tests go from bytes to text and back, and require the bytes to return unchanged. The text
 * may equal plain UTF-8 decoding only when the bytes are valid UTF-8.
 */
#include "ArgumentosDoPrograma.h"
#include "NomesDoSistema.h"

#include <QtTest>

// The Windows command line split the way the shops' platform splits it: a backslash is never an escape.
class tst_ArgumentosDoPrograma : public QObject
{
    Q_OBJECT

private slots:
    void divideComoOWindows_data();
    void divideComoOWindows();
    void linhaDeComandoGuardaAspasVazias_data();
    void linhaDeComandoGuardaAspasVazias();
    void nomesDoSistemaVoltamComoVieram_data();
    void nomesDoSistemaVoltamComoVieram();
};

void tst_ArgumentosDoPrograma::divideComoOWindows_data()
{
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QStringList>("argumentos");
    QTest::newRow("pasta entre aspas terminada em barra") << R"(prog.exe "D:\Loja 2\")" << QStringList {"prog.exe", R"(D:\Loja 2\)"};
    QTest::newRow("pasta sem aspas terminada em barra") << R"(prog.exe D:\Loja\)" << QStringList {"prog.exe", R"(D:\Loja\)"};
    QTest::newRow("programa com brancos no caminho") << R"("C:\Program Files\z.exe" "D:\A B")"
                                                    << QStringList {R"(C:\Program Files\z.exe)", R"(D:\A B)"};
    QTest::newRow("barra antes de aspas seguida de outro") << R"(prog.exe "D:\Loja 2\" --situacao)"
                                                           << QStringList {"prog.exe", R"(D:\Loja 2\)", "--situacao"};
    // Quotes inside a word only group blanks and then vanish, so a"b c"d joins into one argument,
    // ab cd.
    QTest::newRow("aspas no meio") << R"(prog.exe a"b c"d)" << QStringList {"prog.exe", "ab cd"};
    // A backslash before a quote stays as a character, and the quote still opens a group, so
    // \"D:\x\" yields \D:\x\.
    QTest::newRow("barra e aspas") << R"(prog.exe \"D:\x\")" << QStringList {"prog.exe", R"(\D:\x\)"};
    // Under the default handling, an empty pair produces no argument at all.
    QTest::newRow("aspas vazias entre argumentos") << R"(prog.exe "" D:\x)" << QStringList {"prog.exe", R"(D:\x)"};
    // An unclosed quote runs to the end of the line and is not reported as an error.
    QTest::newRow("aspas sem fechar") << R"(prog.exe "D:\Loja 2)" << QStringList {"prog.exe", R"(D:\Loja 2)"};
    QTest::newRow("tabulações e brancos repetidos") << "prog.exe \t  a\t\tb  " << QStringList {"prog.exe", "a", "b"};
    QTest::newRow("só o programa") << "prog.exe" << QStringList {"prog.exe"};
    // An empty line yields an empty list, not a list holding one empty string.
    QTest::newRow("vazia") << "" << QStringList();
}

void tst_ArgumentosDoPrograma::divideComoOWindows()
{
    QFETCH(QString, linha);
    QTEST(plataforma::DividirLinhaDeComando(linha), "argumentos");
    // Without an empty pair of quotes, the command line's split is the same.
    if (!linha.contains(QStringLiteral("\"\"")))
        QTEST(plataforma::DividirLinhaDeComando(linha, plataforma::Vazios::Manter), "argumentos");
}

// For the command line, "" is what a script gave: an empty argument, not none.
void tst_ArgumentosDoPrograma::linhaDeComandoGuardaAspasVazias_data()
{
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QStringList>("argumentos");
    QTest::newRow("entre argumentos") << R"(prog.exe "" D:\x)" << QStringList {"prog.exe", "", R"(D:\x)"};
    QTest::newRow("no fim") << R"(prog.exe --situacao "")" << QStringList {"prog.exe", "--situacao", ""};
    QTest::newRow("dois seguidos") << R"(prog.exe "" "")" << QStringList {"prog.exe", "", ""};
    // An empty pair glued to text adds nothing to that word, so ""abc stays one argument, abc,
    // rather than an empty argument followed by abc.
    QTest::newRow("grudadas a um texto") << R"(prog.exe ""abc)" << QStringList {"prog.exe", "abc"};
}

void tst_ArgumentosDoPrograma::linhaDeComandoGuardaAspasVazias()
{
    QFETCH(QString, linha);
    QTEST(plataforma::DividirLinhaDeComando(linha, plataforma::Vazios::Manter), "argumentos");
}

void tst_ArgumentosDoPrograma::nomesDoSistemaVoltamComoVieram_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8"); // valid UTF-8: the text is what UTF-8 says
    QTest::newRow("ASCII") << QByteArray("/loja/loxenda.ini") << true;
    QTest::newRow("acentos em UTF-8") << QByteArray("/lojas/Jo\xc3\xa3o Pessoa") << true;
    QTest::newRow("fora do plano básico") << QByteArray("/f\xf0\x9f\x99\x82") << true;
    // From here on the bytes are not valid UTF-8, yet each row must still survive the round trip.
    QTest::newRow("Latin-1") << QByteArray("/lojas/Jo\xe3o Pessoa") << false;
    QTest::newRow("sequência cortada no fim") << QByteArray("/loja\xc3") << false;
    QTest::newRow("forma longa demais") << QByteArray("/\xc0\xaf") << false;
    QTest::newRow("metade de um par substituto") << QByteArray("/\xed\xb3\x80") << false;
    QTest::newRow("além do Unicode") << QByteArray("/\xf4\x90\x80\x80") << false;
}

// A name the system gave comes back to it byte for byte, whatever its encoding.
void tst_ArgumentosDoPrograma::nomesDoSistemaVoltamComoVieram()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    const QString texto = plataforma::TextoDoSistema(bytes);
    // The round trip is checked for every row first. Invalid bytes may therefore become any text,
    // as long as BytesParaOSistema restores them exactly.
    QCOMPARE(plataforma::BytesParaOSistema(texto), bytes);
    if (utf8)
        QCOMPARE(texto, QString::fromUtf8(bytes));
    else
        QVERIFY(texto != QString::fromUtf8(bytes));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_ArgumentosDoPrograma)
#include "tst_ArgumentosDoPrograma.moc"
