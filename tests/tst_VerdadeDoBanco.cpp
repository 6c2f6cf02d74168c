#include "LojaDeTeste.h"
#include "OperacaoDeContingencia.h"
#include "RelatorioGravado.h"
#include "ServidorDeTeste.h"
#include "NomesDoDesfecho.h"
#include "OperacaoEmTeste.h"
#include "Textos.h"
#include "TextosDoBanco.h"
#include "TextosDoDesfecho.h"

#include <QtTest>
#include <atomic>
#include <thread>

namespace sdt = servidor_de_teste;

// What each outcome says against what the shop's database holds afterwards, when the database's own
// rules (triggers) change what was written, and when two operations on one shop overlap.
class tst_VerdadeDoBanco : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void gatilhos_data();
    void gatilhos();
    void situacaoDeUmaColunaDeTexto();
    void caixasNumaVisao();
    void conflitoDepoisDaEspera();
    void duasAtivacoesComFinsDiferentes();
    void duasOperacoesComOPadraoPreso_data();
    void duasOperacoesComOPadraoPreso();
    void duasOperacoesAoMesmoTempo();
};

namespace {

const QDateTime kFim(QDate(2030, 12, 19), QTime(10, 0));

QString Letra(Desfecho::Gravado g)
{
    return g == Desfecho::Gravado::Sim ? QStringLiteral("S") : g == Desfecho::Gravado::Nao ? QStringLiteral("N") : QStringLiteral("?");
}

int Numero(const LojaDeTeste &loja, const QString &sql)
{
    return loja.Consultar(sql).value(0).toInt();
}

// Each half of `operacao` as the database holds it now, read by isql: every terminal at its value, and
// `fim` in every PADRAO row (at least one), or no end moment left.
QString MeiasNoBanco(const LojaDeTeste &loja, Desfecho::Operacao operacao, const QDateTime &fim)
{
    const bool desativar = operacao == Desfecho::Operacao::Desativacao;
    const int caixas = Numero(loja, QStringLiteral("SELECT COUNT(*) FROM msaut"));
    const int noAlvo = Numero(loja, QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = '%1'")
                                        .arg(desativar ? QStringLiteral("N") : QStringLiteral("Y")));
    const int registros = Numero(loja, QStringLiteral("SELECT COUNT(*) FROM PADRAO"));
    const int comFim = Numero(loja, QStringLiteral("SELECT COUNT(*) FROM PADRAO WHERE fimcontigencianfce IS NOT NULL"));
    const int comOFim = Numero(loja, QStringLiteral("SELECT COUNT(*) FROM PADRAO WHERE fimcontigencianfce = '%1'")
                                         .arg(fim.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    const bool caixasNoBanco = caixas > 0 && noAlvo == caixas;
    const bool fimNoBanco = desativar ? comFim == 0 : registros > 0 && comOFim == registros;
    return QString(caixasNoBanco ? u'S' : u'N') + QString(fimNoBanco ? u'S' : u'N');
}

// An operation run on a thread of its own, with a connection of its own, as a second window would.
struct EmParalelo
{
    explicit EmParalelo(const LojaDeTeste &loja) : operacao(loja.Locais(), AgoraDoSistema) {}
    void Iniciar(Desfecho::Operacao qual, const QString &avisarEm, const QDateTime &pedido = kFim)
    {
        fim = pedido;
        relatorio.aoProgredir = [this, avisarEm](const QString &texto) {
            if (texto.startsWith(avisarEm))
                chegou = true;
        };
        thread = std::thread([this, qual] { desfecho = operacao.Executar(qual, fim, relatorio); });
    }
    bool Esperar(int ms)
    {
        QDeadlineTimer prazo(ms);
        while (!chegou && !prazo.hasExpired())
            QThread::msleep(10);
        return chegou;
    }

    OperacaoDeContingencia operacao;
    RelatorioGravado relatorio;
    std::atomic<bool> chegou {false};
    QDateTime fim;
    Desfecho desfecho;
    std::thread thread;
};

} // namespace

void tst_VerdadeDoBanco::initTestCase()
{
    QVERIFY2(!sdt::SenhaSysdba().isEmpty(), "senha do SYSDBA do servidor local não encontrada");
}

void tst_VerdadeDoBanco::gatilhos_data()
{
    QTest::addColumn<QString>("extra");      // run after the shop's tables: the state and the triggers
    QTest::addColumn<int>("padroes");
    QTest::addColumn<bool>("desativar");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("mensagem");   // the outcome's whole message
    QTest::addColumn<QString>("situacao");   // --situacao's line right after

    const QString umCaixaFora = QStringLiteral(
        "SET TERM ^;\nCREATE TRIGGER manter FOR msaut BEFORE UPDATE AS BEGIN IF (NEW.caixa = 2) THEN "
        "NEW.emitircontigencia = 'N'; END^\nSET TERM ;^\n");
    const QString umCaixaDentro = QStringLiteral(
        "UPDATE msaut SET emitircontigencia = 'Y';\nUPDATE PADRAO SET fimcontigencianfce = '2030-12-19 10:00';\n"
        "SET TERM ^;\nCREATE TRIGGER manter FOR msaut BEFORE UPDATE AS BEGIN IF (NEW.caixa = 2) THEN "
        "NEW.emitircontigencia = 'Y'; END^\nSET TERM ;^\n");
    const QString fimAnulado = QStringLiteral(
        "SET TERM ^;\nCREATE TRIGGER anular FOR PADRAO BEFORE UPDATE AS BEGIN NEW.fimcontigencianfce = NULL; END^\n"
        "SET TERM ;^\n");
    const QString segundoAnulado = QStringLiteral(
        "SET TERM ^;\nCREATE TRIGGER anular FOR PADRAO BEFORE UPDATE AS BEGIN IF (NEW.id = 2) THEN "
        "NEW.fimcontigencianfce = NULL; END^\nSET TERM ;^\n");
    const QString fimDevolvido = QStringLiteral(
        "UPDATE msaut SET emitircontigencia = 'Y';\n"
        "SET TERM ^;\nCREATE TRIGGER devolver FOR PADRAO BEFORE UPDATE AS BEGIN NEW.fimcontigencianfce = "
        "'2030-12-19 10:00'; END^\nSET TERM ;^\n");

    const QString umCaixaEmS = QStringLiteral(
        "UPDATE msaut SET emitircontigencia = 'Y';\nUPDATE PADRAO SET fimcontigencianfce = '2030-12-19 10:00';\n"
        "SET TERM ^;\nCREATE TRIGGER manter FOR msaut BEFORE UPDATE AS BEGIN IF (NEW.caixa = 2) THEN "
        "NEW.emitircontigencia = 'S'; END^\nSET TERM ;^\n");
    const QString outroFim = QStringLiteral(
        "SET TERM ^;\nCREATE TRIGGER trocar FOR PADRAO BEFORE UPDATE AS BEGIN NEW.fimcontigencianfce = "
        "'2030-12-20 10:00'; END^\nSET TERM ;^\n");
    const QString fimPassado = QStringLiteral(
        "SET TERM ^;\nCREATE TRIGGER trocar FOR PADRAO BEFORE UPDATE AS BEGIN NEW.fimcontigencianfce = "
        "'2020-01-01 10:00'; END^\nSET TERM ;^\n");
    const QString padraoMudaOsCaixas = QStringLiteral(
        "SET TERM ^;\nCREATE TRIGGER mudar FOR PADRAO AFTER UPDATE AS BEGIN UPDATE msaut SET emitircontigencia = 'N' "
        "WHERE caixa = 2; END^\nSET TERM ;^\n");
    const auto comOutroValor = [](int caixas, int emContingencia, int outros) {
        SituacaoDosCaixas s {caixas, emContingencia, {}};
        s.comOutroValor = outros;
        return s;
    };

    QTest::newRow("um caixa mantido fora") << umCaixaFora << 1 << false << "parcial"
        << TextoCaixasMantidos(false, {4, 3, {}})
        << "Contingência ATIVA em 3 de 4 caixas, até 19/12/2030 às 10:00";
    QTest::newRow("um caixa mantido em contingência") << umCaixaDentro << 1 << true << "parcial"
        << TextoCaixasMantidos(true, {4, 1, {}})
        << "Contingência ATIVA em 1 de 4 caixas, sem fim da contingência gravado";
    QTest::newRow("fim gravado como NULL") << fimAnulado << 1 << false << "parcial"
        << TextoFimNaoMantido(false)
        << "Contingência ATIVA em 4 de 4 caixas, sem fim da contingência gravado";
    QTest::newRow("dois padrões, o segundo NULL") << segundoAnulado << 2 << false << "parcial"
        << TextoFimNaoMantido(false)
        << "Contingência ATIVA em 4 de 4 caixas, até 19/12/2030 às 10:00 (1 de 2 registros da PADRAO sem fim gravado)";
    QTest::newRow("fim devolvido na desativação") << fimDevolvido << 1 << true << "parcial"
        << TextoFimNaoMantido(true)
        << "Contingência DESATIVADA em todos os 4 caixas, mas ainda há fim da contingência gravado: 19/12/2030 às 10:00";
    // Only exactly the letter written counts as switched.
    QTest::newRow("um caixa mantido em 'S'") << umCaixaEmS << 1 << true << "parcial"
        << TextoCaixasMantidos(true, comOutroValor(4, 0, 1))
        << "Contingência DESATIVADA em 3 de 4 caixas (1 caixa com outro valor que não 'Y' nem 'N')";
    // Another moment than the one asked for is no success naming it, future or past.
    QTest::newRow("outro fim gravado") << outroFim << 1 << false << "parcial" << TextoFimNaoMantido(false)
        << "Contingência ATIVA em 4 de 4 caixas, até 20/12/2030 às 10:00";
    QTest::newRow("fim passado gravado") << fimPassado << 1 << false << "parcial" << TextoFimNaoMantido(false)
        << "Contingência ATIVA em 4 de 4 caixas, mas o fim da contingência (01/01/2020 às 10:00) já passou";
    // No other operation ran: the end moment's own trigger changed a terminal.
    QTest::newRow("gatilho do PADRAO muda um caixa") << padraoMudaOsCaixas << 1 << false << "parcial"
        << TextoCaixasMudadosPeloFim(false, {4, 3, {}}) << "Contingência ATIVA em 3 de 4 caixas, até 19/12/2030 às 10:00";
    // Part of the switch and neither half whole: partial, not an error.
    QTest::newRow("as duas metades mantidas fora") << umCaixaFora + fimAnulado << 1 << false << "parcial"
        << TextoCaixasMantidos(false, {4, 3, {}}) + kCrLf + TextoFimNaoMantido(false)
        << "Contingência ATIVA em 3 de 4 caixas, sem fim da contingência gravado";
}

// A trigger of the shop's own decides what is stored: the outcome names what the database holds, and
// --situacao right after says the same.
void tst_VerdadeDoBanco::gatilhos()
{
    QFETCH(QString, extra);
    QFETCH(int, padroes);
    QFETCH(bool, desativar);
    QFETCH(QString, tipo);
    QFETCH(QString, mensagem);
    QFETCH(QString, situacao);
    LojaDeTeste loja(QStringLiteral("gatilho"), sdt::DdlDaLoja(4, padroes) + extra);
    QVERIFY(loja.Valida());
    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    const Desfecho::Operacao qual = desativar ? Desfecho::Operacao::Desativacao : Desfecho::Operacao::Ativacao;
    RelatorioGravado relatorio;
    const Desfecho d = relatorio.Anotar(operacao.Executar(qual, kFim, relatorio));

    QCOMPARE(relatorio.desfecho, tipo);
    QCOMPARE(d.mensagem, mensagem);
    QCOMPARE(Letra(d.caixasNoBanco) + Letra(d.fimNoBanco), MeiasNoBanco(loja, qual, kFim));
    QCOMPARE(d.orientacao, kOrientacaoRegraDaLoja);
    const QString texto = TextoIncompleto(d);
    QVERIFY2(texto.contains(QStringLiteral("Conferido no banco de dados agora: ") + situacao), qPrintable(texto));
    QVERIFY(!texto.contains(QStringLiteral("podem ser repetidos sem risco")));

    const Desfecho lido = operacao.LerSituacao();
    QCOMPARE(lido.tipo, Desfecho::Tipo::Sucesso);
    QCOMPARE(TextoSituacao(lido.situacao, QDateTime(QDate(2026, 1, 1), QTime(0, 0)), Separadores()), situacao);
}

// A text column holding end moments written in several ways: --situacao reads them as moments.
void tst_VerdadeDoBanco::situacaoDeUmaColunaDeTexto()
{
    const QString ddl = QStringLiteral(
        "CREATE TABLE msaut (caixa INTEGER, emitircontigencia CHAR(1));\n"
        "CREATE TABLE PADRAO (id INTEGER, fimcontigencianfce VARCHAR(30));\n"
        "INSERT INTO msaut VALUES (1, 'Y');\nINSERT INTO PADRAO VALUES (1, '2030-12-19 10:00:00');\n"
        "INSERT INTO PADRAO VALUES (2, '2030-12-20 10:00');\nINSERT INTO PADRAO VALUES (3, '2030-12-21 10:00');\n"
        "INSERT INTO PADRAO VALUES (4, NULL);\n");
    LojaDeTeste loja(QStringLiteral("coluna-texto"), ddl);
    QVERIFY(loja.Valida());
    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    const Desfecho lido = operacao.LerSituacao();
    QCOMPARE(lido.tipo, Desfecho::Tipo::Sucesso);
    QCOMPARE(lido.situacao.fins, (QList<QDateTime> {kFim, kFim.addDays(1), kFim.addDays(2)}));
    QCOMPARE(lido.situacao.registrosPadrao, 4);
    QCOMPARE(lido.situacao.registrosComFim, 3);

    // The activation writes its moment into the same column and reads it back as one.
    RelatorioGravado relatorio;
    relatorio.Anotar(operacao.Executar(Desfecho::Operacao::Ativacao, kFim, relatorio));
    QCOMPARE(relatorio.desfecho, QStringLiteral("sucesso"));
    QCOMPARE(operacao.LerSituacao().situacao.fins, QList<QDateTime> {kFim});
}

// msaut as an updatable view over the shop's table: the switch and the state work on it as on a table.
void tst_VerdadeDoBanco::caixasNumaVisao()
{
    const QString ddl = QStringLiteral(
        "CREATE TABLE caixas (caixa INTEGER NOT NULL PRIMARY KEY, emitircontigencia CHAR(1));\n"
        "CREATE VIEW msaut AS SELECT caixa, emitircontigencia FROM caixas;\n"
        "CREATE TABLE PADRAO (id INTEGER NOT NULL PRIMARY KEY, fimcontigencianfce TIMESTAMP);\n"
        "INSERT INTO caixas VALUES (1, 'N');\nINSERT INTO caixas VALUES (2, 'N');\nINSERT INTO caixas VALUES (3, 'N');\n"
        "INSERT INTO PADRAO VALUES (1, NULL);\n");
    LojaDeTeste loja(QStringLiteral("visao"), ddl);
    QVERIFY(loja.Valida());
    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    for (const Desfecho::Operacao qual : {Desfecho::Operacao::Ativacao, Desfecho::Operacao::Desativacao}) {
        RelatorioGravado relatorio;
        const Desfecho d = relatorio.Anotar(operacao.Executar(qual, kFim, relatorio));
        QVERIFY2(d.tipo == Desfecho::Tipo::Sucesso, qPrintable(d.mensagem));
        QCOMPARE(MeiasNoBanco(loja, qual, kFim), QStringLiteral("SS"));
        QCOMPARE(operacao.LerSituacao().situacao.CaixasComutados(qual == Desfecho::Operacao::Desativacao), true);
    }
}

// Another session holds the PADRAO row while the deactivation's end moment statement waits for it, then
// commits a cleared end moment: the statement fails ("update conflicts with concurrent update"), and the
// read back, which finds the whole deactivation, decides.
void tst_VerdadeDoBanco::conflitoDepoisDaEspera()
{
    LojaDeTeste loja(QStringLiteral("conflito"), sdt::DdlDaLoja(4, 1)
                                                     + QStringLiteral("UPDATE msaut SET emitircontigencia = 'Y';\n"
                                                                      "UPDATE PADRAO SET fimcontigencianfce = '2030-12-19 10:00';\n"));
    QVERIFY(loja.Valida());
    OperacaoDeContingencia operacao(loja.Locais(), AgoraDoSistema);
    std::unique_ptr<ConexaoFirebird> outra;
    std::thread confirmar;
    int comandos = 0;
    Dentro(operacao).Conexao().AntesDeCadaChamada([&](const char *funcao) {
        // Right before the end moment's statement: the other session takes the row, and commits once the
        // statement waits on it.
        if (QByteArray(funcao) != "isc_dsql_exec_immed2" || ++comandos != 2)
            return;
        outra = loja.OutroCaixaSegurando(QStringLiteral("UPDATE PADRAO SET fimcontigencianfce = NULL"));
        confirmar = std::thread([&outra, &loja] {
            sdt::EsperarInstrucaoEmCurso(loja.Banco(), QStringLiteral("SET P.fimcontigencianfce"));
            outra->Confirmar();
        });
    });
    RelatorioGravado relatorio;
    const Desfecho d = relatorio.Anotar(operacao.Executar(Desfecho::Operacao::Desativacao, kFim, relatorio));
    confirmar.join();
    QVERIFY(comandos >= 2);
    QCOMPARE(MeiasNoBanco(loja, Desfecho::Operacao::Desativacao, kFim), QStringLiteral("SS"));
    QVERIFY2(d.tipo == Desfecho::Tipo::Sucesso, qPrintable(TextoIncompleto(d)));
    QVERIFY(d.conferido);
    // Written by this operation: the terminals; the end moment was the other session's.
    QCOMPARE(Letra(d.caixasGravados) + Letra(d.fimGravado), QStringLiteral("SN"));
}

// Two activations with different end moments, again and again: one that wrote its terminals says so,
// whatever became of its end moment; the one whose moment stands is a success.
void tst_VerdadeDoBanco::duasAtivacoesComFinsDiferentes()
{
    LojaDeTeste loja(QStringLiteral("dois-fins"), sdt::DdlDaLoja(4, 1));
    QVERIFY(loja.Valida());
    const QDateTime outroFim = kFim.addDays(1);
    constexpr int kPares = 20;
    for (int par = 0; par < kPares; ++par) {
        EmParalelo uma(loja);
        EmParalelo outra(loja);
        uma.Iniciar(Desfecho::Operacao::Ativacao, QStringLiteral("Gravando fim"));
        outra.Iniciar(Desfecho::Operacao::Ativacao, QStringLiteral("Gravando fim"), outroFim);
        uma.thread.join();
        outra.thread.join();
        const QString fimNoBanco = loja.Consultar(QStringLiteral("SELECT fimcontigencianfce FROM PADRAO")).value(0);
        for (const EmParalelo *lado : {&uma, &outra}) {
            const QString onde = QStringLiteral("par %1: %2").arg(par).arg(TextoIncompleto(lado->desfecho));
            if (lado->chegou)
                QVERIFY2(lado->desfecho.caixasGravados == Desfecho::Gravado::Sim, qPrintable(onde));
            if (fimNoBanco.startsWith(lado->fim.toString(QStringLiteral("yyyy-MM-dd HH:mm"))))
                QVERIFY2(lado->desfecho.tipo == Desfecho::Tipo::Sucesso, qPrintable(onde));
        }
    }
}

void tst_VerdadeDoBanco::duasOperacoesComOPadraoPreso_data()
{
    QTest::addColumn<bool>("desativacaoPrimeiro");
    QTest::newRow("ativação, depois desativação") << false;
    QTest::newRow("desativação, depois ativação") << true;
}

// Another terminal holds the PADRAO row; one operation commits its terminals and waits on the row,
// holding the terminals' rows; a second one on the same shop waits on those at its terminals' statement;
// then the row is let go. The shop ends whole, as the first says; the second changed nothing and says
// what the database holds.
void tst_VerdadeDoBanco::duasOperacoesComOPadraoPreso()
{
    QFETCH(bool, desativacaoPrimeiro);
    using Op = Desfecho::Operacao;
    const Op qualPrimeira = desativacaoPrimeiro ? Op::Desativacao : Op::Ativacao;
    const Op qualSegunda = desativacaoPrimeiro ? Op::Ativacao : Op::Desativacao;
    LojaDeTeste loja(QStringLiteral("preso"), sdt::DdlDaLoja(4, 1));
    QVERIFY(loja.Valida());
    const auto outroCaixa = loja.OutroCaixaSegurando(QStringLiteral("UPDATE PADRAO SET id = id"));

    EmParalelo primeira(loja);
    EmParalelo segunda(loja);
    primeira.Iniciar(qualPrimeira, qualPrimeira == Op::Desativacao ? kStatusLimpandoFim : QStringLiteral("Gravando fim"));
    const bool primeiraEspera = primeira.Esperar(5000)
                                && sdt::EsperarInstrucaoEmCurso(loja.Banco(), QStringLiteral("SET P.fimcontigencianfce"));
    segunda.Iniciar(qualSegunda, qualSegunda == Op::Desativacao ? kStatusDesativando : kStatusAtivando);
    const bool segundaEspera = segunda.Esperar(5000)
                               && sdt::EsperarInstrucaoEmCurso(loja.Banco(), QStringLiteral("SET M.emitircontigencia"));
    // Both wait now.
    outroCaixa->Desfazer();
    primeira.thread.join();
    segunda.thread.join();
    QVERIFY(primeiraEspera && segundaEspera);

    // The first one's outcome is what the shop holds, whole.
    QVERIFY2(primeira.desfecho.tipo == Desfecho::Tipo::Sucesso, qPrintable(TextoIncompleto(primeira.desfecho)));
    QCOMPARE(MeiasNoBanco(loja, qualPrimeira, kFim), QStringLiteral("SS"));
    // The second one's says it changed nothing, why, and what the database holds.
    const Desfecho &d = segunda.desfecho;
    QCOMPARE(NomeDoDesfecho(d.tipo), QStringLiteral("erro"));
    QCOMPARE(Letra(d.caixasGravados) + Letra(d.fimGravado), QStringLiteral("NN"));
    QCOMPARE(Letra(d.caixasNoBanco) + Letra(d.fimNoBanco), MeiasNoBanco(loja, qualSegunda, kFim));
    QVERIFY2(d.mensagem.startsWith(TextoLinhasOcupadas()), qPrintable(d.mensagem));
    const QString agora = desativacaoPrimeiro ? QStringLiteral("Contingência DESATIVADA em todos os 4 caixas")
                                              : QStringLiteral("Contingência ATIVA em 4 de 4 caixas, até 19/12/2030 às 10:00");
    QVERIFY2(d.mensagem.endsWith(QStringLiteral("Conferido no banco de dados agora: ") + agora), qPrintable(d.mensagem));
}

// Both started together, again and again: however they interleave, the shop ends whole (every terminal
// at one value and the end moment that goes with it), as an outcome of the last one says, and an outcome
// that is not a success says that another operation ran.
void tst_VerdadeDoBanco::duasOperacoesAoMesmoTempo()
{
    LojaDeTeste loja(QStringLiteral("juntas"), sdt::DdlDaLoja(4, 1));
    QVERIFY(loja.Valida());
    constexpr int kPares = 20;
    int naoConcluidas = 0;
    for (int par = 0; par < kPares; ++par) {
        EmParalelo ativacao(loja);
        EmParalelo desativacao(loja);
        ativacao.Iniciar(Desfecho::Operacao::Ativacao, QStringLiteral("nunca"));
        desativacao.Iniciar(Desfecho::Operacao::Desativacao, QStringLiteral("nunca"));
        ativacao.thread.join();
        desativacao.thread.join();

        const QString ativada = MeiasNoBanco(loja, Desfecho::Operacao::Ativacao, kFim);
        const QString desativada = MeiasNoBanco(loja, Desfecho::Operacao::Desativacao, kFim);
        QVERIFY2(ativada == QLatin1String("SS") || desativada == QLatin1String("SS"),
                 qPrintable(QStringLiteral("par %1: ativação %2, desativação %3").arg(par).arg(ativada, desativada)));
        const EmParalelo &quemFicou = ativada == QLatin1String("SS") ? ativacao : desativacao;
        QCOMPARE(quemFicou.desfecho.tipo, Desfecho::Tipo::Sucesso);
        for (const EmParalelo *uma : {&ativacao, &desativacao}) {
            if (uma->desfecho.tipo == Desfecho::Tipo::Sucesso)
                continue;
            ++naoConcluidas;
            // Nothing else writes this shop: a statement that met the other one's rows, or found its
            // terminals changed.
            const QString &mensagem = uma->desfecho.mensagem;
            QVERIFY2(mensagem.startsWith(TextoOutraOperacao(uma->desfecho.Desativacao()))
                         || mensagem.startsWith(TextoLinhasOcupadas()),
                     qPrintable(mensagem));
            QVERIFY2(!uma->desfecho.conferencia.isEmpty(), qPrintable(mensagem));
        }
    }
    qInfo("%d pares, %d operações não concluídas", kPares, naoConcluidas);
}

QTEST_GUILESS_MAIN(tst_VerdadeDoBanco)
#include "tst_VerdadeDoBanco.moc"
