#include "LojaDeTeste.h"
#include "Retransmissor.h"
#include "ServidorDeTeste.h"
#include "Textos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <csignal>
#include <memory>
#include <vector>

namespace sdt = servidor_de_teste;

namespace {

// The test window's process: it activates at once and says each step ("passo: ...") and the outcome
// shown ("pronto: ...") on its standard output.
class JanelaDeTeste
{
public:
    // `programa` and `argumentos` start another program instead, whose output is read the same way;
    // `ignorarSigint`: started as a script's `trap '' INT` leaves it, with SIGINT ignored.
    JanelaDeTeste(const LojaDeTeste &loja, const QString &display, const QString &programa = QString(),
                  const QStringList &argumentos = {}, bool ignorarSigint = false)
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        if (display.isEmpty()) {
            ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        } else {
            ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            ambiente.insert(QStringLiteral("DISPLAY"), display);
        }
        m_processo.setProcessEnvironment(ambiente);
        QStringList linha {programa.isEmpty() ? QStringLiteral(ZOZURO_JANELA_DE_TESTE) : programa};
        linha << (programa.isEmpty() ? QStringList {loja.Locais().primeiroArgumento} : argumentos);
        if (ignorarSigint)
            linha = QStringList {QStringLiteral("-c"), QStringLiteral("trap '' INT; exec \"$0\" \"$@\"")} + linha;
        m_processo.start(ignorarSigint ? QStringLiteral("/bin/sh") : linha.takeFirst(), linha);
    }
    ~JanelaDeTeste()
    {
        if (m_processo.state() != QProcess::NotRunning) {
            m_processo.kill();
            m_processo.waitForFinished(5000);
        }
    }

    // Waits for a line of the program's output that starts with `inicio`; what follows it, or a null
    // string when none came in `ms`.
    QString Esperar(const QString &inicio, int ms)
    {
        QElapsedTimer relogio;
        relogio.start();
        for (;;) {
            while (m_processo.canReadLine()) {
                const QString linha = QString::fromUtf8(m_processo.readLine()).trimmed();
                m_lidas << linha;
                if (linha.startsWith(inicio))
                    return linha.mid(inicio.size());
            }
            if (m_processo.state() == QProcess::NotRunning || relogio.elapsed() >= ms)
                return QString();
            m_processo.waitForReadyRead(100);
        }
    }
    QStringList Lidas()
    {
        Esperar(QStringLiteral("\x01"), 0);
        return m_lidas;
    }
    QProcess &Processo() { return m_processo; }
    void Enviar(int sinal) { ::kill(pid_t(m_processo.processId()), sinal); }

private:
    QProcess m_processo;
    QStringList m_lidas;
};

// An X server of its own on a free display, to be taken away in the middle of an operation.
class ServidorX
{
public:
    ServidorX()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        m_processo.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                QStringLiteral("1024x768x24")});
        if (m_processo.waitForStarted(5000) && m_processo.waitForReadyRead(10000))
            m_display = u':' + QString::fromLatin1(m_processo.readLine()).trimmed();
    }
    ~ServidorX() { Derrubar(); }
    QString Display() const { return m_display; }
    void Derrubar()
    {
        if (m_processo.state() == QProcess::NotRunning)
            return;
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }

private:
    QProcess m_processo;
    QString m_display;
};

QString EstadoDaLoja(const LojaDeTeste &loja)
{
    return loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")).join(u' ')
           + QStringLiteral(" caixas Y, fins: ")
           + loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM PADRAO WHERE fimcontigencianfce IS NOT NULL")).join(u' ');
}

} // namespace

// The window program ends when the system tells it to, also after the Firebird client has been used (the
// client puts handlers of its own in place at its first attach), but never in the middle of an operation:
// a signal, a dropped session or a lost display lets the operation finish, then the process ends.
class tst_Sinais : public QObject
{
    Q_OBJECT

private slots:
    void terminaDepoisDeUmaOperacao_data();
    void terminaDepoisDeUmaOperacao();
    void operacaoVaiAoFimAntesDoProcesso_data();
    void operacaoVaiAoFimAntesDoProcesso();
    void terminaDepoisDeUmaConexaoAbandonada();
    void sigintIgnoradoDesdeOInicio_data();
    void sigintIgnoradoDesdeOInicio();
};

void tst_Sinais::terminaDepoisDeUmaOperacao_data()
{
    QTest::addColumn<int>("sinal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void tst_Sinais::terminaDepoisDeUmaOperacao()
{
    QFETCH(int, sinal);
    LojaDeTeste loja(QStringLiteral("sinais"), sdt::DdlDaLoja(4, 1));
    QVERIFY(loja.Valida());

    JanelaDeTeste janela(loja, QString());
    const QString pronto = janela.Esperar(QStringLiteral("pronto: "), 30000);
    QVERIFY2(pronto.startsWith(QStringLiteral("Contingência ATIVADA")), qPrintable(janela.Lidas().join(u'\n')));

    QElapsedTimer relogio;
    relogio.start();
    janela.Enviar(sinal);
    QVERIFY(janela.Processo().waitForFinished(5000));
    const qint64 ms = relogio.elapsed();
    qInfo("do sinal %d ao fim do programa: %lld ms", sinal, ms);
    QVERIFY(ms < 2000);
    QCOMPARE(janela.Processo().exitStatus(), QProcess::NormalExit); // closed as by its close box, not killed
    QCOMPARE(janela.Processo().exitCode(), 0);
}

void tst_Sinais::operacaoVaiAoFimAntesDoProcesso_data()
{
    QTest::addColumn<QString>("fim");    // what asks the program to end: a signal, or "display" (the X server goes)
    QTest::addColumn<QString>("pronto"); // the outcome shown before the end; empty: none (no display to show it on)
    QTest::addColumn<int>("status");
    QTest::newRow("SIGTERM") << "SIGTERM" << "Contingência ATIVADA" << 0;
    QTest::newRow("SIGHUP: a sessão caiu") << "SIGHUP" << "Contingência ATIVADA" << 0;
    QTest::newRow("o display foi embora") << "display" << "" << 1;
}

// The defaults row held by another terminal while the window's operation waits on it; then the program is
// told to end. It ends only once both statements are in, and the database holds the whole activation.
void tst_Sinais::operacaoVaiAoFimAntesDoProcesso()
{
    QFETCH(QString, fim);
    QFETCH(QString, pronto);
    QFETCH(int, status);
    std::unique_ptr<ServidorX> x;
    if (fim == QStringLiteral("display")) {
        x = std::make_unique<ServidorX>();
        // Xvfb is one of the Linux tests' packages: under CI its absence is a fault of the machine.
        if (x->Display().isEmpty() && qEnvironmentVariableIsSet("ZOZURO_CI"))
            QFAIL("no Xvfb to take away (xvfb is in ZOZURO_PACOTES)");
        if (x->Display().isEmpty())
            QSKIP("no Xvfb to take away");
    }
    LojaDeTeste loja(QStringLiteral("sinais-no-meio"), sdt::DdlDaLoja(4, 1));
    QVERIFY(loja.Valida());
    auto outroCaixa = loja.OutroCaixaSegurando(QStringLiteral("UPDATE PADRAO SET id = id"));

    JanelaDeTeste janela(loja, x ? x->Display() : QString());
    QVERIFY2(!janela.Esperar(QStringLiteral("passo: Gravando fim da contingência"), 30000).isNull(),
             qPrintable(janela.Lidas().join(u'\n')));
    QVERIFY(sdt::EsperarInstrucaoEmCurso(loja.Banco(), QStringLiteral("SET P.fimcontigencianfce"))); // waiting on the row now
    if (x)
        x->Derrubar();
    else
        janela.Enviar(fim == QStringLiteral("SIGHUP") ? SIGHUP : SIGTERM);
    QVERIFY(!janela.Processo().waitForFinished(1000));
    // Half-way: the terminals' statement is in, the end moment's waits on the row. Ending now would leave it so.
    QCOMPARE(EstadoDaLoja(loja), QStringLiteral("4 caixas Y, fins: 0"));
    outroCaixa.reset(); // the other terminal lets go
    QVERIFY(janela.Processo().waitForFinished(30000));
    const QString mostrado = janela.Esperar(QStringLiteral("pronto: "), 0);
    if (pronto.isEmpty())
        QVERIFY2(mostrado.isNull(), qPrintable(mostrado));
    else
        QVERIFY2(mostrado.startsWith(pronto), qPrintable(janela.Lidas().join(u'\n')));
    QCOMPARE(janela.Processo().exitStatus(), QProcess::NormalExit);
    QCOMPARE(janela.Processo().exitCode(), status);
    QCOMPARE(EstadoDaLoja(loja), QStringLiteral("4 caixas Y, fins: 1"));
}

// The server answers the connect and then nothing: the attach is given up on at its deadline, its thread
// stays blocked in the client library. The error is shown; closing the window still ends the process at
// once (the client library's shutdown at exit would wait for that thread forever), and it is our handler
// that gets the signal, not one the client put in place while attaching.
void tst_Sinais::terminaDepoisDeUmaConexaoAbandonada()
{
    Retransmissor rele;
    LojaDeTeste loja(QStringLiteral("sinais-abandonada"), sdt::DdlDaLoja(4, 1), QStringLiteral("127.0.0.1/%1").arg(rele.Porta()));
    QVERIFY(loja.Valida());
    rele.SilenciarDepoisDe(1);

    JanelaDeTeste janela(loja, QString());
    const QString pronto = janela.Esperar(QStringLiteral("pronto: "), 60000);
    QVERIFY2(pronto == kStatusFalha, qPrintable(janela.Lidas().join(u'\n')));

    QElapsedTimer relogio;
    relogio.start();
    janela.Enviar(SIGTERM);
    QVERIFY(janela.Processo().waitForFinished(5000));
    qInfo("do sinal ao fim do programa: %lld ms", relogio.elapsed());
    QVERIFY(relogio.elapsed() < 2000);
    QCOMPARE(janela.Processo().exitStatus(), QProcess::NormalExit);
    QCOMPARE(janela.Processo().exitCode(), 0);
    rele.Retomar();
    QCOMPARE(EstadoDaLoja(loja), QStringLiteral("0 caixas Y, fins: 0"));
}

void tst_Sinais::sigintIgnoradoDesdeOInicio_data()
{
    QTest::addColumn<QString>("programa"); // "janela", or the console twin's options before the shops
    QTest::addColumn<int>("lojas");
    QTest::newRow("janela") << "janela" << 1;
    QTest::newRow("várias lojas, uma depois da outra") << "--ativar --paralelo 1" << 3;
}

// Started with SIGINT ignored (`trap '' INT`, a script's `cmd &`), the program keeps it without effect after
// the Firebird client has attached: a SIGINT while the end moment's statement waits on a held row shuts no
// connection down, says nothing, the operation ends whole, and the shops after it attach and run.
void tst_Sinais::sigintIgnoradoDesdeOInicio()
{
    QFETCH(QString, programa);
    QFETCH(int, lojas);
    const bool janela = programa == QStringLiteral("janela");
    std::vector<std::unique_ptr<LojaDeTeste>> bancos;
    QStringList argumentos = programa.split(u' ');
    argumentos << QStringLiteral("--ate") << QStringLiteral("19/12/2030 10:00");
    for (int i = 0; i < lojas; ++i) {
        bancos.push_back(std::make_unique<LojaDeTeste>(QStringLiteral("sinal-ignorado-%1").arg(i), sdt::DdlDaLoja(4, 1)));
        QVERIFY(bancos.back()->Valida());
        argumentos << bancos.back()->Locais().primeiroArgumento;
    }
    auto outroCaixa = bancos.front()->OutroCaixaSegurando(QStringLiteral("UPDATE PADRAO SET id = id"));

    JanelaDeTeste processo(*bancos.front(), QString(), janela ? QString() : QStringLiteral(ZOZURO_CONSOLE), argumentos,
                           true);
    QVERIFY(sdt::EsperarInstrucaoEmCurso(bancos.front()->Banco(), QStringLiteral("SET P.fimcontigencianfce"), 30000));
    // The client has put its handler in place by now; whether it would run is a race with its shutdown
    // thread, so what decides is seen directly: SIGINT is blocked in every thread of the process.
    const QString tarefas = QStringLiteral("/proc/%1/task").arg(processo.Processo().processId());
    for (const QString &tarefa : QDir(tarefas).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tarefas + u'/' + tarefa + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue; // a thread that just ended
        const QString linha = QString::fromLatin1(status.readAll()).section(QStringLiteral("SigBlk:"), 1, 1).section(u'\n', 0, 0);
        QVERIFY2(linha.trimmed().toULongLong(nullptr, 16) & (1ull << (SIGINT - 1)), qPrintable(tarefa + u' ' + linha));
    }
    processo.Enviar(SIGINT);
    QVERIFY(!processo.Processo().waitForFinished(1000));
    QCOMPARE(EstadoDaLoja(*bancos.front()), QStringLiteral("4 caixas Y, fins: 0"));
    outroCaixa.reset();
    if (janela) {
        QVERIFY2(processo.Esperar(QStringLiteral("pronto: "), 30000).startsWith(QStringLiteral("Contingência ATIVADA")),
                 qPrintable(processo.Lidas().join(u'\n')));
        // The window stayed open: the SIGINT did nothing. A request it was not told to ignore closes it.
        QVERIFY(!processo.Processo().waitForFinished(500));
        processo.Enviar(SIGTERM);
    }
    QVERIFY(processo.Processo().waitForFinished(30000));
    const QString erros = QString::fromUtf8(processo.Processo().readAllStandardError());
    QCOMPARE(processo.Processo().exitStatus(), QProcess::NormalExit);
    QVERIFY2(processo.Processo().exitCode() == 0, qPrintable(processo.Lidas().join(u'\n') + u'\n' + erros));
    QVERIFY2(!erros.contains(QStringLiteral("Interrupção")), qPrintable(erros));
    for (const auto &banco : bancos)
        QCOMPARE(EstadoDaLoja(*banco), QStringLiteral("4 caixas Y, fins: 1"));
}

QTEST_GUILESS_MAIN(tst_Sinais)
#include "tst_Sinais.moc"
