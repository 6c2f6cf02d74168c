#include "ConexaoFirebird.h"
#include "LojaDeTeste.h"
#include "OperacaoEmTeste.h"
#include "OperacaoDeContingencia.h"
#include "RelatorioGravado.h"
#include "Retransmissor.h"
#include "ServidorDeTeste.h"
#include "Textos.h"
#include "TextosDoBanco.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

namespace sdt = servidor_de_teste;

// A server that stops answering in the middle of an operation, through a relay that goes silent: the
// operation must end within the deadline, leave nothing behind on the server, and the next one must work.
class tst_ServidorSilencioso : public QObject
{
    Q_OBJECT

private slots:
    void silencioNoMeioTerminaNoPrazo_data();
    void silencioNoMeioTerminaNoPrazo();
    void respostaPerdidaEhConferida_data();
    void respostaPerdidaEhConferida();
    void conferenciaQueFalhaDeixaIncerto();
    void linhasPresasPelaPropriaTransacao();
    void prazosValemComoDitos_data();
    void prazosValemComoDitos();
};

void tst_ServidorSilencioso::silencioNoMeioTerminaNoPrazo_data()
{
    QTest::addColumn<QString>("momento");    // the client call before which the relay goes silent
    QTest::addColumn<int>("ocorrencia");     // which occurrence of that call
    QTest::addColumn<QString>("caixas");     // msaut afterwards
    QTest::addColumn<QString>("fimGravado"); // PADRAO rows with an end moment afterwards
    QTest::addColumn<QString>("semPadrao");  // PADRAO has no end moment's column until the second operation
    QTest::addColumn<QString>("desfecho");
    QTest::addColumn<QString>("mensagem");   // how the database's message begins
    QTest::addColumn<int>("segundos");       // the call deadline
    // The program's own deadline once; the other steps with a shorter one, the same rule in less waiting.
    const int real = ConexaoFirebird::kPrazoDeRespostaSegundos;
    const int curto = 5;
    const auto prazo = [](int segundos) -> QString { return TextoServidorSemResposta(segundos) + kCrLf; };
    // Statement 1: the first execute; statement 2: the second; the commit of statement 1 (it never reaches
    // the server: read back, nothing changed); the rollback of a statement 2 that failed (its column is
    // missing): the terminals' half is in, and the statement's own failure is the message.
    QTest::newRow("durante a conexão") << "isc_attach_database" << 1 << "N" << "0" << "" << "erro" << prazo(real) << real;
    QTest::newRow("durante o comando 1") << "isc_dsql_exec_immed2" << 1 << "N" << "0" << "" << "erro" << prazo(curto)
                                         << curto;
    QTest::newRow("durante o comando 2") << "isc_dsql_exec_immed2" << 2 << "Y" << "0" << "" << "parcial" << prazo(curto)
                                         << curto;
    QTest::newRow("durante a confirmação") << "isc_commit_transaction" << 1 << "N" << "0" << "" << "erro" << prazo(curto)
                                           << curto;
    QTest::newRow("durante o desfazer") << "isc_rollback_transaction" << 1 << "Y" << "" << "sim" << "parcial"
                                        << "Dynamic SQL Error" << curto;
}

void tst_ServidorSilencioso::silencioNoMeioTerminaNoPrazo()
{
    QFETCH(QString, momento);
    QFETCH(int, ocorrencia);
    QFETCH(QString, caixas);
    QFETCH(QString, fimGravado);
    QFETCH(QString, semPadrao);
    QFETCH(QString, desfecho);
    QFETCH(QString, mensagem);
    QFETCH(int, segundos);

    Retransmissor rele;
    QString ddl = sdt::DdlDaLoja(3, 1);
    // PADRAO without the end moment's column: the terminals' statement reads the table, the end moment's
    // fails. The column comes before the second operation.
    if (!semPadrao.isEmpty())
        ddl.replace(QStringLiteral(", fimcontigencianfce TIMESTAMP)"), QStringLiteral(")"))
            .replace(QStringLiteral("INSERT INTO PADRAO (id, fimcontigencianfce) VALUES (1, NULL)"),
                     QStringLiteral("INSERT INTO PADRAO (id) VALUES (1)"));
    LojaDeTeste loja(QStringLiteral("silencio"), ddl, QStringLiteral("127.0.0.1/%1").arg(rele.Porta()));
    QVERIFY(loja.Valida());
    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    if (segundos != ConexaoFirebird::kPrazoDeRespostaSegundos)
        Dentro(operacao).Conexao().EncurtarPrazoDeResposta(std::chrono::seconds(segundos));

    int vistas = 0;
    QElapsedTimer desdeOSilencio;
    Dentro(operacao).Conexao().AntesDeCadaChamada([&](const char *chamada) {
        // A lost commit is read back on a connection of its own: by then the network is back, and what was
        // sent into the silence is lost, never delivered late.
        if (desdeOSilencio.isValid() && QLatin1String(chamada) == QLatin1String("isc_attach_database"))
            rele.RetomarSemAsConexoesDoSilencio();
        if (momento != QLatin1String(chamada) || ++vistas != ocorrencia)
            return;
        // The attach: silent once the server has answered the connect, in the middle of the login.
        if (momento == QStringLiteral("isc_attach_database"))
            rele.SilenciarDepoisDe(1);
        else
            rele.Silenciar();
        desdeOSilencio.start();
    });
    RelatorioGravado relatorio;
    QElapsedTimer desdeOInicio;
    desdeOInicio.start();
    relatorio.Anotar(operacao.Executar(Desfecho::Operacao::Ativacao, QDateTime::currentDateTime().addDays(2), relatorio));
    // The writing steps all end within the deadline of the operation's start, so that is where it counts from.
    const qint64 ms = desdeOInicio.elapsed();
    qInfo("silêncio %s: desfecho em %lld ms, %lld ms depois do silêncio",
          qPrintable(QString::fromUtf8(QTest::currentDataTag())), ms, desdeOSilencio.elapsed());

    QVERIFY(desdeOSilencio.isValid());
    QCOMPARE(relatorio.desfecho, desfecho);
    QVERIFY2(relatorio.mensagem.startsWith(mensagem), qPrintable(relatorio.mensagem));
    QVERIFY(relatorio.mensagem.size() > mensagem.size() + 2);
    // A commit that never got its answer: read back, and the outcome says what was found.
    if (momento == QStringLiteral("isc_commit_transaction"))
        QVERIFY2(relatorio.mensagem.endsWith(kCrLf + QStringLiteral("Conferido no banco de dados agora: Contingência "
                                                                    "DESATIVADA em todos os 3 caixas")),
                 qPrintable(relatorio.mensagem));
    QVERIFY(ms >= segundos * 1000 - 100);
    QVERIFY(ms < segundos * 1000 + 3000);
    QVERIFY(!Dentro(operacao).Conexao().Aberta());

    // The server let go of the attachment and rolled its transaction back: only the monitoring query's own
    // attachment is left, and no row stays locked.
    QTRY_COMPARE_WITH_TIMEOUT(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0")),
                              QStringList {QStringLiteral("1")}, 10000);
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = '") + caixas
                            + QStringLiteral("'")),
             QStringList {QStringLiteral("3")});
    if (semPadrao.isEmpty())
        QCOMPARE(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM PADRAO WHERE fimcontigencianfce IS NOT NULL")),
                 QStringList {fimGravado});
    else
        loja.Consultar(QStringLiteral("ALTER TABLE PADRAO ADD fimcontigencianfce TIMESTAMP; COMMIT"));

    // Once the relay forwards again, the next operation works.
    rele.Retomar();
    Dentro(operacao).Conexao().AntesDeCadaChamada({});
    RelatorioGravado segunda;
    segunda.Anotar(operacao.Executar(Desfecho::Operacao::Ativacao, QDateTime::currentDateTime().addDays(2), segunda));
    QCOMPARE(segunda.entradas.last(), QStringLiteral("sucesso: 0 3 1"));
}

void tst_ServidorSilencioso::respostaPerdidaEhConferida_data()
{
    QTest::addColumn<int>("confirmacao"); // the commit whose answer is lost, and every answer after it
    QTest::addColumn<QString>("desfecho");
    QTest::addColumn<QString>("fimGravado"); // PADRAO rows with an end moment afterwards
    QTest::addColumn<bool>("novoCaixa");     // a terminal added between the two statements
    QTest::newRow("da primeira confirmação em diante") << 1 << "parcial" << "0" << false;
    QTest::newRow("da segunda confirmação em diante") << 2 << "sucesso" << "1" << false;
    // The read back is later than the terminals' answer: a terminal added since, not in contingency, makes
    // that half not held, whatever was answered.
    QTest::newRow("caixa novo antes da segunda") << 2 << "parcial" << "1" << true;
}

// The server commits, and its answer never comes back: the outcome is what the database holds, read on a
// fresh connection, not a failure that says nothing changed.
void tst_ServidorSilencioso::respostaPerdidaEhConferida()
{
    QFETCH(int, confirmacao);
    QFETCH(QString, desfecho);
    QFETCH(QString, fimGravado);
    QFETCH(bool, novoCaixa);

    Retransmissor rele;
    LojaDeTeste loja(QStringLiteral("resposta-perdida"), sdt::DdlDaLoja(3, 1), QStringLiteral("127.0.0.1/%1").arg(rele.Porta()));
    QVERIFY(loja.Valida());
    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    Dentro(operacao).Conexao().EncurtarPrazoDeResposta(std::chrono::seconds(2)); // the rule, not the 20 seconds
    int vistas = 0;
    Dentro(operacao).Conexao().AntesDeCadaChamada([&](const char *chamada) {
        if (QLatin1String(chamada) != QLatin1String("isc_commit_transaction") || ++vistas != confirmacao)
            return;
        if (novoCaixa)
            loja.Consultar(QStringLiteral("INSERT INTO msaut (caixa, emitircontigencia) VALUES (4, 'N'); COMMIT"));
        rele.PerderRespostas();
    });
    const QDateTime fim(QDate::currentDate().addDays(2), QTime(10, 0));
    RelatorioGravado relatorio;
    const Desfecho d = relatorio.Anotar(operacao.Executar(Desfecho::Operacao::Ativacao, fim, relatorio));

    QCOMPARE(relatorio.desfecho, desfecho);
    QVERIFY(d.conferido);
    QCOMPARE(relatorio.progresso.last(), kStatusConferindo);
    QCOMPARE(d.situacao.caixas, novoCaixa ? 4 : 3);
    QCOMPARE(d.situacao.emContingencia, 3);
    // As the database holds them: a terminal added meanwhile is not switched, though this operation wrote
    // its terminals.
    QCOMPARE(d.caixasNoBanco, novoCaixa ? Desfecho::Gravado::Nao : Desfecho::Gravado::Sim);
    QCOMPARE(d.caixasGravados, Desfecho::Gravado::Sim);
    QCOMPARE(d.fimNoBanco, fimGravado == QStringLiteral("1") ? Desfecho::Gravado::Sim : Desfecho::Gravado::Nao);
    QCOMPARE(d.linhasMsaut.value_or(-1), confirmacao == 1 ? -1 : 3); // a count whose answer was lost is not known
    QVERIFY2(d.conferencia.startsWith(QStringLiteral("Conferido no banco de dados agora: Contingência ATIVA em 3 de %1 caixas")
                                          .arg(novoCaixa ? 4 : 3)),
             qPrintable(d.conferencia));
    QVERIFY(!Dentro(operacao).Conexao().Aberta());
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")), QStringList {"3"});
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM PADRAO WHERE fimcontigencianfce IS NOT NULL")),
             QStringList {fimGravado});
}

// The terminals' commit reaches the server and its answer is lost, and the read back cannot connect: the
// outcome says that half is in doubt, never that nothing changed.
void tst_ServidorSilencioso::conferenciaQueFalhaDeixaIncerto()
{
    Retransmissor rele;
    LojaDeTeste loja(QStringLiteral("conferencia-falha"), sdt::DdlDaLoja(3, 1), QStringLiteral("127.0.0.1/%1").arg(rele.Porta()));
    QVERIFY(loja.Valida());
    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    Dentro(operacao).Conexao().EncurtarPrazoDeResposta(std::chrono::seconds(2));
    Dentro(operacao).Conexao().AntesDeCadaChamada([&](const char *chamada) {
        if (QLatin1String(chamada) != QLatin1String("isc_commit_transaction"))
            return;
        rele.PerderRespostas();
        rele.Recusar();
    });
    RelatorioGravado relatorio;
    const Desfecho d = relatorio.Anotar(
        operacao.Executar(Desfecho::Operacao::Ativacao, QDateTime(QDate::currentDate().addDays(2), QTime(10, 0)), relatorio));

    QCOMPARE(relatorio.desfecho, QStringLiteral("incerto"));
    QCOMPARE(d.caixasGravados, Desfecho::Gravado::Incerto);
    QCOMPARE(d.fimGravado, Desfecho::Gravado::Nao);
    QVERIFY(!d.linhasMsaut.has_value());
    QVERIFY(!d.conferido);
    QVERIFY2(d.conferencia.startsWith(QStringLiteral("Não foi possível conferir o banco de dados: ")), qPrintable(d.conferencia));
    QVERIFY(TextoIncompleto(d).startsWith(QStringLiteral("RESULTADO DA ATIVAÇÃO NÃO CONFIRMADO!\r\n\r\nNão foi possível "
                                                         "confirmar se os caixas passaram para contingência; o fim da "
                                                         "contingência NÃO foi gravado.")));
    QVERIFY(!Dentro(operacao).Conexao().Aberta());
    // The commit did reach the server: the doubt was real.
    QCOMPARE(loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")), QStringList {"3"});
}

// The network drops just as the terminals' commit goes: the server never gets it and keeps that
// transaction, rows held, until it sees the connection gone. The read back finds them held and says whose
// they most likely are, instead of blaming another terminal.
void tst_ServidorSilencioso::linhasPresasPelaPropriaTransacao()
{
    Retransmissor rele;
    LojaDeTeste loja(QStringLiteral("linhas-proprias"), sdt::DdlDaLoja(3, 1), QStringLiteral("127.0.0.1/%1").arg(rele.Porta()));
    QVERIFY(loja.Valida());
    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    // The read back's bound (half a deadline) past the server's own wait for held rows, as with the real
    // deadline: the read back hears of the lock.
    Dentro(operacao).Conexao().EncurtarPrazoDeResposta(
        std::chrono::seconds(2 * ConexaoFirebird::kTempoLimiteBloqueioNaLeituraSegundos + 2));
    bool congelou = false;
    Dentro(operacao).Conexao().AntesDeCadaChamada([&](const char *chamada) {
        if (QLatin1String(chamada) == QLatin1String("isc_commit_transaction") && !std::exchange(congelou, true))
            rele.CongelarAsConexoesAbertas();
    });
    RelatorioGravado relatorio;
    const Desfecho d = relatorio.Anotar(
        operacao.Executar(Desfecho::Operacao::Ativacao, QDateTime(QDate::currentDate().addDays(2), QTime(10, 0)), relatorio));

    QCOMPARE(relatorio.desfecho, QStringLiteral("incerto"));
    QCOMPARE(d.caixasGravados, Desfecho::Gravado::Incerto);
    QCOMPARE(d.conferencia, QStringLiteral("Não foi possível conferir o banco de dados: ") + TextoLinhasPresasPelaPropriaOperacao());
    QVERIFY(!d.conferencia.contains(TextoLinhasOcupadas()));
    QVERIFY(!Dentro(operacao).Conexao().Aberta());
}

void tst_ServidorSilencioso::prazosValemComoDitos_data()
{
    QTest::addColumn<QString>("momento"); // the client call before which the network turns bad
    QTest::addColumn<int>("ocorrencia");  // which occurrence of that call
    QTest::addColumn<int>("atrasoMs");    // every answer late by this much from then on; 0: silent for good
    QTest::addColumn<QString>("desfecho"); // a pattern
    // Silent from each call on, the read back's attach stalled too: each ends within the bounds.
    QTest::newRow("silêncio na conexão") << "isc_attach_database" << 1 << 0 << "erro";
    QTest::newRow("silêncio no início da 1ª") << "isc_start_multiple" << 1 << 0 << "erro";
    QTest::newRow("silêncio no comando 1") << "isc_dsql_exec_immed2" << 1 << 0 << "erro";
    QTest::newRow("silêncio na confirmação 1") << "isc_commit_transaction" << 1 << 0 << "incerto";
    QTest::newRow("silêncio no início da 2ª") << "isc_start_multiple" << 2 << 0 << "parcial";
    QTest::newRow("silêncio no comando 2") << "isc_dsql_exec_immed2" << 2 << 0 << "parcial";
    QTest::newRow("silêncio na confirmação 2") << "isc_commit_transaction" << 2 << 0 << "incerto";
    QTest::newRow("silêncio ao desconectar") << "isc_detach_database" << 1 << 0 << "sucesso";
    // A step of three calls, each answered late, none past the call deadline alone: the step ends at its
    // bound, before or after its commit is sent (as the machine's load has it), and a read back (as late)
    // at the operation's.
    QTest::newRow("cada resposta atrasada") << "isc_start_multiple" << 1 << 800 << "erro|incerto";
}

// Each step ends within the bound the operator is shown for it, however many calls it makes, and the
// whole operation within one and a half call deadlines, read back included, whatever the network does.
void tst_ServidorSilencioso::prazosValemComoDitos()
{
    QFETCH(QString, momento);
    QFETCH(int, ocorrencia);
    QFETCH(int, atrasoMs);
    QFETCH(QString, desfecho);

    const auto prazo = std::chrono::milliseconds(2000); // the rule, not the 20 seconds
    Retransmissor rele;
    // A database of each row's own: the server may still hold the last row's, given up on by its client.
    static int rodada = 0;
    LojaDeTeste loja(QStringLiteral("prazos-%1").arg(++rodada), sdt::DdlDaLoja(3, 1), QStringLiteral("127.0.0.1/%1").arg(rele.Porta()));
    QVERIFY(loja.Valida());
    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    Dentro(operacao).Conexao().EncurtarPrazoDeResposta(prazo);
    int vistas = 0;
    Dentro(operacao).Conexao().AntesDeCadaChamada([&](const char *chamada) {
        if (momento != QLatin1String(chamada) || ++vistas != ocorrencia)
            return;
        if (atrasoMs > 0)
            rele.AtrasarRespostas(std::chrono::milliseconds(atrasoMs));
        else if (momento == QStringLiteral("isc_attach_database"))
            rele.SilenciarDepoisDe(1);
        else
            rele.Silenciar();
    });
    QElapsedTimer relogio;
    QList<qint64> inicios; // of each step, in ms since the operation started
    RelatorioGravado relatorio;
    relatorio.aoProgredir = [&](const QString &) { inicios << relogio.elapsed(); };
    relogio.start();
    relatorio.Anotar(operacao.Executar(Desfecho::Operacao::Ativacao, QDateTime::currentDateTime().addDays(2), relatorio));
    const qint64 total = relogio.elapsed();
    inicios << total;

    QVERIFY2(QRegularExpression(QStringLiteral("^(%1)$").arg(desfecho)).match(relatorio.desfecho).hasMatch(),
             qPrintable(relatorio.entradas.join(u'\n')));
    QVERIFY2(total <= prazo.count() * 3 / 2 + 300, qPrintable(QString::number(total)));
    for (int i = 0; i + 1 < inicios.size(); ++i) {
        const qint64 duracao = inicios[i + 1] - inicios[i];
        const int limite = relatorio.esperas[i];
        QVERIFY2(limite == 0 || duracao <= limite * 1000 + 300,
                 qPrintable(QStringLiteral("%1: %2 ms de %3 s").arg(relatorio.progresso[i]).arg(duracao).arg(limite)));
    }
    QVERIFY(!Dentro(operacao).Conexao().Aberta());
}

QTEST_GUILESS_MAIN(tst_ServidorSilencioso)
#include "TextosDoDesfecho.h"
#include "tst_ServidorSilencioso.moc"
