#include "JanelaEmTeste.h"
#include "OperacaoDeContingencia.h"
#include "TextosDoBanco.h"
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

JanelaEmTeste Dentro(TfrmPrincipal &janela)
{
    return JanelaEmTeste(janela);
}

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
    void janelaSeguePintandoComLinhaPresa();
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
    QVERIFY(!Dentro(janela).FProcessando());
    QVERIFY(!Dentro(janela).FDConnection1().Aberta());
    QVERIFY(!QApplication::overrideCursor());
    for (QWidget *w : {static_cast<QWidget *>(Dentro(janela).btnAtivar()), static_cast<QWidget *>(Dentro(janela).btnDesativar()),
                       static_cast<QWidget *>(Dentro(janela).btnFechar()), static_cast<QWidget *>(Dentro(janela).dtpData()),
                       static_cast<QWidget *>(Dentro(janela).dtpHora())})
        QVERIFY(w->isEnabled());
}

void tst_Principal::geometriaInicial()
{
    TfrmPrincipal janela(m_semLoja);
    QVERIFY(!Dentro(janela).cardResultado()->isVisibleTo(&janela));
    if (m_dpi == 120) {
        QCOMPARE(janela.size(), QSize(650, 643));
        QCOMPARE(Dentro(janela).dtpData()->geometry(), QRect(53, 195, 238, 43));
        QCOMPARE(Dentro(janela).dtpHora()->geometry(), QRect(306, 195, 138, 43));
        return;
    }
    QCOMPARE(m_dpi, 96);
    QCOMPARE(janela.size(), QSize(520, 512));
    const QList<QPair<QWidget *, QRect>> tabela {
        {Dentro(janela).cabecalho(), QRect(0, 0, 520, 96)},       {Dentro(janela).lblTitulo(), QRect(24, 16, 472, 40)},
        {Dentro(janela).lblSubtitulo(), QRect(26, 60, 472, 22)},  {Dentro(janela).cardFim(), QRect(24, 116, 472, 112)},
        {Dentro(janela).lblFimTitulo(), QRect(42, 128, 436, 22)}, {Dentro(janela).dtpData(), QRect(42, 156, 190, 34)},
        {Dentro(janela).dtpHora(), QRect(244, 156, 110, 34)},     {Dentro(janela).lblFimDica(), QRect(42, 198, 436, 20)},
        {Dentro(janela).btnAtivar(), QRect(24, 244, 472, 56)},    {Dentro(janela).btnDesativar(), QRect(24, 310, 472, 56)},
        {Dentro(janela).lblStatus(), QRect(24, 382, 472, 26)},    {Dentro(janela).lblDetalhe(), QRect(24, 410, 472, 36)},
        {Dentro(janela).btnFechar(), QRect(376, 456, 120, 38)},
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
    const QRect fecharInicial = Dentro(janela).btnFechar()->geometry();
    const int E14 = janela.Escalar(14), E18 = janela.Escalar(18), E90 = janela.Escalar(90);

    janela.MostrarResultado(CorRGB(1, 2, 3), clNone, QStringLiteral("Curto"));
    const QRect cartao = Dentro(janela).cardResultado()->geometry();
    QCOMPARE(cartao.top(), fecharInicial.top());
    QCOMPARE(cartao.height(), E90);
    QCOMPARE(Dentro(janela).btnFechar()->y(), cartao.bottom() + 1 + E14);
    QCOMPARE(janela.height(), Dentro(janela).btnFechar()->geometry().bottom() + 1 + E18);
    if (m_dpi == 96) {
        QCOMPARE(cartao, QRect(24, 456, 472, 90));
        QCOMPARE(Dentro(janela).btnFechar()->y(), 560);
        QCOMPARE(janela.height(), 616);
    }

    // A text taller than the minimum: every pixel of it adds one to the card and to the window.
    QString longo;
    for (int i = 0; i < 8; ++i)
        longo += QStringLiteral("Linha %1 de uma mensagem longa do servidor\r\n").arg(i);
    janela.MostrarResultado(CorRGB(1, 2, 3), clNone, longo);
    const int m = Dentro(janela).cardResultado()->Margem();
    const int altura = Dentro(janela).cardResultado()->AlturaDoTexto(Dentro(janela).cardResultado()->width() - 2 * m) + 2 * m;
    QVERIFY(altura > E90);
    QCOMPARE(Dentro(janela).cardResultado()->height(), altura);
    QCOMPARE(janela.height(), (m_dpi == 96 ? 616 : inicial.height() + E90 + E14) + altura - E90);

    janela.OcultarResultado();
    QCOMPARE(janela.size(), inicial);
    QCOMPARE(Dentro(janela).btnFechar()->geometry(), fecharInicial);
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
    QCOMPARE(Dentro(janela).lblTitulo()->text(), QStringLiteral("CONTINGÊNCIA NFC-e"));
    QCOMPARE(Dentro(janela).lblSubtitulo()->text(), QStringLiteral("ZozuroRAV  \u2022  CRAVIX SYSTEM"));
    QCOMPARE(Dentro(janela).lblFimTitulo()->text(), QStringLiteral("FIM DA CONTINGÊNCIA"));
    QCOMPARE(Dentro(janela).lblFimDica()->text(), TextoDicaFim());
    QCOMPARE(Dentro(janela).lblStatus()->text(), QStringLiteral("Escolha uma operação."));
    QVERIFY(Dentro(janela).lblDetalhe()->text().isEmpty());
    QCOMPARE(CorDoTexto(Dentro(janela).lblStatus()), QColor(94, 110, 136));
    QCOMPARE(CorDoTexto(Dentro(janela).lblSubtitulo()), QColor(255, 246, 240));
    QCOMPARE(Dentro(janela).lblTitulo()->font().pixelSize(), janela.Escalar(29));
    QVERIFY(Dentro(janela).lblTitulo()->font().bold());
    QCOMPARE(Dentro(janela).lblDetalhe()->font().pixelSize(), janela.Escalar(12));
    QVERIFY(Dentro(janela).lblStatus()->alignment() & Qt::AlignHCenter);
    QVERIFY(Dentro(janela).lblFimDica()->wordWrap() && Dentro(janela).lblDetalhe()->wordWrap() && !Dentro(janela).lblStatus()->wordWrap());
    QCOMPARE(Dentro(janela).cabecalho()->Cor(), CorRGB(10, 79, 214));
    QCOMPARE(Dentro(janela).cabecalho()->CorGradiente(), CorRGB(26, 140, 255));
    QCOMPARE(Dentro(janela).cabecalho()->Raio(), 0);
    QCOMPARE(Dentro(janela).btnFechar()->CorHover(), CorRGB(242, 234, 228));
    QCOMPARE(Dentro(janela).btnFechar()->font().pointSize(), 11);
    QCOMPARE(Dentro(janela).btnAtivar()->font().pointSize(), 14);
    QCOMPARE(Dentro(janela).cardResultado()->Margem(), janela.Escalar(18));

    QCOMPARE(Dentro(janela).dtpData()->displayFormat(), QStringLiteral("dd/MM/yyyy"));
    QVERIFY(Dentro(janela).dtpData()->calendarPopup());
    QCOMPARE(Dentro(janela).dtpHora()->displayFormat(), QStringLiteral("HH:mm"));
    QCOMPARE(Dentro(janela).dtpData()->date(), QDate::currentDate().addDays(4));
    QCOMPARE(Dentro(janela).dtpHora()->time(), QTime(10, 0));
    QCOMPARE(janela.FimEscolhido(), QDateTime(QDate::currentDate().addDays(4), QTime(10, 0)));

    // Only the pickers take the focus; the labels lie over the band and card, under the buttons.
    for (QWidget *w : janela.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        const bool seletor = w == Dentro(janela).dtpData() || w == Dentro(janela).dtpHora();
        QCOMPARE(w->focusPolicy() != Qt::NoFocus, seletor);
    }
    const QObjectList ordem = janela.children();
    QVERIFY(ordem.indexOf(Dentro(janela).cabecalho()) < ordem.indexOf(Dentro(janela).lblTitulo()));
    QVERIFY(ordem.indexOf(Dentro(janela).cardFim()) < ordem.indexOf(Dentro(janela).lblFimTitulo()));
    QVERIFY(ordem.indexOf(Dentro(janela).cardFim()) < ordem.indexOf(Dentro(janela).dtpData()));
    QVERIFY(ordem.indexOf(Dentro(janela).cardFim()) < ordem.indexOf(Dentro(janela).cabecalho())); // sent back last
    QVERIFY(ordem.indexOf(Dentro(janela).lblStatus()) < ordem.indexOf(Dentro(janela).btnAtivar()));
}

void tst_Principal::escFechaSoSemOperacao()
{
    Janela janela = NovaJanela(m_semLoja);
    janela->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(janela.get()));

    // Esc during an operation: nadaComecaNemFechaDuranteUmaOperacao.
    Dentro(*janela).dtpData()->setFocus();
    TeclaNoFoco(janela.get(), Qt::Key_Escape);
    QVERIFY(!janela->isVisible());
}

void tst_Principal::tabVaiDeUmSeletorAoOutro()
{
    Janela janela = NovaJanela(m_semLoja);
    janela->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(janela.get()));
    Dentro(*janela).dtpData()->setFocus();
    QVERIFY(Dentro(*janela).dtpData()->hasFocus());
    TeclaNoFoco(janela.get(), Qt::Key_Tab);
    QVERIFY(Dentro(*janela).dtpHora()->hasFocus());
    TeclaNoFoco(janela.get(), Qt::Key_Tab);
    QVERIFY(Dentro(*janela).dtpData()->hasFocus());
    TeclaNoFoco(janela.get(), Qt::Key_Backtab);
    QVERIFY(Dentro(*janela).dtpHora()->hasFocus());
}

void tst_Principal::ativacaoGravaEMostraVerde()
{
    const LocaisDeBusca locais = Loja(QStringLiteral("janela-ativa"), sdt::DdlDaLoja(3, 1));
    QVERIFY(!m_banco.isEmpty());
    Janela janela = NovaJanela(locais);
    const QDate data = QDate::currentDate().addDays(10);
    Dentro(*janela).dtpData()->setDate(data);
    Dentro(*janela).dtpHora()->setTime(QTime(17, 45));
    GravadorDeStatus gravador(Dentro(*janela).lblStatus());

    Clicar(Dentro(*janela).btnAtivar());

    const Separadores s = Separadores::DoLocal(QLocale::system());
    const QDateTime fim(data, QTime(17, 45));
    // Each progress message was on screen before its step began; the outcome's own text follows.
    QCOMPARE(gravador.pintados.mid(0, 5),
             (QStringList {QStringLiteral("Lendo configuração..."), QStringLiteral("Conectando ao banco de dados..."),
                           QStringLiteral("Ativando contingência nos caixas..."),
                           QStringLiteral("Gravando fim da contingência: ") + FormatarMomento(fim, s, false)
                               + QStringLiteral("..."),
                           QStringLiteral("Desconectando...")}));
    // The outcome may be painted too before the click returns: the window keeps painting to the end.
    QVERIFY(gravador.pintados.size() == 5 || gravador.pintados.last() == Dentro(*janela).lblStatus()->text());
    QCOMPARE(Dentro(*janela).lblStatus()->text(), QStringLiteral("Contingência ATIVADA até ") + FormatarMomento(fim, s, true));
    QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")),
             QStringList {QStringLiteral("3")});
    QCOMPARE(Consultar(QStringLiteral("SELECT fimcontigencianfce FROM PADRAO")),
             QStringList {fim.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz0"))});

    QCOMPARE(CorDoTexto(Dentro(*janela).lblStatus()), QColor(11, 144, 80));
    QCOMPARE(Dentro(*janela).lblTitulo()->text(), QStringLiteral("CONTINGÊNCIA ATIVADA"));
    QCOMPARE(Dentro(*janela).cabecalho()->Cor(), CorRGB(22, 190, 110));
    QVERIFY(Dentro(*janela).cardResultado()->isVisible());
    QCOMPARE(Dentro(*janela).cardResultado()->Caption(), TextoSucesso(false));
    QCOMPARE(Dentro(*janela).cardResultado()->CorGradiente(), CorRGB(11, 144, 80));
    QCOMPARE(Dentro(*janela).lblDetalhe()->text(),
             TextoDetalheConfiguracao(m_loja->filePath(QStringLiteral("loxenda.ini")), QStringLiteral("localhost"), m_banco)
                 + QStringLiteral("\r\n") + TextoContagem(3, 1));
    // The counts line is on the window, not below the label's end.
    QVERIFY(Dentro(*janela).lblDetalhe()->height() >= Dentro(*janela).lblDetalhe()->heightForWidth(Dentro(*janela).lblDetalhe()->width()));
    QVERIFY(Dentro(*janela).lblDetalhe()->geometry().bottom() < Dentro(*janela).cardResultado()->y());
    ConferirFimDaOperacao(*janela);

    // A warning after it leaves the header green.
    janela->MostrarAviso(QStringLiteral("aviso"));
    QCOMPARE(Dentro(*janela).lblTitulo()->text(), QStringLiteral("CONTINGÊNCIA ATIVADA"));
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
        const QPoint centro = janela->screen()->availableGeometry().center();
        centrada = (caixa->frameGeometry().center() - centro).manhattanLength() <= 2;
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

void tst_Principal::desativacaoConfirmadaGravaNNulo()
{
    const LocaisDeBusca locais = Loja(QStringLiteral("janela-desativa"),
                                      sdt::DdlDaLoja(4, 1)
                                          + QStringLiteral("UPDATE msaut SET emitircontigencia = 'Y';\n"
                                                           "UPDATE PADRAO SET fimcontigencianfce = CURRENT_TIMESTAMP;"));
    QVERIFY(!m_banco.isEmpty());
    Janela janela = NovaJanela(locais);
    Dentro(*janela).dtpData()->setDate(QDate(2001, 1, 1)); // deactivation does not look at the pickers
    QuandoAparecerCaixa([](QMessageBox *caixa) { caixa->button(QMessageBox::Yes)->click(); });
    Clicar(Dentro(*janela).btnDesativar());

    QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'N'")),
             QStringList {QStringLiteral("4")});
    QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) FROM PADRAO WHERE fimcontigencianfce IS NULL")),
             QStringList {QStringLiteral("1")});
    QCOMPARE(Dentro(*janela).lblStatus()->text(), QStringLiteral("Contingência DESATIVADA"));
    QCOMPARE(CorDoTexto(Dentro(*janela).lblStatus()), QColor(183, 28, 28));
    QCOMPARE(Dentro(*janela).lblTitulo()->text(), QStringLiteral("CONTINGÊNCIA DESATIVADA"));
    QCOMPARE(Dentro(*janela).cabecalho()->CorGradiente(), CorRGB(183, 28, 28));
    QCOMPARE(Dentro(*janela).cardResultado()->Caption(), TextoSucesso(true));
    QVERIFY(Dentro(*janela).lblDetalhe()->text().endsWith(TextoContagem(4, 1)));
    ConferirFimDaOperacao(*janela);
}

void tst_Principal::tabelaFaltandoMostraErroDoServidor()
{
    const LocaisDeBusca locais = Loja(QStringLiteral("janela-erro"), sdt::DdlDaLoja(2, 1));
    QVERIFY(!m_banco.isEmpty());
    Janela janela = NovaJanela(locais);
    Clicar(Dentro(*janela).btnAtivar()); // a success first: the error must bring the header back to neutral
    QCOMPARE(Dentro(*janela).lblTitulo()->text(), QStringLiteral("CONTINGÊNCIA ATIVADA"));
    QCOMPARE(sdt::Consultar(m_banco, QStringLiteral("DROP TABLE PADRAO")), QStringList());

    Clicar(Dentro(*janela).btnAtivar());
    QCOMPARE(Dentro(*janela).lblStatus()->text(), QStringLiteral("Falha na operação"));
    QCOMPARE(CorDoTexto(Dentro(*janela).lblStatus()), QColor(183, 28, 28));
    QCOMPARE(Dentro(*janela).lblTitulo()->text(), QStringLiteral("CONTINGÊNCIA NFC-e"));
    QCOMPARE(Dentro(*janela).cabecalho()->Cor(), CorRGB(10, 79, 214));
    QCOMPARE(Dentro(*janela).cardResultado()->Cor(), CorRGB(183, 28, 28));
    QCOMPARE(Dentro(*janela).cardResultado()->CorGradiente(), clNone);
    const QString cartao = Dentro(*janela).cardResultado()->Caption();
    QVERIFY2(cartao.startsWith(QStringLiteral("ERRO AO ATIVAR A CONTINGÊNCIA!\r\n\r\n")), qPrintable(cartao));
    QVERIFY2(cartao.contains(QStringLiteral("Table unknown\r\nPADRAO")), qPrintable(cartao));
    QVERIFY(cartao.endsWith(TextoErro(false, QString(), DicaDoErro(true)).section(QStringLiteral("\r\n"), -1)));
    // The detail lines keep what the operation wrote before the failure.
    QCOMPARE(Dentro(*janela).lblDetalhe()->text(),
             TextoDetalheConfiguracao(m_loja->filePath(QStringLiteral("loxenda.ini")), QStringLiteral("localhost"), m_banco));
    ConferirFimDaOperacao(*janela);
}

void tst_Principal::semArquivoDeConfiguracaoMostraAviso()
{
    Janela janela = NovaJanela(m_semLoja);
    janela->PintarCabecalho(CorRGB(22, 190, 110), CorRGB(11, 144, 80), QStringLiteral("CONTINGÊNCIA ATIVADA"));
    Clicar(Dentro(*janela).btnAtivar());
    QCOMPARE(Dentro(*janela).lblStatus()->text(), QStringLiteral("Atenção"));
    QCOMPARE(CorDoTexto(Dentro(*janela).lblStatus()), QColor(245, 158, 11));
    QCOMPARE(Dentro(*janela).lblDetalhe()->text(), QStringLiteral("Nenhuma alteração foi feita no banco de dados."));
    QCOMPARE(Dentro(*janela).cardResultado()->Cor(), CorRGB(245, 158, 11));
    QVERIFY(Dentro(*janela).cardResultado()->Caption().startsWith(QStringLiteral("PASTA DO DROGAVIX NÃO ENCONTRADA!\r\n")));
    QCOMPARE(Dentro(*janela).lblTitulo()->text(), QStringLiteral("CONTINGÊNCIA ATIVADA")); // the header is not touched
    QVERIFY(Dentro(*janela).FIniUsado().isEmpty());
    ConferirFimDaOperacao(*janela);
}

void tst_Principal::fimNoPassadoNaoTocaOBanco()
{
    const LocaisDeBusca locais = Loja(QStringLiteral("janela-passado"), sdt::DdlDaLoja(2, 1));
    QVERIFY(!m_banco.isEmpty());
    Janela janela = NovaJanela(locais);
    // The current minute has already begun: refused.
    const QDateTime agora = QDateTime::currentDateTime();
    Dentro(*janela).dtpData()->setDate(agora.date());
    Dentro(*janela).dtpHora()->setTime(QTime(agora.time().hour(), agora.time().minute()));
    Clicar(Dentro(*janela).btnAtivar());
    QCOMPARE(Dentro(*janela).lblStatus()->text(), QStringLiteral("Atenção"));
    QVERIFY(Dentro(*janela).cardResultado()->Caption().startsWith(QStringLiteral("DATA/HORA INVÁLIDA!\r\n\r\nO fim da contingência (")));
    QVERIFY(Dentro(*janela).FIniUsado().isEmpty()); // the settings were not even read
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

void tst_Principal::caixaDeFecharDuranteOperacaoEsperaOFim()
{
    const LocaisDeBusca locais = Loja(QStringLiteral("janela-fechar"), sdt::DdlDaLoja(2, 1));
    QVERIFY(!m_banco.isEmpty());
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

void tst_Principal::janelaSeguePintandoComLinhaPresa()
{
    const LocaisDeBusca locais = Loja(QStringLiteral("janela-presa"), sdt::DdlDaLoja(2, 1));
    QVERIFY(!m_banco.isEmpty());
    // Another terminal holds a row: the activation waits for the lock timeout, then fails.
    OperacaoDeContingencia outroCaixa(locais);
    outroCaixa.CarregarConfiguracao();
    outroCaixa.ConfigurarConexao();
    outroCaixa.Conexao().Abrir();
    outroCaixa.Conexao().IniciarTransacao();
    outroCaixa.Conexao().Executar(QStringLiteral("UPDATE msaut SET emitircontigencia = 'X' WHERE caixa = 1"));

    Janela janela = NovaJanela(locais);
    QLabel *status = Dentro(*janela).lblStatus();
    GravadorDeStatus gravador(status);
    int pinturas = 0;
    QElapsedTimer desdeOUltimo;
    qint64 maiorIntervalo = 0;
    QTimer relogio;
    relogio.setInterval(20);
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        if (desdeOUltimo.isValid())
            maiorIntervalo = std::max(maiorIntervalo, desdeOUltimo.restart());
        else
            desdeOUltimo.start();
        status->update();
    });
    gravador.aoPintar = [&](const QString &texto) {
        if (texto == kStatusAtivando)
            relogio.start(); // the statement that waits for the lock starts now
    };
    struct ContaPinturas : QObject
    {
        int *n;
        explicit ContaPinturas(int *contador) : n(contador) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                ++*n;
            return false;
        }
    } contador(&pinturas);
    status->installEventFilter(&contador);

    QElapsedTimer duracao;
    duracao.start();
    Clicar(Dentro(*janela).btnAtivar());
    relogio.stop();
    qInfo("linha presa na janela: %lld ms, maior intervalo do temporizador %lld ms, %d pinturas do status",
          duracao.elapsed(), maiorIntervalo, pinturas);
    outroCaixa.Conexao().Desfazer();

    QVERIFY(duracao.elapsed() >= (ConexaoFirebird::kTempoLimiteBloqueioSegundos - 3) * 1000);
    QVERIFY(maiorIntervalo > 0);
    QVERIFY(maiorIntervalo < 100);
    QVERIFY(pinturas > 50); // a repaint asked for every 20 ms is done during the wait
    QCOMPARE(status->text(), kStatusFalha);
    QVERIFY(Dentro(*janela).cardResultado()->Caption().contains(TextoLinhasOcupadas()));
    ConferirFimDaOperacao(*janela);
}

void tst_Principal::dicaDoErroSegueABibliotecaAchada()
{
    // Before any search: the hint about the missing library.
    QTemporaryDir exe;
    TfrmPrincipal janela({QString(), exe.path() + u'/', m_semLoja.pastaPadrao});
    janela.MostrarErro(true, QStringLiteral("falhou"));
    QCOMPARE(Dentro(janela).cardResultado()->Caption(), TextoErro(true, QStringLiteral("falhou"), DicaDoErro(true)));
    // A library found beside the executable: the hint to check the server.
    QFile biblioteca(exe.filePath(QStringLiteral("fbclient.dll")));
    QVERIFY(biblioteca.open(QIODevice::WriteOnly));
    biblioteca.close();
    janela.ConfigurarConexao();
    QCOMPARE(Dentro(janela).FDllUsada(), biblioteca.fileName());
    janela.MostrarErro(false, QStringLiteral("falhou"));
    QCOMPARE(Dentro(janela).cardResultado()->Caption(), TextoErro(false, QStringLiteral("falhou"), DicaDoErro(false)));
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
