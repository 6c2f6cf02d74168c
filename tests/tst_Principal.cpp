#include "ServidorDeTeste.h"
#include "Textos.h"
#include "uAplicacao.h"
#include "uBotaoModerno.h"
#include "uPrincipal.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace sdt = servidor_de_teste;

namespace {

using Janela = std::unique_ptr<TfrmPrincipal>;

// Records the status line's text at each of its paints, and lets a test act at that moment.
class GravadorDeStatus : public QObject
{
public:
    explicit GravadorDeStatus(QLabel *rotulo) : m_rotulo(rotulo) { rotulo->installEventFilter(this); }
    QStringList pintados;
    std::function<void(const QString &)> aoPintar;

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint && (pintados.isEmpty() || pintados.last() != m_rotulo->text())) {
            pintados << m_rotulo->text();
            if (aoPintar)
                aoPintar(m_rotulo->text());
        }
        return false;
    }

private:
    QLabel *m_rotulo;
};

// Answers the next message box when it appears; `responder` gets it.
void QuandoAparecerCaixa(std::function<void(QMessageBox *)> responder)
{
    auto tentar = std::make_shared<std::function<void()>>();
    *tentar = [responder, tentar] {
        if (auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            responder(caixa);
            return;
        }
        QTimer::singleShot(10, *tentar);
    };
    QTimer::singleShot(10, *tentar);
}

QColor CorDoTexto(const QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

void Clicar(TBotaoModerno *botao)
{
    QTest::mouseClick(botao, Qt::LeftButton, Qt::NoModifier, botao->rect().center());
}

void TeclaNoFoco(QWidget *janela, Qt::Key tecla)
{
    QWidget *alvo = QApplication::focusWidget();
    QTest::keyClick(alvo ? alvo : janela, tecla);
}

} // namespace

class tst_Principal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void geometriaInicial();
    void cartaoDeResultadoCresceComOTexto();
    void janelaSobeNoFimDaAreaDeTrabalho();
    void controlesComTextosEFormatos();
    void escFechaSoSemOperacao();
    void tabVaiDeUmSeletorAoOutro();

    void ativacaoGravaEMostraVerde();
    void desativacaoPerguntaAntes_data();
    void desativacaoPerguntaAntes();
    void desativacaoConfirmadaGravaNNulo();
    void tabelaFaltandoMostraErroDoServidor();
    void semArquivoDeConfiguracaoMostraAviso();
    void fimNoPassadoNaoTocaOBanco();
    void nadaComecaNemFechaDuranteUmaOperacao();
    void caixaDeFecharDuranteOperacaoEsperaOFim();
    void dicaDoErroSegueABibliotecaAchada();
    void erroQueEscapaVaiParaACaixaDeErro();

private:
    // A shop on the local server: database with `terminais` terminals and a loxenda.ini pointing at it.
    LocaisDeBusca Loja(const QString &nome, const QString &ddl);
    Janela NovaJanela(const LocaisDeBusca &locais);
    void ConferirFimDaOperacao(TfrmPrincipal &janela);
    QStringList Consultar(const QString &sql) { return sdt::Consultar(m_banco, sql); }

    QTemporaryDir m_pasta;
    LocaisDeBusca m_semLoja;
    QString m_banco;
    std::unique_ptr<QTemporaryDir> m_loja;
    int m_dpi = 96;
};

void tst_Principal::initTestCase()
{
    QVERIFY(m_pasta.isValid());
    m_semLoja = {QString(), m_pasta.filePath(QStringLiteral("exe/")), m_pasta.filePath(QStringLiteral("fixa/"))};
    TfrmPrincipal janela(m_semLoja);
    m_dpi = janela.logicalDpiY();
    qInfo("pixels por polegada: %d", m_dpi);
}

void tst_Principal::init()
{
    m_banco.clear();
    m_loja.reset();
}

void tst_Principal::cleanup()
{
    QVERIFY(!QApplication::overrideCursor());
}

LocaisDeBusca tst_Principal::Loja(const QString &nome, const QString &ddl)
{
    m_banco = sdt::CriarBanco(nome, ddl);
    m_loja = std::make_unique<QTemporaryDir>();
    QFile ini(m_loja->filePath(QStringLiteral("loxenda.ini")));
    if (!m_banco.isEmpty() && ini.open(QIODevice::WriteOnly))
        ini.write(QStringLiteral("[Loxenda]\r\nServidor=localhost\r\nCaminho=%1\r\nUsuario=SYSDBA\r\nSenha=%2\r\n")
                      .arg(m_banco, sdt::SenhaSysdba())
                      .toUtf8());
    return {m_loja->path(), m_semLoja.pastaDoExecutavel, m_semLoja.pastaPadrao};
}

Janela tst_Principal::NovaJanela(const LocaisDeBusca &locais)
{
    auto janela = std::make_unique<TfrmPrincipal>(locais);
    janela->show();
    if (!QTest::qWaitForWindowExposed(janela.get()))
        qWarning("janela não exposta");
    return janela;
}

void tst_Principal::ConferirFimDaOperacao(TfrmPrincipal &janela)
{
    QVERIFY(!janela.FProcessando);
    QVERIFY(!janela.FDConnection1.Aberta());
    QVERIFY(!QApplication::overrideCursor());
    for (QWidget *w : {static_cast<QWidget *>(janela.btnAtivar), static_cast<QWidget *>(janela.btnDesativar),
                       static_cast<QWidget *>(janela.btnFechar), static_cast<QWidget *>(janela.dtpData),
                       static_cast<QWidget *>(janela.dtpHora)})
        QVERIFY(w->isEnabled());
}

void tst_Principal::geometriaInicial()
{
    TfrmPrincipal janela(m_semLoja);
    QVERIFY(!janela.cardResultado->isVisibleTo(&janela));
    if (m_dpi == 120) {
        QCOMPARE(janela.size(), QSize(650, 643));
        QCOMPARE(janela.dtpData->geometry(), QRect(53, 195, 238, 43));
        QCOMPARE(janela.dtpHora->geometry(), QRect(306, 195, 138, 43));
        return;
    }
    QCOMPARE(m_dpi, 96);
    QCOMPARE(janela.size(), QSize(520, 512));
    const QList<QPair<QWidget *, QRect>> tabela {
        {janela.cabecalho, QRect(0, 0, 520, 96)},       {janela.lblTitulo, QRect(24, 16, 472, 40)},
        {janela.lblSubtitulo, QRect(26, 60, 472, 22)},  {janela.cardFim, QRect(24, 116, 472, 112)},
        {janela.lblFimTitulo, QRect(42, 128, 436, 22)}, {janela.dtpData, QRect(42, 156, 190, 34)},
        {janela.dtpHora, QRect(244, 156, 110, 34)},     {janela.lblFimDica, QRect(42, 198, 436, 20)},
        {janela.btnAtivar, QRect(24, 244, 472, 56)},    {janela.btnDesativar, QRect(24, 310, 472, 56)},
        {janela.lblStatus, QRect(24, 382, 472, 26)},    {janela.lblDetalhe, QRect(24, 410, 472, 36)},
        {janela.btnFechar, QRect(376, 456, 120, 38)},
    };
    for (const auto &[controle, esperado] : tabela)
        QCOMPARE(controle->geometry(), esperado);
    QCOMPARE(janela.minimumSize(), janela.maximumSize()); // fixed size
    QVERIFY(!(janela.windowFlags() & Qt::WindowMaximizeButtonHint));
}

void tst_Principal::cartaoDeResultadoCresceComOTexto()
{
    TfrmPrincipal janela(m_semLoja);
    const QSize inicial = janela.size();
    const QRect fecharInicial = janela.btnFechar->geometry();
    const int E14 = janela.Escalar(14), E18 = janela.Escalar(18), E90 = janela.Escalar(90);

    janela.MostrarResultado(CorRGB(1, 2, 3), clNone, QStringLiteral("Curto"));
    const QRect cartao = janela.cardResultado->geometry();
    QCOMPARE(cartao.top(), fecharInicial.top());
    QCOMPARE(cartao.height(), E90);
    QCOMPARE(janela.btnFechar->y(), cartao.bottom() + 1 + E14);
    QCOMPARE(janela.height(), janela.btnFechar->geometry().bottom() + 1 + E18);
    if (m_dpi == 96) {
        QCOMPARE(cartao, QRect(24, 456, 472, 90));
        QCOMPARE(janela.btnFechar->y(), 560);
        QCOMPARE(janela.height(), 616);
    }

    // A text taller than the minimum: every pixel of it adds one to the card and to the window.
    QString longo;
    for (int i = 0; i < 8; ++i)
        longo += QStringLiteral("Linha %1 de uma mensagem longa do servidor\r\n").arg(i);
    janela.MostrarResultado(CorRGB(1, 2, 3), clNone, longo);
    const int m = janela.cardResultado->Margem();
    const int altura = janela.cardResultado->AlturaDoTexto(janela.cardResultado->width() - 2 * m) + 2 * m;
    QVERIFY(altura > E90);
    QCOMPARE(janela.cardResultado->height(), altura);
    QCOMPARE(janela.height(), (m_dpi == 96 ? 616 : inicial.height() + E90 + E14) + altura - E90);

    janela.OcultarResultado();
    QCOMPARE(janela.size(), inicial);
    QCOMPARE(janela.btnFechar->geometry(), fecharInicial);
    janela.OcultarResultado(); // already hidden: nothing at all
    QCOMPARE(janela.size(), inicial);
}

void tst_Principal::janelaSobeNoFimDaAreaDeTrabalho()
{
    Janela janela = NovaJanela(m_semLoja);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    janela->move(janela->x(), area.bottom() + 1 - janela->frameGeometry().height() - 5);
    QTRY_COMPARE(janela->frameGeometry().bottom(), area.bottom() - 5);

    janela->MostrarResultado(CorRGB(1, 2, 3), clNone, QStringLiteral("Cartão"));
    const QRect moldura = janela->frameGeometry();
    if (moldura.height() <= area.height())
        QCOMPARE(moldura.bottom(), area.bottom());
    else
        QCOMPARE(moldura.top(), area.top());
    const int topo = janela->frameGeometry().top();
    janela->OcultarResultado();
    QCOMPARE(janela->frameGeometry().top(), topo); // shrinking leaves the top where it is

    // Taller than the work area: the top ends on the work area's top.
    janela->MostrarResultado(CorRGB(1, 2, 3), clNone, QString(QStringLiteral("linha\r\n")).repeated(80));
    QVERIFY(janela->frameGeometry().height() > area.height());
    QCOMPARE(janela->frameGeometry().top(), area.top());
}

void tst_Principal::controlesComTextosEFormatos()
{
    TfrmPrincipal janela(m_semLoja);
    QCOMPARE(janela.windowTitle(), QStringLiteral("Ridur Iduzodudidiz ZozuroRAV - CRAVIX SYSTEM"));
    QCOMPARE(janela.lblTitulo->text(), QStringLiteral("CONTINGÊNCIA NFC-e"));
    QCOMPARE(janela.lblSubtitulo->text(), QStringLiteral("ZozuroRAV  \u2022  CRAVIX SYSTEM"));
    QCOMPARE(janela.lblFimTitulo->text(), QStringLiteral("FIM DA CONTINGÊNCIA"));
    QCOMPARE(janela.lblFimDica->text(), TextoDicaFim());
    QCOMPARE(janela.lblStatus->text(), QStringLiteral("Escolha uma operação."));
    QVERIFY(janela.lblDetalhe->text().isEmpty());
    QCOMPARE(CorDoTexto(janela.lblStatus), QColor(94, 110, 136));
    QCOMPARE(CorDoTexto(janela.lblSubtitulo), QColor(255, 246, 240));
    QCOMPARE(janela.lblTitulo->font().pixelSize(), janela.Escalar(29));
    QVERIFY(janela.lblTitulo->font().bold());
    QCOMPARE(janela.lblDetalhe->font().pixelSize(), janela.Escalar(12));
    QVERIFY(janela.lblStatus->alignment() & Qt::AlignHCenter);
    QVERIFY(janela.lblFimDica->wordWrap() && janela.lblDetalhe->wordWrap() && !janela.lblStatus->wordWrap());
    QCOMPARE(janela.cabecalho->Cor(), CorRGB(10, 79, 214));
    QCOMPARE(janela.cabecalho->CorGradiente(), CorRGB(26, 140, 255));
    QCOMPARE(janela.cabecalho->Raio(), 0);
    QCOMPARE(janela.btnFechar->CorHover(), CorRGB(242, 234, 228));
    QCOMPARE(janela.btnFechar->font().pointSize(), 11);
    QCOMPARE(janela.btnAtivar->font().pointSize(), 14);
    QCOMPARE(janela.cardResultado->Margem(), janela.Escalar(18));

    QCOMPARE(janela.dtpData->displayFormat(), QStringLiteral("dd/MM/yyyy"));
    QVERIFY(janela.dtpData->calendarPopup());
    QCOMPARE(janela.dtpHora->displayFormat(), QStringLiteral("HH:mm"));
    QCOMPARE(janela.dtpData->date(), QDate::currentDate().addDays(4));
    QCOMPARE(janela.dtpHora->time(), QTime(10, 0));
    QCOMPARE(janela.FimEscolhido(), QDateTime(QDate::currentDate().addDays(4), QTime(10, 0)));

    // Only the pickers take the focus; the labels lie over the band and card, under the buttons.
    for (QWidget *w : janela.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        const bool seletor = w == janela.dtpData || w == janela.dtpHora;
        QCOMPARE(w->focusPolicy() != Qt::NoFocus, seletor);
    }
    const QObjectList ordem = janela.children();
    QVERIFY(ordem.indexOf(janela.cabecalho) < ordem.indexOf(janela.lblTitulo));
    QVERIFY(ordem.indexOf(janela.cardFim) < ordem.indexOf(janela.lblFimTitulo));
    QVERIFY(ordem.indexOf(janela.cardFim) < ordem.indexOf(janela.dtpData));
    QVERIFY(ordem.indexOf(janela.cabecalho) < ordem.indexOf(janela.cardFim));
    QVERIFY(ordem.indexOf(janela.lblStatus) < ordem.indexOf(janela.btnAtivar));
}

void tst_Principal::escFechaSoSemOperacao()
{
    Janela janela = NovaJanela(m_semLoja);
    janela->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(janela.get()));

    janela->FProcessando = true; // as during an operation
    janela->dtpData->setFocus();
    TeclaNoFoco(janela.get(), Qt::Key_Escape);
    QVERIFY(janela->isVisible());

    janela->FProcessando = false;
    TeclaNoFoco(janela.get(), Qt::Key_Escape);
    QVERIFY(!janela->isVisible());
}

void tst_Principal::tabVaiDeUmSeletorAoOutro()
{
    Janela janela = NovaJanela(m_semLoja);
    janela->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(janela.get()));
    janela->dtpData->setFocus();
    QVERIFY(janela->dtpData->hasFocus());
    TeclaNoFoco(janela.get(), Qt::Key_Tab);
    QVERIFY(janela->dtpHora->hasFocus());
    TeclaNoFoco(janela.get(), Qt::Key_Tab);
    QVERIFY(janela->dtpData->hasFocus());
    TeclaNoFoco(janela.get(), Qt::Key_Backtab);
    QVERIFY(janela->dtpHora->hasFocus());
}

void tst_Principal::ativacaoGravaEMostraVerde()
{
    const LocaisDeBusca locais = Loja(QStringLiteral("janela-ativa"), sdt::DdlDaLoja(3, 1));
    QVERIFY(!m_banco.isEmpty());
    Janela janela = NovaJanela(locais);
    const QDate data = QDate::currentDate().addDays(10);
    janela->dtpData->setDate(data);
    janela->dtpHora->setTime(QTime(17, 45));
    GravadorDeStatus gravador(janela->lblStatus);

    Clicar(janela->btnAtivar);

    const Separadores s = Separadores::DoLocal(QLocale::system());
    const QDateTime fim(data, QTime(17, 45));
    // Each progress message was on screen before its step began; the outcome's own text follows.
    QCOMPARE(gravador.pintados,
             (QStringList {QStringLiteral("Lendo configuração..."), QStringLiteral("Conectando ao banco de dados..."),
                           QStringLiteral("Ativando contingência nos caixas..."),
                           QStringLiteral("Gravando fim da contingência: ") + FormatarMomento(fim, s, false)
                               + QStringLiteral("..."),
                           QStringLiteral("Desconectando...")}));
    QCOMPARE(janela->lblStatus->text(), QStringLiteral("Contingência ATIVADA até ") + FormatarMomento(fim, s, true));
    QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")),
             QStringList {QStringLiteral("3")});
    QCOMPARE(Consultar(QStringLiteral("SELECT fimcontigencianfce FROM PADRAO")),
             QStringList {fim.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz0"))});

    QCOMPARE(CorDoTexto(janela->lblStatus), QColor(11, 144, 80));
    QCOMPARE(janela->lblTitulo->text(), QStringLiteral("CONTINGÊNCIA ATIVADA"));
    QCOMPARE(janela->cabecalho->Cor(), CorRGB(22, 190, 110));
    QVERIFY(janela->cardResultado->isVisible());
    QCOMPARE(janela->cardResultado->Caption(), TextoSucesso(false));
    QCOMPARE(janela->cardResultado->CorGradiente(), CorRGB(11, 144, 80));
    QCOMPARE(janela->lblDetalhe->text(),
             TextoDetalheConfiguracao(m_loja->filePath(QStringLiteral("loxenda.ini")), QStringLiteral("localhost"), m_banco)
                 + QStringLiteral("\r\n") + TextoContagem(3, 1));
    // The counts line is on the window, not below the label's end.
    QVERIFY(janela->lblDetalhe->height() >= janela->lblDetalhe->heightForWidth(janela->lblDetalhe->width()));
    QVERIFY(janela->lblDetalhe->geometry().bottom() < janela->cardResultado->y());
    ConferirFimDaOperacao(*janela);

    // A warning after it leaves the header green.
    janela->MostrarAviso(QStringLiteral("aviso"));
    QCOMPARE(janela->lblTitulo->text(), QStringLiteral("CONTINGÊNCIA ATIVADA"));
}

void tst_Principal::desativacaoPerguntaAntes_data()
{
    QTest::addColumn<QString>("resposta");
    QTest::newRow("Não") << "nao";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("caixa de fechar") << "fechar";
}

void tst_Principal::desativacaoPerguntaAntes()
{
    QFETCH(QString, resposta);
    const LocaisDeBusca locais = Loja(QStringLiteral("janela-pergunta"),
                                      sdt::DdlDaLoja(2, 1) + QStringLiteral("UPDATE msaut SET emitircontigencia = 'Y';"));
    QVERIFY(!m_banco.isEmpty());
    Janela janela = NovaJanela(locais);
    janela->MostrarResultado(CorRGB(1, 2, 3), clNone, QStringLiteral("de antes"));
    janela->lblDetalhe->setText(QStringLiteral("detalhe de antes"));

    QString textos;
    bool padraoNao = false;
    bool estavaPressionado = false;
    bool centrada = false;
    QuandoAparecerCaixa([&](QMessageBox *caixa) {
        textos = caixa->windowTitle() + u'|' + caixa->text() + u'|' + caixa->informativeText() + u'|'
                 + caixa->button(QMessageBox::Yes)->text() + u'|' + caixa->button(QMessageBox::No)->text();
        padraoNao = caixa->defaultButton() == caixa->button(QMessageBox::No) && caixa->icon() == QMessageBox::Warning;
        estavaPressionado = janela->btnDesativar->Pressionado();
        const QPoint centro = janela->screen()->availableGeometry().center();
        centrada = (caixa->frameGeometry().center() - centro).manhattanLength() <= 2;
        if (resposta == QStringLiteral("nao"))
            caixa->button(QMessageBox::No)->click();
        else if (resposta == QStringLiteral("esc"))
            QTest::keyClick(caixa, Qt::Key_Escape);
        else
            caixa->close();
    });
    Clicar(janela->btnDesativar);

    QCOMPARE(textos, QStringLiteral("Warning|Tem certeza que deseja DESATIVAR a contingência?|Todos os caixas voltarão a "
                                    "emitir NFC-e em modo normal (online) e a data de fim da contingência será apagada."
                                    "\r\n\r\nFaça isso somente quando a SEFAZ já estiver respondendo.|&Yes|&No"));
    QVERIFY(padraoNao);
    QVERIFY(estavaPressionado); // the click handler runs before the release clears the pressed look
    QVERIFY(centrada);
    QCOMPARE(janela->lblStatus->text(), QStringLiteral("Desativação cancelada. Nada foi alterado."));
    QCOMPARE(CorDoTexto(janela->lblStatus), QColor(94, 110, 136));
    QVERIFY(janela->cardResultado->isVisible());
    QCOMPARE(janela->cardResultado->Caption(), QStringLiteral("de antes"));
    QCOMPARE(janela->lblDetalhe->text(), QStringLiteral("detalhe de antes"));
    QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")),
             QStringList {QStringLiteral("2")});
    ConferirFimDaOperacao(*janela);
}

void tst_Principal::desativacaoConfirmadaGravaNNulo()
{
    const LocaisDeBusca locais = Loja(QStringLiteral("janela-desativa"),
                                      sdt::DdlDaLoja(4, 1)
                                          + QStringLiteral("UPDATE msaut SET emitircontigencia = 'Y';\n"
                                                           "UPDATE PADRAO SET fimcontigencianfce = CURRENT_TIMESTAMP;"));
    QVERIFY(!m_banco.isEmpty());
    Janela janela = NovaJanela(locais);
    janela->dtpData->setDate(QDate(2001, 1, 1)); // deactivation does not look at the pickers
    QuandoAparecerCaixa([](QMessageBox *caixa) { caixa->button(QMessageBox::Yes)->click(); });
    Clicar(janela->btnDesativar);

    QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'N'")),
             QStringList {QStringLiteral("4")});
    QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) FROM PADRAO WHERE fimcontigencianfce IS NULL")),
             QStringList {QStringLiteral("1")});
    QCOMPARE(janela->lblStatus->text(), QStringLiteral("Contingência DESATIVADA"));
    QCOMPARE(CorDoTexto(janela->lblStatus), QColor(183, 28, 28));
    QCOMPARE(janela->lblTitulo->text(), QStringLiteral("CONTINGÊNCIA DESATIVADA"));
    QCOMPARE(janela->cabecalho->CorGradiente(), CorRGB(183, 28, 28));
    QCOMPARE(janela->cardResultado->Caption(), TextoSucesso(true));
    QVERIFY(janela->lblDetalhe->text().endsWith(TextoContagem(4, 1)));
    ConferirFimDaOperacao(*janela);
}

void tst_Principal::tabelaFaltandoMostraErroDoServidor()
{
    const LocaisDeBusca locais = Loja(QStringLiteral("janela-erro"), sdt::DdlDaLoja(2, 1));
    QVERIFY(!m_banco.isEmpty());
    Janela janela = NovaJanela(locais);
    Clicar(janela->btnAtivar); // a success first: the error must bring the header back to neutral
    QCOMPARE(janela->lblTitulo->text(), QStringLiteral("CONTINGÊNCIA ATIVADA"));
    QCOMPARE(sdt::Consultar(m_banco, QStringLiteral("DROP TABLE PADRAO")), QStringList());

    Clicar(janela->btnAtivar);
    QCOMPARE(janela->lblStatus->text(), QStringLiteral("Falha na operação"));
    QCOMPARE(CorDoTexto(janela->lblStatus), QColor(183, 28, 28));
    QCOMPARE(janela->lblTitulo->text(), QStringLiteral("CONTINGÊNCIA NFC-e"));
    QCOMPARE(janela->cabecalho->Cor(), CorRGB(10, 79, 214));
    QCOMPARE(janela->cardResultado->Cor(), CorRGB(183, 28, 28));
    QCOMPARE(janela->cardResultado->CorGradiente(), clNone);
    const QString cartao = janela->cardResultado->Caption();
    QVERIFY2(cartao.startsWith(QStringLiteral("ERRO AO ATIVAR A CONTINGÊNCIA!\r\n\r\n")), qPrintable(cartao));
    QVERIFY2(cartao.contains(QStringLiteral("Table unknown\r\nPADRAO")), qPrintable(cartao));
    QVERIFY(cartao.endsWith(TextoErro(false, QString(), true).section(QStringLiteral("\r\n"), -1)));
    // The detail lines keep what the operation wrote before the failure.
    QCOMPARE(janela->lblDetalhe->text(),
             TextoDetalheConfiguracao(m_loja->filePath(QStringLiteral("loxenda.ini")), QStringLiteral("localhost"), m_banco));
    ConferirFimDaOperacao(*janela);
}

void tst_Principal::semArquivoDeConfiguracaoMostraAviso()
{
    Janela janela = NovaJanela(m_semLoja);
    janela->PintarCabecalho(CorRGB(22, 190, 110), CorRGB(11, 144, 80), QStringLiteral("CONTINGÊNCIA ATIVADA"));
    Clicar(janela->btnAtivar);
    QCOMPARE(janela->lblStatus->text(), QStringLiteral("Atenção"));
    QCOMPARE(CorDoTexto(janela->lblStatus), QColor(245, 158, 11));
    QCOMPARE(janela->lblDetalhe->text(), QStringLiteral("Nenhuma alteração foi feita no banco de dados."));
    QCOMPARE(janela->cardResultado->Cor(), CorRGB(245, 158, 11));
    QVERIFY(janela->cardResultado->Caption().startsWith(QStringLiteral("PASTA DO DROGAVIX NÃO ENCONTRADA!\r\n")));
    QCOMPARE(janela->lblTitulo->text(), QStringLiteral("CONTINGÊNCIA ATIVADA")); // the header is not touched
    QVERIFY(janela->FIniUsado.isEmpty());
    ConferirFimDaOperacao(*janela);
}

void tst_Principal::fimNoPassadoNaoTocaOBanco()
{
    const LocaisDeBusca locais = Loja(QStringLiteral("janela-passado"), sdt::DdlDaLoja(2, 1));
    QVERIFY(!m_banco.isEmpty());
    Janela janela = NovaJanela(locais);
    // The current minute has already begun: refused.
    const QDateTime agora = QDateTime::currentDateTime();
    janela->dtpData->setDate(agora.date());
    janela->dtpHora->setTime(QTime(agora.time().hour(), agora.time().minute()));
    Clicar(janela->btnAtivar);
    QCOMPARE(janela->lblStatus->text(), QStringLiteral("Atenção"));
    QVERIFY(janela->cardResultado->Caption().startsWith(QStringLiteral("DATA/HORA INVÁLIDA!\r\n\r\nO fim da contingência (")));
    QVERIFY(janela->FIniUsado.isEmpty()); // the settings were not even read
    QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'N'")),
             QStringList {QStringLiteral("2")});
    ConferirFimDaOperacao(*janela);
}

void tst_Principal::nadaComecaNemFechaDuranteUmaOperacao()
{
    const LocaisDeBusca locais = Loja(QStringLiteral("janela-ocupada"), sdt::DdlDaLoja(2, 1));
    QVERIFY(!m_banco.isEmpty());
    Janela janela = NovaJanela(locais);
    janela->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(janela.get()));
    GravadorDeStatus gravador(janela->lblStatus);
    bool tentou = false;
    gravador.aoPintar = [&](const QString &texto) {
        if (tentou || texto != QStringLiteral("Conectando ao banco de dados..."))
            return;
        tentou = true;
        QVERIFY(janela->FProcessando);
        QVERIFY(!janela->btnAtivar->isEnabled() && !janela->dtpHora->isEnabled());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        Clicar(janela->btnAtivar);
        Clicar(janela->btnDesativar);
        janela->btnAtivarClick();
        janela->btnDesativarClick();
        TeclaNoFoco(janela.get(), Qt::Key_Escape);
    };
    Clicar(janela->btnAtivar);
    QVERIFY(tentou);
    QCOMPARE(gravador.pintados.count(QStringLiteral("Lendo configuração...")), 1);
    QVERIFY(janela->isVisible());
    QCOMPARE(janela->lblStatus->text().left(22), QStringLiteral("Contingência ATIVADA a"));
    ConferirFimDaOperacao(*janela);
}

void tst_Principal::caixaDeFecharDuranteOperacaoEsperaOFim()
{
    const LocaisDeBusca locais = Loja(QStringLiteral("janela-fechar"), sdt::DdlDaLoja(2, 1));
    QVERIFY(!m_banco.isEmpty());
    Janela janela = NovaJanela(locais);
    GravadorDeStatus gravador(janela->lblStatus);
    bool fechouNaHora = true;
    gravador.aoPintar = [&](const QString &texto) {
        if (texto == QStringLiteral("Ativando contingência nos caixas..."))
            fechouNaHora = janela->close();
    };
    Clicar(janela->btnAtivar);
    QVERIFY(!fechouNaHora);
    QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) FROM PADRAO WHERE fimcontigencianfce IS NOT NULL")),
             QStringList {QStringLiteral("1")});
    QCOMPARE(janela->lblTitulo->text(), QStringLiteral("CONTINGÊNCIA ATIVADA"));
    ConferirFimDaOperacao(*janela);
    QTRY_VERIFY(!janela->isVisible()); // then the window closes
}

void tst_Principal::dicaDoErroSegueABibliotecaAchada()
{
    TfrmPrincipal janela(m_semLoja);
    janela.MostrarErro(true, QStringLiteral("falhou"));
    QCOMPARE(janela.cardResultado->Caption(), TextoErro(true, QStringLiteral("falhou"), true));
    janela.FDllUsada = QStringLiteral("C:\\Firebird\\fbclient.dll");
    janela.MostrarErro(false, QStringLiteral("falhou"));
    QCOMPARE(janela.cardResultado->Caption(), TextoErro(false, QStringLiteral("falhou"), false));
}

namespace {

// An object whose event handler fails with an error of no kind the program knows.
class Falhador : public QObject
{
protected:
    bool event(QEvent *evento) override
    {
        if (evento->type() == QEvent::User)
            throw std::runtime_error("falha inesperada");
        return QObject::event(evento);
    }
};

} // namespace

void tst_Principal::erroQueEscapaVaiParaACaixaDeErro()
{
    Falhador falhador;
    QString visto;
    QuandoAparecerCaixa([&](QMessageBox *caixa) {
        visto = caixa->windowTitle() + u'|' + caixa->text() + u'|' + QString::number(int(caixa->icon()));
        caixa->button(QMessageBox::Ok)->click();
    });
    QEvent evento(QEvent::User);
    QCOMPARE(QApplication::sendEvent(&falhador, &evento), false);
    QCOMPARE(visto, kTituloAplicacao + QStringLiteral("|falha inesperada|") + QString::number(int(QMessageBox::Critical)));
}

int main(int argc, char *argv[])
{
    TAplicacao::DesligarEscalaDoQt();
    TAplicacao app(argc, argv);
    tst_Principal teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_Principal.moc"
