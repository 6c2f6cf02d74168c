/*
 * Checks how the command-line arguments are read: whether a list of arguments asks for the command
 * line rather than the window, and what InterpretarArgumentos yields from it (operation, end
 * moment, confirmation, targets, shop lists, parallelism and the error text). Each case is a data
 * row. The slot reads the error first and checks the other columns only when no error is expected,
 * so in error rows those columns are placeholders. Every parse is run against the same date,
 * 15/12/2026, so the default end moment is fixed. The last test pins the time zone to show that a
 * skipped daylight-saving hour is refused with its own message.
 */
#include "ArgumentosDaLinha.h"

#include <QtTest>

using Modo = ArgumentosDaLinha::Modo;
// Lets the mode enum be a QTest data column and be compared with QTEST.
Q_DECLARE_METATYPE(Modo)

class tst_ArgumentosDaLinha : public QObject
{
    Q_OBJECT

private slots:
    void pedeALinhaDeComando_data();
    void pedeALinhaDeComando();
    void interpretaOsArgumentos_data();
    void interpretaOsArgumentos();
    void variasLojas_data();
    void variasLojas();
    void horaPuladaDitaComoTal();
};

void tst_ArgumentosDaLinha::pedeALinhaDeComando_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<bool>("linha");
    // Only the exact lowercase spellings are options, but uppercase, "=value" and a bare "--"
    // still count as asking for the command line; the parser then rejects the bad ones with its
    // own error.
    for (const char *opcao : {"--ativar", "--desativar", "--situacao", "--ajuda", "--help", "-h", "-?", "/?", "--versao",
                              "--ATIVAR", "--ativar=x", "--json", "--"})
        QTest::newRow(opcao) << QStringList {QString::fromLatin1(opcao)} << true;
    // An option anywhere in the list is enough, even after a folder.
    QTest::newRow("opção depois da pasta") << QStringList {"D:\\Loja", "--situacao"} << true;
    // The window's own first argument, a folder or file, never does.
    for (const char *pasta : {"C:\\Loja", "/lojas/a", "-ativar", "h", ""})
        QTest::newRow(pasta) << QStringList {QString::fromLatin1(pasta)} << false;
    QTest::newRow("nenhum argumento") << QStringList() << false;
}

void tst_ArgumentosDaLinha::pedeALinhaDeComando()
{
    QFETCH(QStringList, argumentos);
    QTEST(PedeLinhaDeComando(argumentos), "linha");
}

void tst_ArgumentosDaLinha::interpretaOsArgumentos_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<Modo>("modo");
    QTest::addColumn<QDateTime>("fim");
    QTest::addColumn<bool>("confirmado");
    QTest::addColumn<QString>("alvo");
    QTest::addColumn<QString>("erro"); // the start of the error; empty when the line is good

    // The end moment expected when --ativar has no --ate, for a run dated 15/12/2026.
    const QDateTime padrao(QDate(2026, 12, 19), QTime(10, 0));
    // A null QDateTime: the operations that take no --ate must leave the end unset.
    const QDateTime nenhum;
    QTest::newRow("ativar com o fim padrão") << QStringList {"--ativar"} << Modo::Ativar << padrao << false << "" << "";
    QTest::newRow("ativar com --ate e pasta")
        << QStringList {"--ativar", "--ate", "31/01/2027 18:30", "D:\\Loja 2"} << Modo::Ativar
        << QDateTime(QDate(2027, 1, 31), QTime(18, 30)) << false << "D:\\Loja 2" << "";
    QTest::newRow("pasta antes da opção") << QStringList {"/lojas/a", "--situacao"} << Modo::Situacao << nenhum << false
                                          << "/lojas/a" << "";
    QTest::newRow("desativar confirmado") << QStringList {"--desativar", "--sim"} << Modo::Desativar << nenhum << true << ""
                                          << "";
    QTest::newRow("desativar sem confirmação") << QStringList {"--desativar"} << Modo::Desativar << nenhum << false << ""
                                               << "";
    for (const char *ajuda : {"--ajuda", "--help", "-h", "-?", "/?"})
        QTest::newRow(ajuda) << QStringList {QString::fromLatin1(ajuda)} << Modo::Ajuda << nenhum << false << "" << "";
    QTest::newRow("versão") << QStringList {"--versao"} << Modo::Versao << nenhum << false << "" << "";
    QTest::newRow("json") << QStringList {"--situacao", "--json"} << Modo::Situacao << nenhum << false << "" << "";
    // After "--", even text that looks like an option is a target.
    QTest::newRow("-- termina as opções") << QStringList {"--situacao", "--", "--pasta-estranha"} << Modo::Situacao
                                          << nenhum << false << "--pasta-estranha" << "";
    // An empty argument is a place given, one that names nothing.
    QTest::newRow("alvo vazio") << QStringList {"--situacao", ""} << Modo::Situacao << nenhum << false << "" << "";
    QTest::newRow("alvo vazio depois de --") << QStringList {"--situacao", "--", ""} << Modo::Situacao << nenhum << false
                                             << "" << "";
    // Repeating the same operation is accepted, unlike naming two different ones.
    QTest::newRow("a mesma operação duas vezes") << QStringList {"--situacao", "--situacao"} << Modo::Situacao << nenhum
                                                  << false << "" << "";

    QTest::newRow("opção desconhecida") << QStringList {"--ativar", "--forcar"} << Modo::Ativar << nenhum << false << ""
                                        << "Opção desconhecida: --forcar";
    QTest::newRow("maiúsculas") << QStringList {"--ATIVAR"} << Modo::Ativar << nenhum << false << ""
                                << "Opção desconhecida: --ATIVAR";
    QTest::newRow("opção com =") << QStringList {"--ativar=x"} << Modo::Ativar << nenhum << false << ""
                                 << "Opção desconhecida: --ativar=x";
    // After "--", "--ativar" is a target, so no operation is left and that error is what remains.
    QTest::newRow("opção depois de --") << QStringList {"--", "--ativar"} << Modo::Ativar << nenhum << false << ""
                                        << "Escolha uma operação";
    // The shell splits an unquoted date and hour: the error says to quote them.
    QTest::newRow("--ate sem aspas") << QStringList {"--ativar", "--ate", "19/12/2026", "10:00"} << Modo::Ativar << nenhum
                                     << false << "" << "A hora de --ate veio separada da data (use --ate \"DD/MM/AAAA HH:MM\", com a data e a hora entre aspas)";
    QTest::newRow("--ate sem aspas e pasta") << QStringList {"--ativar", "--ate", "19/12/2026", "10:00", "D:\\Loja"}
                                             << Modo::Ativar << nenhum << false << "" << "A hora de --ate veio separada";
    QTest::newRow("--ate sem aspas depois da pasta") << QStringList {"D:\\Loja", "--ativar", "--ate", "19/12/2026", "10:00"}
                                                     << Modo::Ativar << nenhum << false << "" << "A hora de --ate veio separada";
    // Only the start of the message is compared, as with every error row.
    QTest::newRow("duas operações") << QStringList {"--ativar", "--desativar"} << Modo::Ativar << nenhum << false << ""
                                    << "Escolha só uma operação: --ativar ou --desativar.";
    QTest::newRow("--ate sem valor") << QStringList {"--ativar", "--ate"} << Modo::Ativar << nenhum << false << ""
                                     << "Falta a data/hora";
    QTest::newRow("--ate com --desativar") << QStringList {"--desativar", "--ate", "01/01/2030 10:00"} << Modo::Desativar
                                           << nenhum << false << "" << "--ate só vale com --ativar.";
    // The confirmado value here is never checked, because the row ends at its error.
    QTest::newRow("--sim com --ativar") << QStringList {"--ativar", "--sim"} << Modo::Ativar << nenhum << true << ""
                                        << "--sim só vale com --desativar.";
    // Rejected formats: a day that does not exist, one-digit day and month, hour 24, a date with
    // no time, year-first order, a trailing space and minute 60.
    for (const char *ruim : {"31/02/2027 10:00", "1/2/2027 10:00", "01/02/2027 24:00", "01/02/2027", "2027-02-01 10:00",
                             "01/02/2027 10:00 ", "01/02/2027 10:60"})
        QTest::newRow(ruim) << QStringList {"--ativar", "--ate", QString::fromLatin1(ruim)} << Modo::Ativar << nenhum
                            << false << "" << "Data/hora inválida em --ate";
}

void tst_ArgumentosDaLinha::interpretaOsArgumentos()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, erro);
    // The fixed date is the "today" that the default end moment is derived from.
    const ArgumentosDaLinha pedido = InterpretarArgumentos(argumentos, QDate(2026, 12, 15));
    // An empty expected error requires no error at all; otherwise the parser's message must begin
    // with the expected text.
    QVERIFY2(erro.isEmpty() ? pedido.erro.isEmpty() : pedido.erro.startsWith(erro), qPrintable(pedido.erro));
    if (!erro.isEmpty())
        return;
    QTEST(pedido.modo, "modo");
    QTEST(pedido.fim, "fim");
    QTEST(pedido.confirmado, "confirmado");
    QTEST(pedido.alvo, "alvo");
    // temAlvo is true when some target was given, even an empty one: for {"--situacao", ""} alvo
    // is "" yet temAlvo is true.
    QCOMPARE(pedido.temAlvo, !pedido.alvo.isEmpty() || argumentos.contains(QString()));
}

void tst_ArgumentosDaLinha::variasLojas_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QStringList>("alvos");
    QTest::addColumn<QStringList>("listas");
    QTest::addColumn<int>("paralelo");
    QTest::addColumn<bool>("varias");
    QTest::addColumn<QString>("erro"); // the start of the error; empty when the line is good

    // Without --paralelo the limit is 8, and one target alone is not several shops.
    QTest::newRow("um alvo") << QStringList {"--ativar", "a"} << QStringList {"a"} << QStringList() << 8 << false << "";
    QTest::newRow("dois alvos") << QStringList {"--situacao", "a", "b"} << QStringList {"a", "b"} << QStringList() << 8
                                << true << "";
    // The empty target counts as one of the two, so the run covers several shops.
    QTest::newRow("alvo vazio e outro") << QStringList {"--situacao", "", "b"} << QStringList {"", "b"} << QStringList()
                                        << 8 << true << "";
    QTest::newRow("alvos dos dois lados das opções")
        << QStringList {"a", "--desativar", "--sim", "b", "--", "--c"} << QStringList {"a", "b", "--c"} << QStringList() << 8
        << true << "";
    // A list file makes the run one of several shops even when it holds a single shop.
    QTest::newRow("uma lista, mesmo de uma loja só") << QStringList {"--ativar", "--lista", "lojas.txt"} << QStringList()
                                                      << QStringList {"lojas.txt"} << 8 << true << "";
    // "-" is kept as the list's name, as given.
    QTest::newRow("lista na entrada padrão e --paralelo 1")
        << QStringList {"--ativar", "--paralelo", "1", "--lista", "-", "a"} << QStringList {"a"} << QStringList {"-"} << 1
        << true << "";
    QTest::newRow("--paralelo 32") << QStringList {"--ativar", "--paralelo", "32", "a", "b"} << QStringList {"a", "b"}
                                   << QStringList() << 32 << true << "";
    // An unquoted hour after --ate is still refused, with several targets too.
    QTest::newRow("--ate sem aspas entre alvos") << QStringList {"--ativar", "a", "--ate", "19/12/2026", "10:00", "b"}
                                                 << QStringList() << QStringList() << 8 << true << "A hora de --ate veio separada";
    // The first two values sit just outside 1..32, and the rest are a negative number, a large
    // number, a word, a decimal and an empty string.
    for (const char *ruim : {"0", "33", "-1", "1000", "oito", "8.0", ""})
        QTest::newRow(qPrintable(QStringLiteral("--paralelo \"%1\"").arg(QString::fromLatin1(ruim))))
            << QStringList {"--ativar", "--paralelo", QString::fromLatin1(ruim), "a", "b"} << QStringList() << QStringList()
            << 0 << true << "--paralelo pede um número de 1 a 32";
    // --paralelo as the last argument has no value to read.
    QTest::newRow("--paralelo sem número") << QStringList {"--ativar", "a", "b", "--paralelo"} << QStringList()
                                           << QStringList() << 0 << true << "--paralelo pede um número de 1 a 32";
    QTest::newRow("--lista sem arquivo") << QStringList {"--ativar", "--lista"} << QStringList() << QStringList() << 0 << true
                                         << "Falta o arquivo depois de --lista";
}

void tst_ArgumentosDaLinha::variasLojas()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, erro);
    const ArgumentosDaLinha pedido = InterpretarArgumentos(argumentos, QDate(2026, 12, 15));
    // The same error gate as in interpretaOsArgumentos.
    QVERIFY2(erro.isEmpty() ? pedido.erro.isEmpty() : pedido.erro.startsWith(erro), qPrintable(pedido.erro));
    if (!erro.isEmpty())
        return;
    QTEST(pedido.alvos, "alvos");
    QTEST(pedido.listas, "listas");
    QTEST(pedido.paralelo, "paralelo");
    QTEST(pedido.VariasLojas(), "varias");
    // alvo mirrors the first target; value(0) makes it empty when the only source is a list file.
    QCOMPARE(pedido.alvo, pedido.alvos.value(0));
}

// A time in the hour the clock skips when daylight saving time begins: the error says why it is no time.
void tst_ArgumentosDaLinha::horaPuladaDitaComoTal()
{
#ifdef _WIN32
    QSKIP("a Windows process keeps the system's time zone: TZ does not move it");
#endif
    // Saved so the guard below can put the process back as it was.
    const QByteArray antes = qgetenv("TZ");
    qputenv("TZ", "Europe/Lisbon");
    // Restores TZ on every exit, including a failed comparison: it is unset again if it was
    // absent, otherwise set back to its old value.
    const auto voltar = qScopeGuard([&] { antes.isNull() ? qunsetenv("TZ") : qputenv("TZ", antes); });
    // In Lisbon in 2027 the clocks go from 01:00 to 02:00 on 28 March, so 01:30 that day does not
    // exist.
    const ArgumentosDaLinha pedido = InterpretarArgumentos({"--ativar", "--ate", "28/03/2027 01:30"}, QDate(2026, 12, 15));
    QCOMPARE(pedido.erro, QStringLiteral("Data/hora inválida em --ate: \"28/03/2027 01:30\" cai na hora que o relógio "
                                         "deste computador pula quando começa o horário de verão: esse horário não "
                                         "existe neste dia. Escolha outra hora."));
    // 02:00 is the first time that exists after the jump, so it is accepted and kept unchanged.
    const ArgumentosDaLinha depois = InterpretarArgumentos({"--ativar", "--ate", "28/03/2027 02:00"}, QDate(2026, 12, 15));
    QVERIFY2(depois.erro.isEmpty(), qPrintable(depois.erro));
    QCOMPARE(depois.fim, QDateTime(QDate(2027, 3, 28), QTime(2, 0)));
}

QTEST_GUILESS_MAIN(tst_ArgumentosDaLinha)
#include "tst_ArgumentosDaLinha.moc"
