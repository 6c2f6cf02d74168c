/*
 * Drives the program's command line end to end against the tests' database server. Most cases
 * build a throwaway shop database with LojaDeTeste. Each then runs the program, its console twin,
 * or RodarLinhaDeComando in-process with recorded streams, using modes such as --ativar,
 * --desativar and --situacao, with or without --json. Each checks the exit status, the exact lines
 * on standard output and error, and what the database holds afterwards. The anonymous-namespace
 * helpers start the program as a script would, write the shop's closing line and read the single
 * JSON line. Cases that need signals, bash, pipes or /dev/full are compiled only when _WIN32 is
 * not defined, and the file-capture case only when it is.
 */
#include "ComandosSql.h"
#include "ConexaoFirebird.h"
#include "LinhaDeComando.h"
#include "LojaDeTeste.h"
#include "MomentoEscrito.h"
#include "Retransmissor.h"
#include "SaidaDoPrograma.h"
#include "ServidorDeTeste.h"
#include "Textos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <system_error>

#ifndef _WIN32
#include <csignal>
#endif

namespace sdt = servidor_de_teste;

namespace {

// Path of the windowed program under test, fixed at build time by the ZOZURO_PROGRAMA macro; cases
// that want the console twin pass ZOZURO_CONSOLE to Rodar instead.
QString Programa()
{
    return QStringLiteral(ZOZURO_PROGRAMA);
}

// The program itself, as a script would run it: no display, no windowing platform.
Resultado Rodar(const QStringList &argumentos, const QString &programa = Programa())
{
    // The default argument makes the windowed program the target unless a case names a copy of it
    // placed elsewhere or the console twin.
    return RodarComoScript(programa, argumentos);
}

// The line that closes an outcome, naming the shop.
QString LinhaDaLoja(const LojaDeTeste &loja)
{
    // Built with the same separators the program prints, so cases compare it as one whole line; it
    // is, for example, the last line expected after a successful activation or a --situacao.
    return QStringLiteral("Loja: ") + loja.Ini() + QStringLiteral("   |   Servidor: ") + sdt::Servidor() + QStringLiteral("   |   Banco: ") + loja.Banco();
}

QJsonObject Json(const Resultado &r)
{
    // Only an output of exactly one line is taken as the JSON outcome: any progress line leaking
    // to standard output, or no output at all, gives an empty object, which callers treat as a
    // failure.
    if (r.saida.size() != 1)
        return {};
    // A line that is not a JSON object also yields an empty object, because object() on a failed
    // parse is empty.
    return QJsonDocument::fromJson(r.saida.first().toUtf8()).object();
}

} // namespace

class tst_LinhaDeComando : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ativarComEsemAte_data();
    void ativarComEsemAte();
    void desativarPedeConfirmacao();
    void situacaoDeCadaEstado_data();
    void situacaoDeCadaEstado();
    void alvoIndicadoPrecisaExistir_data();
    void alvoIndicadoPrecisaExistir();
    void senhaErradaFalhaSemMostrarASenha();
    void desfechoEmJson_data();
    void desfechoEmJson();
    void redeDeSegurancaPegaQualquerErro();
    void alvoVazioNaoEhNenhum_data();
    void alvoVazioNaoEhNenhum();
    void semCaixasNaoEhSucesso();
    void fimEmColunaDate_data();
    void fimEmColunaDate();
    void linhaPresaAlemDoPrazoEhParcial_data();
    void linhaPresaAlemDoPrazoEhParcial();
    void esperaSoNoTerminal_data();
    void esperaSoNoTerminal();
#ifndef _WIN32
    // These cases send POSIX signals, run bash and head, and write to /dev/full, so they are
    // declared only where _WIN32 is not defined.
    void interrupcaoEsperaOFimDoTrabalho_data();
    void interrupcaoEsperaOFimDoTrabalho();
    void saidaFechadaNuncaDeixaMeioTrocado();
    void discoCheioNaoEhSucesso();
    void comoOSistemaOComeca_data();
    void comoOSistemaOComeca();
#endif
#ifdef _WIN32
    // Reads back captured output in the Windows code page, so it is declared only on Windows.
    void saidaNumArquivo();
#endif

private:
    std::unique_ptr<LojaDeTeste> m_loja;
};

void tst_LinhaDeComando::initTestCase()
{
    // Every case reaches the server through a shop ini holding the SYSDBA password, so without it
    // the whole run stops here rather than failing case by case.
    QVERIFY2(!sdt::SenhaSysdba().isEmpty(), "senha do SYSDBA do servidor dos testes não encontrada");
}

void tst_LinhaDeComando::ativarComEsemAte_data()
{
    QTest::addColumn<QStringList>("ate");
    QTest::addColumn<QDateTime>("fim");
    QTest::addColumn<QString>("programa");
    // Nine days ahead at 18:30, written dd/MM/yyyy HH:mm as --ate takes it; e.g. today plus 9 days
    // gives "dd/MM/yyyy 18:30".
    const QDateTime escolhido(QDate::currentDate().addDays(9), QTime(18, 30));
    const QStringList comAte {QStringLiteral("--ate"), escolhido.toString(QStringLiteral("dd/MM/yyyy HH:mm"))};
    // Without --ate the end the test expects is four days from today at 10:00.
    const QDateTime padrao(QDate::currentDate().addDays(4), QTime(10, 0));
    QTest::newRow("com --ate") << comAte << escolhido << Programa();
    // Both windowed rows run the same binary, so the output checked is the script path of the
    // windowed program, not its window.
    QTest::newRow("sem --ate") << QStringList() << padrao << Programa();
#ifndef _WIN32
    // The console twin, with none of the window's libraries, does the same.
    QTest::newRow("gêmeo do console") << comAte << escolhido << QStringLiteral(ZOZURO_CONSOLE);
#endif
}

void tst_LinhaDeComando::ativarComEsemAte()
{
    QFETCH(QStringList, ate);
    QFETCH(QDateTime, fim);
    QFETCH(QString, programa);
    LojaDeTeste loja(QStringLiteral("linha-ativar"), sdt::DdlDaLoja(4, 1));
    QVERIFY(loja.Valida());
    const Resultado r =
        Rodar(QStringList {QStringLiteral("--ativar")} + ate + QStringList {loja.Locais().primeiroArgumento}, programa);
    QCOMPARE(r.erros, QStringList());
    QCOMPARE(r.status, 0);
    // The whole output in order: reading the settings, the settings and server lines, each step,
    // the counts, the outcome line, the banner, a blank line, the closing instruction and the shop
    // line. MomentoEscrito(fim, false) is the form used while writing the moment and true the form
    // in the outcome line.
    const QStringList esperado {QStringLiteral("Lendo configuração..."),
                                QStringLiteral("Configuração: ") + loja.Ini(),
                                QStringLiteral("Servidor: ") + sdt::Servidor() + QStringLiteral("   |   Banco: ") + loja.Banco(),
                                QStringLiteral("Conectando ao banco de dados..."),
                                QStringLiteral("Ativando contingência nos caixas..."),
                                QStringLiteral("Gravando fim da contingência: ") + MomentoEscrito(fim, false) + QStringLiteral("..."),
                                QStringLiteral("Desconectando..."),
                                QStringLiteral("Caixas atualizados (MSAUT): 4   |   PADRAO: 1 registro(s)"),
                                QStringLiteral("Contingência ATIVADA até ") + MomentoEscrito(fim, true),
                                QStringLiteral("ATIVAÇÃO DE CONTINGÊNCIA CONCLUÍDA COM SUCESSO EM TODOS OS CAIXAS!"),
                                QString(),
                                QStringLiteral("FECHE O ZOZURORAV E ABRA NOVAMENTE."),
                                LinhaDaLoja(loja)};
    QCOMPARE(r.saida, esperado);
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")), QStringList {"4"});
    // The stored timestamp reads back with four fractional digits, so the test appends a literal 0
    // to zzz; an end at 18:30 reads as "yyyy-MM-dd 18:30:00.0000".
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT fimcontigencianfce FROM PADRAO")),
             QStringList {fim.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz0"))});
}

void tst_LinhaDeComando::desativarPedeConfirmacao()
{
    LojaDeTeste loja(QStringLiteral("linha-desativar"),
                     sdt::DdlDaLoja(3, 1) + QStringLiteral("UPDATE msaut SET emitircontigencia = 'Y';\n"
                                                          "UPDATE PADRAO SET fimcontigencianfce = '2030-01-01 10:00';\n"));
    QVERIFY(loja.Valida());
    // Here the target is the ini file itself rather than the shop's folder, so both kinds of
    // target are exercised.
    const QString alvo = loja.Ini(); // the settings file itself, this time

    const Resultado semSim = Rodar({QStringLiteral("--desativar"), alvo});
    // Without --sim the program asks on standard error and then refuses with status 3: no standard
    // output at all, the question as the first error line, --sim named in the last, and all three
    // terminals still 'Y'.
    QCOMPARE(semSim.status, 3);
    QCOMPARE(semSim.saida, QStringList());
    QVERIFY2(semSim.erros.last().contains(QStringLiteral("--sim")), qPrintable(semSim.erros.join(u'\n')));
    QCOMPARE(semSim.erros.first(), kPerguntaDesativar);
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")), QStringList {"3"});

    const Resultado comSim = Rodar({QStringLiteral("--desativar"), QStringLiteral("--sim"), alvo});
    QCOMPARE(comSim.erros, QStringList());
    QCOMPARE(comSim.status, 0);
    // Compares from the first deactivation step onward; the reading and connecting lines before it
    // are already covered by the activation case.
    QCOMPARE(comSim.saida.mid(comSim.saida.indexOf(QStringLiteral("Desativando contingência nos caixas..."))),
             (QStringList {QStringLiteral("Desativando contingência nos caixas..."),
                           QStringLiteral("Limpando fim da contingência..."), QStringLiteral("Desconectando..."),
                           QStringLiteral("Caixas atualizados (MSAUT): 3   |   PADRAO: 1 registro(s)"),
                           QStringLiteral("Contingência DESATIVADA"),
                           QStringLiteral("DESATIVAÇÃO DE CONTINGÊNCIA CONCLUÍDA COM SUCESSO EM TODOS OS CAIXAS!"),
                           QString(), QStringLiteral("FECHE O ZOZURORAV E ABRA NOVAMENTE."), LinhaDaLoja(loja)}));
    // All three terminals move to 'N' and the single PADRAO row loses its end moment.
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'N'")), QStringList {"3"});
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM PADRAO WHERE fimcontigencianfce IS NULL")), QStringList {"1"});
}

void tst_LinhaDeComando::situacaoDeCadaEstado_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("linha");
    const QDateTime futuro(QDate::currentDate().addDays(4), QTime(10, 0));
    const QDateTime passado(QDate::currentDate().addDays(-1), QTime(10, 0));
    // Writes an end moment as an SQL literal to the minute, e.g. "UPDATE PADRAO SET
    // fimcontigencianfce = '2030-01-01 10:00';".
    const auto fim = [](const QDateTime &m) {
        return QStringLiteral("UPDATE PADRAO SET fimcontigencianfce = '%1';\n").arg(m.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    };
    // Four terminals in each row. With all at 'Y' and a future end the line reads "4 de 4". With
    // no update, all are 'N'. With caixa > 2, only terminals 3 and 4 are 'Y', giving "2 de 4".
    // With all at 'Y' and yesterday's end, the line says the end has already passed.
    QTest::newRow("todos ativos") << QStringLiteral("UPDATE msaut SET emitircontigencia = 'Y';\n") + fim(futuro)
                                  << QStringLiteral("Contingência ATIVA em 4 de 4 caixas, até ") + MomentoEscrito(futuro, true);
    QTest::newRow("todos desativados") << QString() << QStringLiteral("Contingência DESATIVADA em todos os 4 caixas");
    QTest::newRow("misto") << QStringLiteral("UPDATE msaut SET emitircontigencia = 'Y' WHERE caixa > 2;\n") + fim(futuro)
                           << QStringLiteral("Contingência ATIVA em 2 de 4 caixas, até ") + MomentoEscrito(futuro, true);
    QTest::newRow("fim já passou") << QStringLiteral("UPDATE msaut SET emitircontigencia = 'Y';\n") + fim(passado)
                                   << QStringLiteral("Contingência ATIVA em 4 de 4 caixas, mas o fim da contingência (")
                                          + MomentoEscrito(passado, true) + QStringLiteral(") já passou");
}

void tst_LinhaDeComando::situacaoDeCadaEstado()
{
    QFETCH(QString, sql);
    QFETCH(QString, linha);
    LojaDeTeste loja(QStringLiteral("linha-situacao"), sdt::DdlDaLoja(4, 1) + sql);
    QVERIFY(loja.Valida());
    // Snapshot of every terminal before the run, compared after it, to show --situacao changes
    // nothing.
    const QStringList antes = loja.Consultar(QStringLiteral("SELECT caixa, emitircontigencia FROM msaut ORDER BY caixa"));
    const Resultado r = Rodar({QStringLiteral("--situacao"), loja.Locais().primeiroArgumento});
    QCOMPARE(r.erros, QStringList());
    QCOMPARE(r.status, 0);
    QCOMPARE(r.saida, QStringList({linha, LinhaDaLoja(loja)}));
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT caixa, emitircontigencia FROM msaut ORDER BY caixa")), antes);
}

void tst_LinhaDeComando::alvoIndicadoPrecisaExistir_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("alvo");   // under the test's folder
    QTest::addColumn<QString>("motivo"); // the warning's third line, with <alvo> for the path given
    // For each of the three modes, one folder with a misspelt name and one existing folder without
    // an ini.
    for (const char *modo : {"--ativar", "--desativar", "--situacao"}) {
        const QString m = QString::fromLatin1(modo);
        QTest::newRow(qPrintable(m + QStringLiteral(" pasta com erro de digitação"))) << m << "loja-com-TYPO"
                                                                                       << "Não existe: <alvo>";
        QTest::newRow(qPrintable(m + QStringLiteral(" pasta sem loxenda.ini"))) << m << "vazia"
                                                                                 << "A pasta <alvo> não tem o loxenda.ini.";
    }
    // A file path that does not exist inside the empty folder, tried with --situacao alone.
    QTest::newRow("arquivo que não existe") << "--situacao" << "vazia/loxenda.ini" << "Não existe: <alvo>";
}

// A folder or file given that holds no settings file must not fall back to the program's own folder,
// where another shop's loxenda.ini may be: that shop's database stays as it was.
void tst_LinhaDeComando::alvoIndicadoPrecisaExistir()
{
    QFETCH(QString, modo);
    QFETCH(QString, alvo);
    QFETCH(QString, motivo);
    LojaDeTeste outra(QStringLiteral("linha-outra-loja"), sdt::DdlDaLoja(2, 1));
    QVERIFY(outra.Valida());
    QTemporaryDir pasta;
    QVERIFY(QDir(pasta.path()).mkpath(QStringLiteral("vazia")));
    // The program beside the other shop's settings, as in that shop's management-system folder.
    const QString programa = pasta.filePath(QFileInfo(Programa()).fileName());
    QVERIFY(QFile::copy(Programa(), programa));
    QVERIFY(QFile::copy(outra.Ini(), pasta.filePath(QStringLiteral("loxenda.ini"))));

    const QString caminho = pasta.filePath(alvo);
    QStringList argumentos {modo, caminho};
    // --sim lets deactivation get past the confirmation to the settings search; without it the run
    // would stop earlier with status 3.
    if (modo == QStringLiteral("--desativar"))
        argumentos << QStringLiteral("--sim");
    const Resultado r = Rodar(argumentos, programa);
    // Status 2 and a four-line warning whose last line names the given path, e.g. "Não existe:
    // <temp folder>/loja-com-TYPO".
    QCOMPARE(r.status, 2);
    QCOMPARE(r.erros.mid(0, 4), QStringList({kStatusAtencao, QStringLiteral("LOXENDA.INI NÃO ENCONTRADO NO LUGAR INDICADO!"),
                                              QString(), QString(motivo).replace(QStringLiteral("<alvo>"), caminho)}));
    // No "Loja:" line in either stream shows that no shop was opened, and the other shop's two
    // terminals are still 'N'.
    QVERIFY2(!(r.saida + r.erros).join(u'\n').contains(QStringLiteral("Loja:")), qPrintable(r.erros.join(u'\n')));
    QCOMPARE(outra.Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'N'")), QStringList {"2"});
}

void tst_LinhaDeComando::senhaErradaFalhaSemMostrarASenha()
{
    LojaDeTeste loja(QStringLiteral("linha-senha"), sdt::DdlDaLoja(2, 1));
    QVERIFY(loja.Valida());
    // A recognizable password is written into the shop's ini, so any echo of it in the output can
    // be found.
    const QString senha = QStringLiteral("Errada-5e9f");
    loja.EscreverIni(sdt::Servidor(), senha);
    // One mode that writes and one that only reads: both must fail with status 1, put the failure
    // status first on standard error, and never show the password in either stream.
    for (const QString &modo : {QStringLiteral("--ativar"), QStringLiteral("--situacao")}) {
        const Resultado r = Rodar({modo, loja.Locais().primeiroArgumento});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.erros.value(0), kStatusFalha);
        QVERIFY(!(r.saida + r.erros).join(u'\n').contains(senha));
    }
    // The failed activation changed nothing: both terminals are still 'N'.
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'N'")), QStringList {"2"});
}

void tst_LinhaDeComando::desfechoEmJson_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("senha"); // of the shop's ini; empty: the right one
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("desfecho");
    QTest::addColumn<QStringList>("chaves"); // besides operacao, desfecho and status
    QTest::addColumn<QString>("programa");

    // Key groups shared by several rows: the shop's three, and the three about connections open
    // before a switch.
    const QStringList loja {"configuracao", "servidor", "banco"};
    const QStringList anteriores {"conexoes_anteriores", "conexoes_total", "conexoes_vistas"};
    // Each row lists the keys expected besides operacao, desfecho and status. An activation, for
    // instance, also carries fim and the two change counts, and a deactivation the same without
    // fim.
    QTest::newRow("ativar") << QStringList {"--ativar", "--ate", "19/12/2030 10:00"} << "" << 0 << "sucesso"
                            << loja + anteriores + QStringList {"fim", "caixas_alterados", "padroes_alterados"} << Programa();
    QTest::newRow("desativar") << QStringList {"--desativar", "--sim"} << "" << 0 << "sucesso"
                               << loja + anteriores + QStringList {"caixas_alterados", "padroes_alterados"} << Programa();
    QTest::newRow("situacao") << QStringList {"--situacao"} << "" << 0 << "sucesso"
                              << loja + QStringList {"caixas", "em_contingencia", "fins", "conexoes", "conexoes_total",
                                                     "conexoes_vistas"}
                              << Programa();
    // A wrong password yields "erro" with status 1, and the object still names the shop, plus a
    // mensagem and a dica.
    QTest::newRow("senha errada") << QStringList {"--situacao"} << "Errada-5e9f" << 1 << "erro"
                                  << loja + QStringList {"mensagem", "dica"} << Programa();
    QTest::newRow("sem confirmação") << QStringList {"--desativar"} << "" << 3 << "sem_confirmacao"
                                     << QStringList {"mensagem"} << Programa();
    // An --ate that is not a date is a usage error, with status 3.
    QTest::newRow("uso") << QStringList {"--ativar", "--ate", "amanhã"} << "" << 3 << "uso" << QStringList {"mensagem"}
                         << Programa();
    // The console twin ends its process as soon as the outcome is written: all of it is there, with its status.
    QTest::newRow("gêmeo do console: ativar")
        << QStringList {"--ativar", "--ate", "19/12/2030 10:00"} << "" << 0 << "sucesso"
        << loja + anteriores + QStringList {"fim", "caixas_alterados", "padroes_alterados"} << QStringLiteral(ZOZURO_CONSOLE);
    QTest::newRow("gêmeo do console: senha errada") << QStringList {"--situacao"} << "Errada-5e9f" << 1 << "erro"
                                                    << loja + QStringList {"mensagem", "dica"}
                                                    << QStringLiteral(ZOZURO_CONSOLE);
}

// One JSON object on standard output, whatever the outcome; progress only on standard error.
void tst_LinhaDeComando::desfechoEmJson()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, senha);
    QFETCH(int, status);
    QFETCH(QString, desfecho);
    QFETCH(QStringList, chaves);
    QFETCH(QString, programa);
    // The seed has terminal 1 of 3 in contingency and an end on 2030-01-02 10:00, which the
    // --situacao row reads back.
    LojaDeTeste loja(QStringLiteral("linha-json"),
                     sdt::DdlDaLoja(3, 1) + QStringLiteral("UPDATE msaut SET emitircontigencia = 'Y' WHERE caixa = 1;\n"
                                                          "UPDATE PADRAO SET fimcontigencianfce = '2030-01-02 10:00';\n"));
    QVERIFY(loja.Valida());
    if (!senha.isEmpty())
        loja.EscreverIni(sdt::Servidor(), senha);
    // The operator << appends --json and the shop to the fetched copy of the arguments, so the
    // target stays last.
    const Resultado r = Rodar(argumentos << QStringLiteral("--json") << loja.Locais().primeiroArgumento, programa);
    QCOMPARE(r.status, status);
    // ASCII alone, whatever code page a reader of the pipe assumes; accents come as \uXXXX escapes.
    const QString texto = r.saida.join(u'\n');
    // Every character of standard output must be below 0x80.
    QVERIFY2(std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() < 0x80; }), qPrintable(texto));
    const QJsonObject objeto = Json(r);
    QVERIFY2(!objeto.isEmpty(), qPrintable(r.saida.join(u'\n')));
    QCOMPARE(objeto.value(QStringLiteral("desfecho")).toString(), desfecho);
    QCOMPARE(objeto.value(QStringLiteral("status")).toInt(), status);
    // QJsonObject::keys() comes back sorted, so the expected list is sorted too, and the
    // comparison demands exactly these keys, no more and no fewer.
    QStringList esperadas = chaves + QStringList {"desfecho", "status", "operacao"};
    std::sort(esperadas.begin(), esperadas.end());
    QCOMPARE(objeto.keys(), esperadas);
    // With no password given, the ini holds the real SYSDBA password, and that one must not leak
    // either.
    QVERIFY(!r.erros.join(u'\n').contains(senha.isEmpty() ? sdt::SenhaSysdba() : senha));
    QVERIFY(!r.saida.join(u'\n').contains(senha.isEmpty() ? sdt::SenhaSysdba() : senha));
    if (objeto.contains(QStringLiteral("banco")))
        QCOMPARE(objeto.value(QStringLiteral("banco")).toString(), loja.Banco());
    if (argumentos.first() == QStringLiteral("--ativar") && status == 0) {
        // "19/12/2030 10:00" comes back in ISO form. Three terminals count as changed even though
        // terminal 1 was already 'Y', because every row of msaut is updated.
        QCOMPARE(objeto.value(QStringLiteral("fim")).toString(), QStringLiteral("2030-12-19T10:00:00"));
        QCOMPARE(objeto.value(QStringLiteral("caixas_alterados")).toInt(), 3);
        // Progress such as the activating step goes to standard error in JSON mode, which keeps
        // standard output to the one object.
        QVERIFY(r.erros.contains(kStatusAtivando)); // progress went to standard error
    }
    if (argumentos.first() == QStringLiteral("--situacao") && status == 0) {
        // Matches the seed: three terminals, one in contingency, and one distinct end moment.
        QCOMPARE(objeto.value(QStringLiteral("caixas")).toInt(), 3);
        QCOMPARE(objeto.value(QStringLiteral("em_contingencia")).toInt(), 1);
        QCOMPARE(objeto.value(QStringLiteral("fins")).toArray(), QJsonArray {QStringLiteral("2030-01-02T10:00:00")});
    }
}


void tst_LinhaDeComando::alvoVazioNaoEhNenhum_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::newRow("--situacao \"\"") << QStringList {"--situacao", ""};
    // "--" ends the options, so the empty string after it is still the target.
    QTest::newRow("--situacao -- \"\"") << QStringList {"--situacao", "--", ""};
    QTest::newRow("--ativar \"\"") << QStringList {"--ativar", ""};
    QTest::newRow("--desativar --sim \"\"") << QStringList {"--desativar", "--sim", ""};
}

// An empty argument (a script's unset variable in quotes) names no place: it never falls back to the
// settings beside the program, which may be another shop's.
void tst_LinhaDeComando::alvoVazioNaoEhNenhum()
{
    QFETCH(QStringList, argumentos);
    LojaDeTeste outra(QStringLiteral("linha-vazio-outra"), sdt::DdlDaLoja(2, 1));
    QVERIFY(outra.Valida());
    QTemporaryDir pasta;
    const QString programa = pasta.filePath(QFileInfo(Programa()).fileName());
    QVERIFY(QFile::copy(Programa(), programa));
    QVERIFY(QFile::copy(outra.Ini(), pasta.filePath(QStringLiteral("loxenda.ini"))));

    // Run from a copy of the program placed beside another shop's ini, as in
    // alvoIndicadoPrecisaExistir.
    const Resultado r = Rodar(argumentos, programa);
    QCOMPARE(r.status, 2);
    QVERIFY(r.saida.size() <= 1); // at most the progress line before the settings search
    // Status 2, and the empty target is shown as a quoted empty string rather than as a folder.
    QCOMPARE(r.erros.mid(0, 4), QStringList({kStatusAtencao, QStringLiteral("LOXENDA.INI NÃO ENCONTRADO NO LUGAR INDICADO!"),
                                              QString(), QStringLiteral("Não existe: \"\"")}));
    QVERIFY(!r.erros.join(u'\n').contains(QStringLiteral("Loja:")));
    QCOMPARE(outra.Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'N'")), QStringList {"2"});
}

// An empty msaut is most likely another database than the shop's: a warning naming it, and nothing written.
void tst_LinhaDeComando::semCaixasNaoEhSucesso()
{
    // DdlDaLoja(0, 1) leaves msaut with no terminals and PADRAO with one row.
    LojaDeTeste loja(QStringLiteral("linha-sem-caixas"), sdt::DdlDaLoja(0, 1));
    QVERIFY(loja.Valida());
    const Resultado r = Rodar({QStringLiteral("--ativar"), QStringLiteral("--json"), loja.Locais().primeiroArgumento});
    // Status 2 with an aviso_de_configuracao outcome. The message names the database, the server
    // and the ini, there are no change counts, and PADRAO's end is still null.
    QCOMPARE(r.status, 2);
    const QJsonObject objeto = Json(r);
    QCOMPARE(objeto.value(QStringLiteral("desfecho")).toString(), QStringLiteral("aviso_de_configuracao"));
    QCOMPARE(objeto.value(QStringLiteral("mensagem")).toString(),
             QStringLiteral("NENHUM CAIXA CADASTRADO NA TABELA MSAUT!\r\n\r\nO banco de dados %1 no servidor %2 "
                            "não tem nenhum caixa na tabela msaut: provavelmente não é o banco da loja.\r\n\r\nConfira "
                            "o Caminho e o Servidor em %3 e execute novamente.")
                 .arg(loja.Banco(), sdt::Servidor(), loja.Ini()));
    QVERIFY(!objeto.contains(QStringLiteral("caixas_alterados")));
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM PADRAO WHERE fimcontigencianfce IS NULL")), QStringList {"1"});
}

void tst_LinhaDeComando::fimEmColunaDate_data()
{
    QTest::addColumn<QString>("ddl");
    QTest::addColumn<QString>("fim"); // as the state line writes it
    // Tables written by hand so that the end column is a DATE rather than the TIMESTAMP of
    // DdlDaLoja.
    const QString tabelas = QStringLiteral("CREATE TABLE msaut (caixa INTEGER NOT NULL PRIMARY KEY, emitircontigencia CHAR(1));\n"
                                           "CREATE TABLE PADRAO (id INTEGER NOT NULL PRIMARY KEY, fimcontigencianfce DATE);\n"
                                           "INSERT INTO msaut VALUES (1, 'Y');\n");
    // A dialect 3 DATE carries no time, so 2030-12-19 reads as midnight of that day.
    QTest::newRow("DATE do dialeto 3") << tabelas + QStringLiteral("INSERT INTO PADRAO VALUES (1, '2030-12-19');\n")
                                       << MomentoEscrito(QDateTime(QDate(2030, 12, 19), QTime(0, 0)), true);
    // Dialect 1's DATE holds the time of day too.
    QTest::newRow("DATE do dialeto 1") << QStringLiteral("SET SQL DIALECT 1;\n") + tabelas
                                              + QStringLiteral("INSERT INTO PADRAO VALUES (1, '2030-12-19 10:00');\n")
                                       << MomentoEscrito(QDateTime(QDate(2030, 12, 19), QTime(10, 0)), true);
}

void tst_LinhaDeComando::fimEmColunaDate()
{
    QFETCH(QString, ddl);
    QFETCH(QString, fim);
    LojaDeTeste loja(QStringLiteral("linha-date"), ddl);
    QVERIFY(loja.Valida());
    const Resultado r = Rodar({QStringLiteral("--situacao"), loja.Locais().primeiroArgumento});
    QCOMPARE(r.erros, QStringList());
    QCOMPARE(r.status, 0);
    QCOMPARE(r.saida.value(0), QStringLiteral("Contingência ATIVA em 1 de 1 caixas, até ") + fim);
}

void tst_LinhaDeComando::linhaPresaAlemDoPrazoEhParcial_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("estado"); // msaut afterwards
    QTest::newRow("ativar, texto") << QStringList {"--ativar", "--ate", "19/12/2030 10:00"} << "Y";
    QTest::newRow("desativar, JSON") << QStringList {"--desativar", "--sim", "--json"} << "N";
}

// The defaults row held by another terminal past the lock wait: the terminals are switched, the end moment
// is not, and the outcome says exactly that, with status 4.
void tst_LinhaDeComando::linhaPresaAlemDoPrazoEhParcial()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, estado);
    // For deactivation the shop starts fully activated, so the switch to 'N' is visible; for
    // activation it starts all 'N'.
    const bool desativar = argumentos.first() == QStringLiteral("--desativar");
    LojaDeTeste loja(QStringLiteral("linha-parcial"),
                     sdt::DdlDaLoja(2, 1) + (desativar ? QStringLiteral("UPDATE msaut SET emitircontigencia = 'Y';\n"
                                                                       "UPDATE PADRAO SET fimcontigencianfce = '2030-01-01 10:00';\n")
                                                       : QString()));
    QVERIFY(loja.Valida());
    // A no-op update holds the one PADRAO row. msaut stays free, so the terminals switch while the
    // second statement waits past the lock timeout and fails, which gives status 4.
    const auto outroCaixa = loja.OutroCaixaSegurando(QStringLiteral("UPDATE PADRAO SET id = id"));
    const Resultado r = Rodar(argumentos << loja.Locais().primeiroArgumento);
    QCOMPARE(r.status, 4);
    if (desativar) {
        const QJsonObject objeto = Json(r);
        QCOMPARE(objeto.value(QStringLiteral("desfecho")).toString(), QStringLiteral("parcial"));
        QCOMPARE(objeto.value(QStringLiteral("caixas_alterados")).toInt(), 2);
        QCOMPARE(objeto.value(QStringLiteral("padroes_alterados")).toInt(), 0);
        // In JSON the partial outcome says which half was written: the terminals yes, the end
        // moment no, with zero PADRAO rows changed.
        QCOMPARE(objeto.value(QStringLiteral("caixas_gravados")).toString(), QStringLiteral("sim"));
        QCOMPARE(objeto.value(QStringLiteral("fim_gravado")).toString(), QStringLiteral("nao"));
        // The server's lock-conflict text reaches the outcome's message.
        QVERIFY(objeto.value(QStringLiteral("mensagem")).toString().contains(QStringLiteral("deadlock")));
    } else {
        // The text outcome starts at the incomplete status line, preceded on standard error by the
        // progress lines.
        const int inicio = r.erros.indexOf(kStatusIncompleta);
        QVERIFY2(inicio >= 0, qPrintable(r.erros.join(u'\n')));
        QCOMPARE(r.erros.mid(inicio, 4), (QStringList {kStatusIncompleta, QStringLiteral("ATIVAÇÃO INCOMPLETA!"), QString(),
                                                       QStringLiteral("Os caixas JÁ ESTÃO em contingência; o fim da "
                                                                      "contingência NÃO foi gravado.")}));
        QVERIFY(r.erros.contains(QStringLiteral("deadlock")));
        // The terminal holding the row was connected before the switch: it is named, before the shop's line.
        QCOMPARE(r.erros.mid(r.erros.size() - 4, 2),
                 (QStringList {QStringLiteral("Repita a ativação: os dois comandos podem ser repetidos sem risco."),
                               QStringLiteral("Conexões abertas antes da troca e ainda ativas: 1")}));
        QCOMPARE(r.erros.last(), LinhaDaLoja(loja));
    }
    // Both terminals end at the letter given for the row: 'Y' after the partial activation, 'N'
    // after the partial deactivation.
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = '") + estado
                            + QStringLiteral("'")),
             QStringList {"2"});
}

void tst_LinhaDeComando::esperaSoNoTerminal_data()
{
    QTest::addColumn<bool>("json");
    QTest::addColumn<bool>("terminal");
    QTest::newRow("JSON, erros num terminal") << true << true;
    QTest::newRow("texto, erros num arquivo") << false << false;
}

// A held row keeps a statement waiting: on a terminal, standard error counts the wait in one line written
// over itself and cleared before anything else is written; standard output never has it, nor does a
// standard error that is no terminal.
void tst_LinhaDeComando::esperaSoNoTerminal()
{
    QFETCH(bool, json);
    QFETCH(bool, terminal);
    // Records both streams in memory and decides whether standard error counts as a terminal, so
    // the wait line can be tested without a real terminal.
    struct Gravadas : SaidasDaLinha {
        bool terminal = false;
        QString saida, erros;
        void Saida(const QString &t) override { saida += t; }
        void Erros(const QString &t) override { erros += t; }
        bool ErrosNumTerminal() const override { return terminal; }
    } gravadas;
    gravadas.terminal = terminal;
    LojaDeTeste loja(QStringLiteral("linha-espera"), sdt::DdlDaLoja(2, 1));
    QVERIFY(loja.Valida());
    // The held PADRAO row keeps the second statement waiting long enough for the wait count to
    // appear, and the run ends as a partial with status 4.
    const auto outroCaixa = loja.OutroCaixaSegurando(QStringLiteral("UPDATE PADRAO SET id = id"));
    QStringList argumentos {QStringLiteral("--ativar"), QStringLiteral("--ate"), QStringLiteral("19/12/2030 10:00")};
    if (json)
        argumentos << QStringLiteral("--json");
    const int status = RodarLinhaDeComando(argumentos << loja.Locais().primeiroArgumento, QString(), QString(),
                                           Executavel::Console, gravadas);
    QCOMPARE(status, 4);
    // In JSON the standard output must still parse as one object whose outcome is "parcial", so
    // the wait line must not reach it.
    QVERIFY(!gravadas.saida.contains(QStringLiteral("aguardando")));
    if (json)
        QCOMPARE(QJsonDocument::fromJson(gravadas.saida.toUtf8()).object().value(QStringLiteral("desfecho")).toString(),
                 QStringLiteral("parcial"));
    if (!terminal) {
        QVERIFY(!gravadas.erros.contains(QStringLiteral("aguardando")));
        return;
    }
    // The first count shown is kEsperaVisivel seconds out of kPrazoDeRespostaSegundos, preceded by
    // a carriage return so that each count overwrites the last.
    const QString primeira = QStringLiteral("\raguardando o servidor: %1 s de %2")
                                 .arg(kEsperaVisivel).arg(ConexaoFirebird::kPrazoDeRespostaSegundos);
    QVERIFY2(gravadas.erros.contains(primeira), qPrintable(gravadas.erros));
    // Cleared once the step ended: blanks over the last count, and the line begins again.
    const int ultima = gravadas.erros.lastIndexOf(QStringLiteral("\raguardando"));
    // After the last count, spaces between two carriage returns blank the line. There must be at
    // least as many spaces as the first count's characters, its leading \r excepted.
    const QRegularExpressionMatch apagada = QRegularExpression(QStringLiteral("\r( +)\r")).match(gravadas.erros, ultima);
    QVERIFY(apagada.hasMatch());
    QVERIFY(apagada.capturedLength(1) >= primeira.size() - 1);
}

#ifndef _WIN32
namespace {

// Must match, byte for byte in UTF-8, the line the program writes on standard error when a signal
// arrives.
const QString kAvisoDeInterrupcao = QStringLiteral("Interrupção recebida: o programa termina assim que o trabalho no "
                                                   "banco de dados acabar e o desfecho for escrito.");

// Whether each half of an activation to `fim` is in the database: "ativada", "desativada" or what is there.
QString EstadoDaLoja(const LojaDeTeste &loja)
{
    // E.g. "2 caixas Y, fins: 1" means both halves of an activation to 2030-12-19 10:00 are in,
    // and "0 caixas Y, fins: 0" that the shop is fully deactivated.
    return loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")).join(u' ')
           + QStringLiteral(" caixas Y, fins: ")
           + loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM PADRAO WHERE fimcontigencianfce = '2030-12-19 10:00'")).join(u' ');
}

} // namespace

void tst_LinhaDeComando::interrupcaoEsperaOFimDoTrabalho_data()
{
    QTest::addColumn<int>("sinal");
    QTest::addColumn<QString>("tabela"); // the one whose row another terminal holds for a moment; none: the
                                         // server is silent for a moment, during the attach
    QTest::addColumn<QString>("passo");  // the progress text after which the signal comes
    // Three signals, each at three points, make nine rows: during the attach with the relay
    // silenced, during the msaut statement, and during the PADRAO statement, each with its row
    // held.
    for (const auto &[sinal, nome] : {std::pair {SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}}) {
        // The Firebird client puts handlers of its own in place while it attaches.
        QTest::newRow(qPrintable(QStringLiteral("%1 na conexão").arg(QLatin1String(nome))))
            << sinal << "" << kStatusConectando;
        QTest::newRow(qPrintable(QStringLiteral("%1 no comando 1").arg(QLatin1String(nome))))
            << sinal << "msaut" << kStatusAtivando;
        QTest::newRow(qPrintable(QStringLiteral("%1 no comando 2").arg(QLatin1String(nome))))
            << sinal << "PADRAO" << "Gravando fim da contingência: ";
    }
}

// Ctrl+C, kill or a dropped session while a statement waits: the program says it heard, finishes both
// statements, writes the outcome and ends with its status. The shop is never left half-switched.
void tst_LinhaDeComando::interrupcaoEsperaOFimDoTrabalho()
{
    QFETCH(int, sinal);
    QFETCH(QString, tabela);
    QFETCH(QString, passo);
    Retransmissor rele;
    // The shop is reached through the Retransmissor's local port, so the test can silence the
    // server during the attach.
    LojaDeTeste loja(QStringLiteral("linha-sinal"), sdt::DdlDaLoja(2, 1), QStringLiteral("127.0.0.1/%1").arg(rele.Porta()));
    QVERIFY(loja.Valida());
    std::unique_ptr<ConexaoFirebird> outroCaixa;
    if (tabela.isEmpty())
        rele.Silenciar();
    else
        outroCaixa = loja.OutroCaixaSegurando(QStringLiteral("UPDATE %1 SET %2 = %2")
                                                  .arg(tabela, tabela == QStringLiteral("msaut") ? QStringLiteral("caixa")
                                                                                                 : QStringLiteral("id")));
    QProcess processo;
    processo.start(QStringLiteral(ZOZURO_CONSOLE), {QStringLiteral("--ativar"), QStringLiteral("--ate"),
                                                    QStringLiteral("19/12/2030 10:00"), loja.Locais().primeiroArgumento});
    QString saida;
    // Standard output is accumulated across polls until the step's progress text appears, up to 10
    // s, so the signal comes after that step has begun.
    QTRY_VERIFY_WITH_TIMEOUT((saida += QString::fromUtf8(processo.readAllStandardOutput())).contains(passo), 10000);
    if (outroCaixa) // the statement is waiting on the row now
        QVERIFY(sdt::EsperarInstrucaoEmCurso(loja.Banco(), tabela == QStringLiteral("msaut") ? QStringLiteral("SET M.emitircontigencia")
                                                                                             : QStringLiteral("SET P.fimcontigencianfce")));
    else
        QTest::qWait(200); // the statement went into the silence: nothing on the server to look at
    ::kill(pid_t(processo.processId()), sinal);
    QByteArray erros;
    QTRY_VERIFY2_WITH_TIMEOUT((erros += processo.readAllStandardError()).contains(kAvisoDeInterrupcao.toUtf8()),
                              erros.constData(), 5000);
    // Having printed the warning, the process must still be running: it does not exit until the
    // work ends.
    QCOMPARE(processo.state(), QProcess::Running);
    // Releasing the row, or resuming the relay, lets the held statement finish; then the process
    // has 30 s to end.
    outroCaixa.reset(); // the other terminal lets go, or the server speaks again: the operation goes on
    rele.Retomar();
    QVERIFY(processo.waitForFinished(30000));
    QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
    // Status 0 and the success banner despite the signal, with both halves of the activation in
    // the database.
    QCOMPARE(processo.exitCode(), 0);
    saida += QString::fromUtf8(processo.readAllStandardOutput());
    QVERIFY2(saida.contains(QStringLiteral("ATIVAÇÃO DE CONTINGÊNCIA CONCLUÍDA COM SUCESSO")), qPrintable(saida));
    QCOMPARE(EstadoDaLoja(loja), QStringLiteral("2 caixas Y, fins: 1"));
}

// Piped into `head -n K` for every K: the pipe closes at any point of the output, and the switch still
// ends whole (never half), with a status that is 0 only when everything was written.
void tst_LinhaDeComando::saidaFechadaNuncaDeixaMeioTrocado()
{
    LojaDeTeste loja(QStringLiteral("linha-head"), sdt::DdlDaLoja(2, 1));
    QVERIFY(loja.Valida());
    const QStringList ativar {"--ativar", "--ate", "19/12/2030 10:00", loja.Locais().primeiroArgumento};
    const QStringList desativar {"--desativar", "--sim", loja.Locais().primeiroArgumento};
    const QStringList situacao {"--situacao", loja.Locais().primeiroArgumento};
    // Runs the console twin under bash, piped into head -n linhas. $0 is the program and $@ its
    // arguments, and PIPESTATUS[0] passes on the program's status rather than head's. A crash is
    // reported as -1.
    const auto comHead = [](const QStringList &argumentos, int linhas) {
        QProcess bash;
        bash.start(QStringLiteral("/bin/bash"),
                   QStringList {QStringLiteral("-c"), QStringLiteral("\"$0\" \"$@\" | head -n %1 > /dev/null; exit ${PIPESTATUS[0]}").arg(linhas),
                                QStringLiteral(ZOZURO_CONSOLE)}
                       + argumentos);
        bash.waitForFinished(30000);
        return bash.exitStatus() == QProcess::NormalExit ? bash.exitCode() : -1;
    };
    // One full activation gives the line count that bounds K; it also leaves the shop activated,
    // so the loop's first deactivation has work to do.
    const int linhasDaAtivacao = Rodar(ativar, QStringLiteral(ZOZURO_CONSOLE)).saida.size();
    QVERIFY(linhasDaAtivacao > 10);
    // For each K: deactivate, then activate, then read the state. The status must be 0 or 1 every
    // time, and the database must be fully switched after each write.
    for (int k = 1; k <= linhasDaAtivacao; ++k) {
        const QString caso = QStringLiteral("head -n %1").arg(k);
        QVERIFY2(QList<int>({0, 1}).contains(comHead(desativar, k)), qPrintable(caso));
        QCOMPARE(EstadoDaLoja(loja), QStringLiteral("0 caixas Y, fins: 0"));
        QVERIFY2(QList<int>({0, 1}).contains(comHead(ativar, k)), qPrintable(caso));
        QCOMPARE(EstadoDaLoja(loja), QStringLiteral("2 caixas Y, fins: 1"));
        QVERIFY2(QList<int>({0, 1}).contains(comHead(situacao, k)), qPrintable(caso));
    }
    // Nothing read at all: the first line already fails, and no success is claimed.
    QCOMPARE(comHead(situacao, 0), 1);
}

void tst_LinhaDeComando::discoCheioNaoEhSucesso()
{
    LojaDeTeste loja(QStringLiteral("linha-cheio"), sdt::DdlDaLoja(2, 1));
    QVERIFY(loja.Valida());
    QProcess processo;
    // Every write to /dev/full fails, so the JSON outcome cannot be written. The run must end with
    // status 1 and say so on standard error.
    processo.setStandardOutputFile(QStringLiteral("/dev/full"));
    processo.start(QStringLiteral(ZOZURO_CONSOLE), {QStringLiteral("--situacao"), QStringLiteral("--json"),
                                                    loja.Locais().primeiroArgumento});
    QVERIFY(processo.waitForFinished(30000));
    QCOMPARE(processo.exitCode(), 1);
    QVERIFY2(processo.readAllStandardError().contains("ERRO: o desfecho não pôde ser escrito por inteiro na saída padrão"),
             "o erro da escrita não foi dito");
}

void tst_LinhaDeComando::comoOSistemaOComeca_data()
{
    // A bash command line: $P the program, $L the shop's folder, $I its settings file, $T a folder of the
    // test's own. Under `script` (a terminal) standard output and error come together.
    QTest::addColumn<QString>("comando");
    QTest::addColumn<bool>("terminal");  // run on a terminal of its own
    QTest::addColumn<bool>("semPadrao"); // PADRAO has no end moment's column: the second statement fails
    QTest::addColumn<int>("soltarEm");   // ms after the start when another terminal lets go of msaut; 0: no one holds it
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("contem"); // in what was written, when given
    QTest::addColumn<QString>("naoContem");
    QTest::addColumn<QString>("estado");
    const QString ativar = QStringLiteral("\"$P\" --ativar --ate \"19/12/2030 10:00\" \"$L\"");
    // Backgrounds the program, sleeps the given seconds, sends SIGTERM and waits, so bash exits
    // with the program's own status.
    const QString matarEm = QStringLiteral(" & p=$!; sleep %1; kill -TERM $p; wait $p");
    const QString ativada = QStringLiteral("2 caixas Y, fins: 1");
    // Started by a scheduler or a service with no standard streams: the descriptors 0-2 are the next
    // ones the process opens, and nothing the program writes may reach its database connection.
    QTest::newRow("fluxos 0-2 fechados") << ativar + QStringLiteral(" <&- >&- 2>&-") << false << false << 0 << 0
                                         << "" << "" << ativada;
    // SIGTERM comes at 1 s while the msaut row is held, and the row is let go at 2 s; the
    // activation must still end whole with status 0.
    QTest::newRow("fluxos 0-2 fechados, SIGTERM com a linha presa")
        << ativar + QStringLiteral(" <&- >&- 2>&-") + matarEm.arg(1) << false << false << 2000 << 0 << "" << ""
        << ativada;
    // Only progress lines are lost: the outcome goes whole to standard error.
    QTest::newRow("pipe fechado num desfecho parcial")
        << ativar + QStringLiteral(" | true; exit ${PIPESTATUS[0]}") << false << true << 0 << 4
        << "ATIVAÇÃO INCOMPLETA!" << "ERRO: o desfecho não pôde ser escrito" << "2 caixas Y, fins: ";
    // On a terminal, SIGTERM comes at 3 s while the row is held until 5 s. naoContem checks that
    // the warning does not run on directly after a wait line's text.
    QTest::newRow("aviso de interrupção sobre a linha da espera")
        << ativar + matarEm.arg(3) << true << false << 5000 << 0 << kAvisoDeInterrupcao << "de 20Interrup" << ativada;
    // Creates a folder whose name is built from raw bytes with printf, copies the shop's ini into
    // it, and runs --situacao there. The folder is then removed, and the program's status is kept
    // as the script's.
    QTest::newRow("pasta cujo nome não é UTF-8")
        << QStringLiteral("d=\"$T/loja-$(printf '\\347\\343o')\"; mkdir \"$d\" && cp \"$I\" \"$d/\" && "
                          "\"$P\" --situacao \"$d\"; s=$?; rm -r \"$d\"; exit $s")
        << false << false << 0 << 0 << "Contingência DESATIVADA em todos os 2 caixas" << "" << "0 caixas Y, fins: 0";
}

// The program as the system may start it: standard streams closed, a terminal, a pipe that closes, a
// folder named in another encoding. Each ends with its own status, says what it should, and leaves the
// database whole.
void tst_LinhaDeComando::comoOSistemaOComeca()
{
    QFETCH(QString, comando);
    QFETCH(bool, terminal);
    QFETCH(bool, semPadrao);
    QFETCH(int, soltarEm);
    QFETCH(int, status);
    QFETCH(QString, contem);
    QFETCH(QString, naoContem);
    QFETCH(QString, estado);
    QString ddl = sdt::DdlDaLoja(2, 1);
    // Drops the end column from PADRAO's definition and from its insert, so the second statement
    // of an activation fails.
    if (semPadrao)
        ddl.replace(QStringLiteral(", fimcontigencianfce TIMESTAMP)"), QStringLiteral(")"))
            .replace(QStringLiteral("INSERT INTO PADRAO (id, fimcontigencianfce) VALUES (1, NULL)"),
                     QStringLiteral("INSERT INTO PADRAO (id) VALUES (1)"));
    LojaDeTeste loja(QStringLiteral("linha-sistema"), ddl);
    QVERIFY(loja.Valida());
    // The skip comes after the shop has been built, so LojaDeTeste's own teardown still runs.
    if (terminal && QStandardPaths::findExecutable(QStringLiteral("script")).isEmpty())
        QSKIP("no script(1) to give the program a terminal");
    std::unique_ptr<ConexaoFirebird> outroCaixa;
    if (soltarEm > 0)
        outroCaixa = loja.OutroCaixaSegurando(QStringLiteral("UPDATE msaut SET caixa = caixa"));
    QTemporaryDir pasta;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("P"), QStringLiteral(ZOZURO_CONSOLE));
    ambiente.insert(QStringLiteral("L"), loja.Locais().primeiroArgumento);
    ambiente.insert(QStringLiteral("I"), loja.Ini());
    // The command's placeholders arrive as environment variables; $C lets script hand the whole
    // command to bash -c without quoting it twice.
    ambiente.insert(QStringLiteral("T"), pasta.path());
    ambiente.insert(QStringLiteral("C"), comando);
    QProcess bash;
    bash.setProcessEnvironment(ambiente);
    if (terminal)
        bash.start(QStringLiteral("script"), {QStringLiteral("-qec"), QStringLiteral("bash -c \"$C\""), QStringLiteral("/dev/null")});
    else
        bash.start(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), comando});
    QVERIFY(bash.waitForStarted(5000));
    // Lets go of the msaut row soltarEm ms after the start, while the program's statement waits on
    // it.
    if (outroCaixa) {
        QTest::qWait(soltarEm);
        outroCaixa.reset();
    }
    // On a timeout the database state is logged; the state comparison below then fails.
    if (!bash.waitForFinished(60000))
        qInfo("ainda rodando após 60 s; o banco tem %s", qPrintable(EstadoDaLoja(loja)));
    QCOMPARE(bash.state(), QProcess::NotRunning);
    // Both streams are merged: under script they already arrive together on standard output.
    const QString escrito = QString::fromUtf8(bash.readAllStandardOutput() + bash.readAllStandardError());
    QCOMPARE(bash.exitStatus(), QProcess::NormalExit);
    if (bash.exitCode() != status)
        qInfo("status %d, o banco tem %s: %s", bash.exitCode(), qPrintable(EstadoDaLoja(loja)), qPrintable(escrito));
    QCOMPARE(bash.exitCode(), status);
    QVERIFY2(escrito.contains(contem), qPrintable(escrito));
    if (!naoContem.isEmpty())
        QVERIFY2(!escrito.contains(naoContem), qPrintable(escrito));
    // Without the end column, EstadoDaLoja's PADRAO query cannot run, so only the two terminals
    // switched to 'Y' are checked.
    if (semPadrao)
        QCOMPARE(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")), QStringList {"2"});
    else
        QCOMPARE(EstadoDaLoja(loja), estado);
}
#endif

// An error that is not the program's own ends with a message on standard error and status 1, never in
// a crash (whose status would mean something else).
void tst_LinhaDeComando::redeDeSegurancaPegaQualquerErro()
{
    struct Gravadas : SaidasDaLinha {
        QString saida, erros;
        void Saida(const QString &t) override { saida += t; }
        void Erros(const QString &t) override { erros += t; }
    };
    Gravadas gravadas;
    // A std::system_error thrown from the body ends as status 1, with "ERRO INESPERADO: " followed
    // by what() on standard error and nothing on standard output.
    const int status = ComRedeDeSeguranca(gravadas, []() -> int {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again), "thread");
    });
    QCOMPARE(status, 1);
    QVERIFY2(gravadas.erros.startsWith(QStringLiteral("ERRO INESPERADO: thread")), qPrintable(gravadas.erros));
    QVERIFY(gravadas.saida.isEmpty());
    // An exception that is no std::exception also ends as status 1.
    QCOMPARE(ComRedeDeSeguranca(gravadas, []() -> int { throw 42; }), 1);
    // A body that returns normally has its status passed through unchanged.
    QCOMPARE(ComRedeDeSeguranca(gravadas, [] { return 2; }), 2);
}

#ifdef _WIN32
// Output captured in a file reads back as the accented text it is, in the code page Windows programs read.
void tst_LinhaDeComando::saidaNumArquivo()
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("saida.txt"));
    QProcess processo;
    processo.setStandardOutputFile(arquivo);
    // --ajuda writes the usage text and ends with status 0.
    processo.start(Programa(), {QStringLiteral("--ajuda")});
    QVERIFY(processo.waitForFinished(60000));
    QCOMPARE(processo.exitCode(), 0);
    QFile lido(arquivo);
    QVERIFY(lido.open(QIODevice::ReadOnly));
    const QByteArray bytes = lido.readAll();
    // Lines end in \r\n; Linhas decodes the bytes back into text, and the accented help line must
    // come back exactly.
    QVERIFY(bytes.contains("\r\n"));
    const QStringList linhas = Linhas(bytes);
    QVERIFY2(linhas.contains(QStringLiteral("  --situacao   mostra a situação atual dos caixas e as conexões com o banco, sem alterar nada")),
             qPrintable(linhas.join(u'\n')));
}
#endif

// Runs under a QCoreApplication with no GUI, since every program run here goes through scripts,
// processes or in-process calls.
QTEST_GUILESS_MAIN(tst_LinhaDeComando)
#include "tst_LinhaDeComando.moc"
