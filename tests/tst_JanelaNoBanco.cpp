#include "AjudaDeJanela.h"
#include "LojaDeTeste.h"
#include "MomentoEscrito.h"
#include "OperacaoEmTeste.h"
#include "OperacaoDeContingencia.h"
#include "ServidorDeTeste.h"
#include "Textos.h"
#include "TextosDoBanco.h"
#include "uAplicacao.h"

#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <thread>

namespace sdt = servidor_de_teste;
using namespace janela_de_teste;

// The window end to end against the tests' server: each operation as the operator runs it.
class tst_JanelaNoBanco : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ativacaoGravaEMostraVerde();
    void desativacaoPerguntaAntes_data();
    void desativacaoPerguntaAntes();
    void desativacaoConfirmadaGravaNNulo();
    void tabelaFaltandoMostraErroDoServidor();
    void nadaComecaNemFechaDuranteUmaOperacao();
    void caixaDeFecharDuranteOperacaoEsperaOFim();
    void janelaSeguePintandoComLinhaPresa();
    void sairDuranteUmaOperacaoNaoTrava();

private:
    // A shop on the tests' server: database with `terminais` terminals and a loxenda.ini pointing at it.
    LocaisDeBusca Loja(const QString &nome, const QString &ddl);
    void ConferirFimDaOperacao(TfrmPrincipal &janela);
    QStringList Consultar(const QString &sql) { return m_loja->Consultar(sql); }

    std::unique_ptr<LojaDeTeste> m_loja;
};

void tst_JanelaNoBanco::initTestCase()
{
    QVERIFY2(!sdt::SenhaSysdba().isEmpty(), "senha do SYSDBA do servidor dos testes não encontrada");
}

void tst_JanelaNoBanco::init()
{
    m_loja.reset();
}

void tst_JanelaNoBanco::cleanup()
{
    QVERIFY(!QApplication::overrideCursor());
}

LocaisDeBusca tst_JanelaNoBanco::Loja(const QString &nome, const QString &ddl)
{
    m_loja = std::make_unique<LojaDeTeste>(nome, ddl);
    return m_loja->Locais();
}

void tst_JanelaNoBanco::ConferirFimDaOperacao(TfrmPrincipal &janela)
{
    QVERIFY(!Dentro(janela).FProcessando());
    QVERIFY(!Dentro(Dentro(janela).FOperacao()).Conexao().Aberta());
    QVERIFY(!QApplication::overrideCursor());
    for (QWidget *w : {static_cast<QWidget *>(Dentro(janela).btnAtivar()), static_cast<QWidget *>(Dentro(janela).btnDesativar()),
                       static_cast<QWidget *>(Dentro(janela).btnFechar()), static_cast<QWidget *>(Dentro(janela).dtpData()),
                       static_cast<QWidget *>(Dentro(janela).dtpHora())})
        QVERIFY(w->isEnabled());
}

void tst_JanelaNoBanco::ativacaoGravaEMostraVerde()
{
    const LocaisDeBusca locais = Loja(QStringLiteral("janela-ativa"), sdt::DdlDaLoja(3, 1));
    QVERIFY(m_loja->Valida());
    Janela janela = NovaJanela(locais);
    const QDate data = QDate::currentDate().addDays(10);
    Dentro(*janela).dtpData()->setDate(data);
    Dentro(*janela).dtpHora()->setTime(QTime(17, 45));
    GravadorDeStatus gravador(Dentro(*janela).lblStatus());

    Clicar(Dentro(*janela).btnAtivar());

    const QDateTime fim(data, QTime(17, 45));
    const QString gravando = MomentoEscrito(fim, false);
    // Each progress message was on screen before its step began, then the outcome's own text, and nothing
    // else (the outcome's paint may come after the click returns: the window paints when it is free).
    const QStringList passos {QStringLiteral("Lendo configuração..."), QStringLiteral("Conectando ao banco de dados..."),
                              QStringLiteral("Ativando contingência nos caixas..."),
                              QStringLiteral("Gravando fim da contingência: ") + gravando + QStringLiteral("..."),
                              QStringLiteral("Desconectando...")};
    QTRY_COMPARE(gravador.pintados, passos + QStringList {Dentro(*janela).lblStatus()->text()});
    QVERIFY(Dentro(*janela).lblStatus()->text().startsWith(QStringLiteral("Contingência ATIVADA até ")));
    QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")),
             QStringList {QStringLiteral("3")});
    QCOMPARE(Consultar(QStringLiteral("SELECT fimcontigencianfce FROM PADRAO")),
             QStringList {fim.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz0"))});

    // The outcome that reached the window (how each outcome looks: tst_Principal).
    const Desfecho &desfecho = Dentro(*janela).FDesfecho();
    QCOMPARE(desfecho.tipo, Desfecho::Tipo::Sucesso);
    QCOMPARE(desfecho.fim, fim);
    QCOMPARE(desfecho.linhasMsaut.value_or(-1), 3);
    QCOMPARE(desfecho.linhasPadrao.value_or(-1), 1);
    QCOMPARE(desfecho.iniUsado, m_loja->Ini());
    QCOMPARE(Dentro(*janela).lblTitulo()->text(), QStringLiteral("CONTINGÊNCIA ATIVADA"));
    QCOMPARE(Dentro(*janela).lblDetalhe()->text(),
             QStringLiteral("Configuração: %1\r\nServidor: %2   |   Banco: %3\r\n"
                            "Caixas atualizados (MSAUT): 3   |   PADRAO: 1 registro(s)")
                 .arg(m_loja->Ini(), sdt::Servidor(), m_loja->Banco()));
    // The counts line is on the window, not below the label's end.
    QVERIFY(Dentro(*janela).lblDetalhe()->height() >= Dentro(*janela).lblDetalhe()->heightForWidth(Dentro(*janela).lblDetalhe()->width()));
    QVERIFY(Dentro(*janela).lblDetalhe()->geometry().bottom() < Dentro(*janela).cardResultado()->y());
    ConferirFimDaOperacao(*janela);

    // A warning after it leaves the header green.
    Desfecho aviso;
    aviso.tipo = Desfecho::Tipo::AvisoDeConfiguracao;
    aviso.mensagem = QStringLiteral("aviso");
    Dentro(*janela).Apresentar(aviso);
    QCOMPARE(Dentro(*janela).lblTitulo()->text(), QStringLiteral("CONTINGÊNCIA ATIVADA"));
}

void tst_JanelaNoBanco::desativacaoPerguntaAntes_data()
{
    QTest::addColumn<QString>("resposta");
    QTest::newRow("Não") << "nao";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("caixa de fechar") << "fechar";
}

void tst_JanelaNoBanco::desativacaoPerguntaAntes()
{
    QFETCH(QString, resposta);
    const LocaisDeBusca locais = Loja(QStringLiteral("janela-pergunta"),
                                      sdt::DdlDaLoja(2, 1) + QStringLiteral("UPDATE msaut SET emitircontigencia = 'Y';"));
    QVERIFY(m_loja->Valida());
    Janela janela = NovaJanela(locais);
    janela->MostrarResultado(CorRGB(1, 2, 3), clNone, QStringLiteral("de antes"));
    Dentro(*janela).lblDetalhe()->setText(QStringLiteral("detalhe de antes"));

    QString textos;
    bool padraoNao = false;
    bool estavaPressionado = false;
    bool centrada = false;
    QuandoAparecerCaixa([&](QMessageBox *caixa) {
        textos = caixa->windowTitle() + u'|' + caixa->text() + u'|' + caixa->informativeText() + u'|'
                 + caixa->button(QMessageBox::Yes)->text() + u'|' + caixa->button(QMessageBox::No)->text();
        padraoNao = caixa->defaultButton() == caixa->button(QMessageBox::No) && caixa->icon() == QMessageBox::Warning;
        estavaPressionado = Dentro(*janela).btnDesativar()->Pressionado();
        // Measured once the box has settled: on Windows it may lay itself out again after it appears.
        QTest::qWait(500);
        const QPoint centro = janela->screen()->availableGeometry().center();
        centrada = (caixa->frameGeometry().center() - centro).manhattanLength() <= 2;
        if (!centrada)
            qWarning() << "caixa em" << caixa->frameGeometry() << "centro da área" << centro;
        if (resposta == QStringLiteral("nao"))
            caixa->button(QMessageBox::No)->click();
        else if (resposta == QStringLiteral("esc"))
            QTest::keyClick(caixa, Qt::Key_Escape);
        else
            caixa->close();
    });
    Clicar(Dentro(*janela).btnDesativar());

    QCOMPARE(textos, QStringLiteral("Warning|Tem certeza que deseja DESATIVAR a contingência?|Todos os caixas voltarão a "
                                    "emitir NFC-e em modo normal (online) e a data de fim da contingência será apagada."
                                    "\r\n\r\nFaça isso somente quando a SEFAZ já estiver respondendo.|&Yes|&No"));
    QVERIFY(padraoNao);
    QVERIFY(estavaPressionado); // the click handler runs before the release clears the pressed look
    QVERIFY(centrada);
    QCOMPARE(Dentro(*janela).lblStatus()->text(), QStringLiteral("Desativação cancelada. Nada foi alterado."));
    QCOMPARE(CorDoTexto(Dentro(*janela).lblStatus()), QColor(94, 110, 136));
    QVERIFY(Dentro(*janela).cardResultado()->isVisible());
    QCOMPARE(Dentro(*janela).cardResultado()->Caption(), QStringLiteral("de antes"));
    QCOMPARE(Dentro(*janela).lblDetalhe()->text(), QStringLiteral("detalhe de antes"));
    QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")),
             QStringList {QStringLiteral("2")});
    ConferirFimDaOperacao(*janela);
}

void tst_JanelaNoBanco::desativacaoConfirmadaGravaNNulo()
{
    const LocaisDeBusca locais = Loja(QStringLiteral("janela-desativa"),
                                      sdt::DdlDaLoja(4, 1)
                                          + QStringLiteral("UPDATE msaut SET emitircontigencia = 'Y';\n"
                                                           "UPDATE PADRAO SET fimcontigencianfce = CURRENT_TIMESTAMP;"));
    QVERIFY(m_loja->Valida());
    Janela janela = NovaJanela(locais);
    Dentro(*janela).dtpData()->setDate(QDate(2001, 1, 1)); // deactivation does not look at the pickers
    QuandoAparecerCaixa([](QMessageBox *caixa) { caixa->button(QMessageBox::Yes)->click(); });
    Clicar(Dentro(*janela).btnDesativar());

    QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'N'")),
             QStringList {QStringLiteral("4")});
    QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) FROM PADRAO WHERE fimcontigencianfce IS NULL")),
             QStringList {QStringLiteral("1")});
    const Desfecho &desfecho = Dentro(*janela).FDesfecho();
    QCOMPARE(desfecho.tipo, Desfecho::Tipo::Sucesso);
    QCOMPARE(desfecho.operacao, Desfecho::Operacao::Desativacao);
    QCOMPARE(desfecho.linhasMsaut.value_or(-1), 4);
    QCOMPARE(desfecho.linhasPadrao.value_or(-1), 1);
    QCOMPARE(Dentro(*janela).lblTitulo()->text(), QStringLiteral("CONTINGÊNCIA DESATIVADA"));
    ConferirFimDaOperacao(*janela);
}

void tst_JanelaNoBanco::tabelaFaltandoMostraErroDoServidor()
{
    const LocaisDeBusca locais = Loja(QStringLiteral("janela-erro"), sdt::DdlDaLoja(2, 1));
    QVERIFY(m_loja->Valida());
    Janela janela = NovaJanela(locais);
    Clicar(Dentro(*janela).btnAtivar()); // a success first: the outcomes below must bring the header back to neutral
    QCOMPARE(Dentro(*janela).lblTitulo()->text(), QStringLiteral("CONTINGÊNCIA ATIVADA"));
    const QString detalhe =
        QStringLiteral("Configuração: %1\r\nServidor: %2   |   Banco: %3").arg(m_loja->Ini(), sdt::Servidor(), m_loja->Banco());

    // The end moment's column gone: the terminals' half is committed, and the card says so.
    QCOMPARE(Consultar(QStringLiteral("ALTER TABLE PADRAO DROP fimcontigencianfce")), QStringList());
    Clicar(Dentro(*janela).btnAtivar());
    const Desfecho parcial = Dentro(*janela).FDesfecho();
    QCOMPARE(parcial.tipo, Desfecho::Tipo::Parcial);
    // The server's own words name the column (the block's read of the moment as the column keeps it is
    // compiled before the statement).
    QVERIFY2(parcial.mensagem.contains(QStringLiteral("column FIMCONTIGENCIANFCE does not exist in table/view PADRAO")),
             qPrintable(parcial.mensagem));
    QCOMPARE(Dentro(*janela).lblStatus()->text(), QStringLiteral("Operação incompleta"));
    QCOMPARE(Dentro(*janela).cardResultado()->Caption(),
             QStringLiteral("ATIVAÇÃO INCOMPLETA!\r\n\r\nOs caixas JÁ ESTÃO em contingência; o fim da contingência NÃO foi "
                            "gravado.\r\n\r\n")
                 + parcial.mensagem
                 + QStringLiteral("\r\n\r\nRepetir agora não adianta: corrija antes o motivo acima; depois, repita a "
                                  "ativação (os dois comandos podem ser repetidos sem risco)."));
    QCOMPARE(Dentro(*janela).lblTitulo()->text(), QStringLiteral("CONTINGÊNCIA NFC-e"));
    QCOMPARE(Dentro(*janela).lblDetalhe()->text(), detalhe);
    QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")), QStringList {"2"});
    ConferirFimDaOperacao(*janela);

    // The terminals' table gone: nothing was changed, the server's message and the server hint.
    QCOMPARE(Consultar(QStringLiteral("DROP TABLE msaut")), QStringList());
    Clicar(Dentro(*janela).btnAtivar());
    const Desfecho &desfecho = Dentro(*janela).FDesfecho();
    QCOMPARE(desfecho.tipo, Desfecho::Tipo::Erro);
    QVERIFY2(desfecho.mensagem.contains(QStringLiteral("Table unknown\r\nMSAUT")), qPrintable(desfecho.mensagem));
    // The system's client library was loaded, though no fbclient.dll candidate exists, and the server
    // answered: the hint of a refusal, neither the library's nor the one about a server not running.
    QCOMPARE(desfecho.cliente, EstadoDoCliente::Recusado);
    QCOMPARE(Dentro(*janela).lblTitulo()->text(), QStringLiteral("CONTINGÊNCIA NFC-e"));
    QVERIFY(Dentro(*janela).cardResultado()->Caption().contains(desfecho.mensagem));
    // The detail lines keep what the operation wrote before the failure.
    QCOMPARE(Dentro(*janela).lblDetalhe()->text(), detalhe);
    ConferirFimDaOperacao(*janela);
}

void tst_JanelaNoBanco::nadaComecaNemFechaDuranteUmaOperacao()
{
    const LocaisDeBusca locais = Loja(QStringLiteral("janela-ocupada"), sdt::DdlDaLoja(2, 1));
    QVERIFY(m_loja->Valida());
    Janela janela = NovaJanela(locais);
    janela->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(janela.get()));
    GravadorDeStatus gravador(Dentro(*janela).lblStatus());
    bool tentou = false;
    gravador.aoPintar = [&](const QString &texto) {
        if (tentou || texto != QStringLiteral("Conectando ao banco de dados..."))
            return;
        tentou = true;
        QVERIFY(Dentro(*janela).FProcessando());
        QVERIFY(!Dentro(*janela).btnAtivar()->isEnabled() && !Dentro(*janela).dtpHora()->isEnabled());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        Clicar(Dentro(*janela).btnAtivar());
        Clicar(Dentro(*janela).btnDesativar());
        janela->btnAtivarClick();
        janela->btnDesativarClick();
        TeclaNoFoco(janela.get(), Qt::Key_Escape);
    };
    Clicar(Dentro(*janela).btnAtivar());
    QVERIFY(tentou);
    QCOMPARE(gravador.pintados.count(QStringLiteral("Lendo configuração...")), 1);
    QVERIFY(janela->isVisible());
    QCOMPARE(Dentro(*janela).lblStatus()->text().left(22), QStringLiteral("Contingência ATIVADA a"));
    ConferirFimDaOperacao(*janela);
}

void tst_JanelaNoBanco::caixaDeFecharDuranteOperacaoEsperaOFim()
{
    const LocaisDeBusca locais = Loja(QStringLiteral("janela-fechar"), sdt::DdlDaLoja(2, 1));
    QVERIFY(m_loja->Valida());
    Janela janela = NovaJanela(locais);
    GravadorDeStatus gravador(Dentro(*janela).lblStatus());
    bool fechouNaHora = true;
    gravador.aoPintar = [&](const QString &texto) {
        if (texto == QStringLiteral("Ativando contingência nos caixas..."))
            fechouNaHora = janela->close();
    };
    Clicar(Dentro(*janela).btnAtivar());
    QVERIFY(!fechouNaHora);
    QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) FROM PADRAO WHERE fimcontigencianfce IS NOT NULL")),
             QStringList {QStringLiteral("1")});
    QCOMPARE(Dentro(*janela).lblTitulo()->text(), QStringLiteral("CONTINGÊNCIA ATIVADA"));
    ConferirFimDaOperacao(*janela);
    QTRY_VERIFY(!janela->isVisible()); // then the window closes
}

// While a statement waits on a row another terminal holds, the window's thread is free: a timer set to
// fire in the middle of the wait runs while the operation is still waiting, and the repaint it asks for
// is done then, not after the outcome.
void tst_JanelaNoBanco::janelaSeguePintandoComLinhaPresa()
{
    const LocaisDeBusca locais = Loja(QStringLiteral("janela-presa"), sdt::DdlDaLoja(2, 1));
    QVERIFY(m_loja->Valida());
    // Another terminal holds a row: the activation waits for the lock timeout, then fails.
    const auto outroCaixa = m_loja->OutroCaixaSegurando(QStringLiteral("UPDATE msaut SET emitircontigencia = 'X' WHERE caixa = 1"));

    Janela janela = NovaJanela(locais);
    QLabel *status = Dentro(*janela).lblStatus();
    GravadorDeStatus gravador(status);
    bool disparouNaEspera = false;
    int pinturasNaEspera = 0;
    QString statusNaEspera, detalheNaEspera, esperaNaEspera;
    bool esperaSobODetalhe = false;
    gravador.aoPintar = [&](const QString &texto) {
        if (texto != kStatusAtivando)
            return;
        // A tenth of the lock wait in: the statement is waiting on the row.
        QTimer::singleShot(ConexaoFirebird::kTempoLimiteBloqueioSegundos * 100, janela.get(), [&] {
            disparouNaEspera = Dentro(*janela).FProcessando();
            status->update();
        });
        // Past the moment a wait is shown, still well inside the lock wait.
        QTimer::singleShot((kEsperaVisivel + 1) * 1000 + 500, janela.get(), [&] {
            statusNaEspera = status->text();
            detalheNaEspera = Dentro(*janela).lblDetalhe()->text();
            QWidget *espera = Dentro(*janela).lblEspera();
            esperaNaEspera = espera->isVisible() ? Dentro(*janela).lblEspera()->text() : QString();
            esperaSobODetalhe = espera->y() > Dentro(*janela).lblDetalhe()->geometry().bottom()
                                && espera->geometry().bottom() < Dentro(*janela).btnFechar()->y();
        });
    };
    struct ContaPinturas : QObject
    {
        std::function<void()> aoPintar;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                aoPintar();
            return false;
        }
    } contador;
    contador.aoPintar = [&] {
        if (disparouNaEspera && Dentro(*janela).FProcessando())
            ++pinturasNaEspera;
    };
    status->installEventFilter(&contador);

    Clicar(Dentro(*janela).btnAtivar());
    outroCaixa->Desfazer();

    QVERIFY(disparouNaEspera);
    QVERIFY(pinturasNaEspera > 0);
    // The wait, under the detail lines, while the progress text stays; gone with the outcome.
    QCOMPARE(statusNaEspera, kStatusAtivando);
    QCOMPARE(detalheNaEspera, TextoDetalheConfiguracao(m_loja->Ini(), sdt::Servidor(), m_loja->Banco()));
    const QRegularExpressionMatch espera =
        QRegularExpression(QStringLiteral("^aguardando o servidor: (\\d+) s de %1$").arg(ConexaoFirebird::kPrazoDeRespostaSegundos))
            .match(esperaNaEspera);
    QVERIFY2(espera.hasMatch(), qPrintable(esperaNaEspera));
    QVERIFY(espera.captured(1).toInt() >= kEsperaVisivel);
    QVERIFY(esperaSobODetalhe);
    QVERIFY(!Dentro(*janela).lblEspera()->isVisible());
    QVERIFY(!Dentro(*janela).lblDetalhe()->text().contains(QStringLiteral("aguardando")));
    QCOMPARE(status->text(), kStatusFalha);
    QVERIFY(Dentro(*janela).cardResultado()->Caption().contains(TextoLinhasOcupadas()));
    ConferirFimDaOperacao(*janela);
}

// The program's loop ends (QCoreApplication::exit(), as Qt 5's quit() does when the Windows session ends)
// while a statement waits on a row: the window goes at once, its operation ends as the row is let go, the
// program exits, and the shop is switched whole.
void tst_JanelaNoBanco::sairDuranteUmaOperacaoNaoTrava()
{
    const LocaisDeBusca locais = Loja(QStringLiteral("janela-sair"), sdt::DdlDaLoja(2, 1));
    QVERIFY(m_loja->Valida());
    auto outroCaixa = m_loja->OutroCaixaSegurando(QStringLiteral("UPDATE msaut SET caixa = caixa WHERE caixa = 1"));
    Janela janela = NovaJanela(locais);
    GravadorDeStatus gravador(Dentro(*janela).lblStatus());
    gravador.aoPintar = [](const QString &texto) {
        if (texto == kStatusAtivando) // exit, not quit: Qt 6's quit asks the window first, which holds it
            QTimer::singleShot(100, qApp, [] { QCoreApplication::exit(0); });
    };
    Dentro(*janela).btnAtivar()->OnClick();
    QTimer guarda; // should the quit never come
    guarda.singleShot(30000, qApp, &QCoreApplication::quit);
    QElapsedTimer relogio;
    relogio.start();
    QCoreApplication::exec(); // the program's own loop
    QVERIFY2(relogio.elapsed() < 20000, "o laço do programa não terminou");
    QVERIFY(Dentro(*janela).FProcessando()); // the statement still waits on the row

    std::thread outroTerminal([&outroCaixa] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        outroCaixa->Desfazer();
    });
    relogio.restart();
    janela.reset(); // as the program's window goes once its loop has ended
    const qint64 ms = relogio.elapsed();
    outroTerminal.join();
    qInfo("janela destruída em %lld ms com a operação em andamento", ms);
    QVERIFY(ms < ConexaoFirebird::kTempoLimiteBloqueioSegundos * 1000);
    QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")), QStringList {"2"});
    QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) FROM PADRAO WHERE fimcontigencianfce IS NOT NULL")), QStringList {"1"});
}

int main(int argc, char *argv[])
{
    TAplicacao::DesligarEscalaDoQt();
    TAplicacao app(argc, argv);
    tst_JanelaNoBanco teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_JanelaNoBanco.moc"
