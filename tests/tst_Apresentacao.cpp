#include "Apresentacao.h"
#include "LinhaDeComando.h"
#include "RegraDoDesfecho.h"
#include "Textos.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

Q_DECLARE_METATYPE(Desfecho)

// What each command-line presenter makes of an outcome: the JSON object, the lines on each stream and the
// exit status. Each outcome comes from the rule, out of the facts an operation gathers, so the presenters
// are shown only shapes the program makes, among them those no test shop reaches easily (a success read
// back after a lost answer, a read back that failed, unknown counts).
class tst_Apresentacao : public QObject
{
    Q_OBJECT

private slots:
    void desfechoApresentado_data();
    void desfechoApresentado();
    void outraOperacaoDizOQueFazer();
};

namespace {

class SaidasGravadas : public SaidasDaLinha
{
public:
    QString saida;
    QString erros;
    void Saida(const QString &texto) override { saida += texto; }
    void Erros(const QString &texto) override { erros += texto; }
};

const QDateTime kFim(QDate(2030, 12, 19), QTime(10, 0));

// An operation on the test shop, its settings read: what it found is added by each case.
FatosDaOperacao DaLoja(Desfecho::Operacao operacao)
{
    FatosDaOperacao fatos;
    fatos.operacao = operacao;
    fatos.iniUsado = QStringLiteral("C:/loja/loxenda.ini");
    fatos.servidor = QStringLiteral("srv");
    fatos.caminho = QStringLiteral("D:/B.FDB");
    if (operacao == Desfecho::Operacao::Ativacao)
        fatos.fimGuardado = kFim;
    fatos.agora = QDateTime(QDate(2030, 12, 18), QTime(9, 0));
    return fatos;
}

// Terminals and those in contingency, with one PADRAO row holding `fins` (none or one).
SituacaoDosCaixas Lida(int caixas, int emContingencia, const QList<QDateTime> &fins = {})
{
    SituacaoDosCaixas lida;
    lida.caixas = caixas;
    lida.emContingencia = emContingencia;
    lida.fins = fins;
    lida.registrosPadrao = 1;
    lida.registrosComFim = lida.finsDistintos = int(fins.size());
    return lida;
}

// The terminals' statement committed and answered, on four terminals.
void CaixasAtivados(FatosDaOperacao &fatos)
{
    fatos.caixas = Desfecho::Gravado::Sim;
    fatos.linhasMsaut = 4;
    fatos.lidoNosCaixas = Lida(4, 4);
}

// The operation stopped on a failure whose message is "m".
void Falhou(FatosDaOperacao &fatos)
{
    fatos.parada = FatosDaOperacao::Parada::Falha;
    fatos.mensagem = QStringLiteral("m");
}

Desfecho Decidido(const FatosDaOperacao &fatos)
{
    return DesfechoDosFatos(fatos, Separadores());
}

const QString kLoja = QStringLiteral("Loja: C:/loja/loxenda.ini   |   Servidor: srv   |   Banco: D:/B.FDB\n");
const QString kConferido = QStringLiteral("Conferido no banco de dados agora: Contingência ATIVA em 4 de 4 caixas, até "
                                          "19/12/2030 às 10:00");
const QByteArray kDica = R"("dica":"Verifique se o Firebird est\u00e1 em execu\u00e7\u00e3o no servidor e se o loxenda.ini )"
                         R"(aponta para o servidor e banco corretos.")";

} // namespace

void tst_Apresentacao::desfechoApresentado_data()
{
    QTest::addColumn<Desfecho>("desfecho");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("json");  // the whole object
    QTest::addColumn<QString>("saida");    // the text presenter's standard output
    QTest::addColumn<QString>("inicioDosErros"); // how its standard error begins

    const QByteArray loja = R"("banco":"D:/B.FDB","configuracao":"C:/loja/loxenda.ini","servidor":"srv")";

    FatosDaOperacao ativou = DaLoja(Desfecho::Operacao::Ativacao);
    CaixasAtivados(ativou);
    ativou.fim = Desfecho::Gravado::Sim;
    ativou.linhasPadrao = 1;
    ativou.lidoNoFim = Lida(4, 4, {kFim});
    QTest::newRow("ativação com as contagens")
        << Decidido(ativou) << 0
        << "{" + loja + R"(,"operacao":"ativar","fim":"2030-12-19T10:00:00","caixas_alterados":4,"padroes_alterados":1,)"
               R"("desfecho":"sucesso","status":0})"
        << QStringLiteral("Caixas atualizados (MSAUT): 4   |   PADRAO: 1 registro(s)\n"
                          "Contingência ATIVADA até 19/12/2030 às 10:00\n"
                          "ATIVAÇÃO DE CONTINGÊNCIA CONCLUÍDA COM SUCESSO EM TODOS OS CAIXAS!\n\n"
                          "FECHE O ZOZURORAV E ABRA NOVAMENTE.\n")
                   + kLoja
        << QString();

    // The end moment's count is lost with its answer; the read back found both halves in.
    FatosDaOperacao conferido = DaLoja(Desfecho::Operacao::Ativacao);
    CaixasAtivados(conferido);
    Falhou(conferido);
    conferido.fim = Desfecho::Gravado::Incerto;
    conferido.conferencia = FatosDaOperacao::Conferencia::Lida;
    conferido.lida = Lida(4, 4, {kFim});
    QTest::newRow("sucesso conferido sem uma contagem")
        << Decidido(conferido) << 0
        << "{" + loja + R"(,"operacao":"ativar","fim":"2030-12-19T10:00:00","caixas_alterados":4,)"
               R"("caixas_gravados":"sim","fim_gravado":"sim",)"
               R"("conferido":{"caixas":4,"em_contingencia":4,"fins":["2030-12-19T10:00:00"]},)"
               R"("desfecho":"sucesso","status":0})"
        << kConferido + QStringLiteral("\nContingência ATIVADA até 19/12/2030 às 10:00\n"
                                       "ATIVAÇÃO DE CONTINGÊNCIA CONCLUÍDA COM SUCESSO EM TODOS OS CAIXAS!\n\n"
                                       "FECHE O ZOZURORAV E ABRA NOVAMENTE.\n")
                   + kLoja
        << QString();

    // The read back found the end moment missing.
    FatosDaOperacao parcial = conferido;
    parcial.lida = Lida(4, 4);
    QTest::newRow("parcial conferido")
        << Decidido(parcial) << 4
        << "{" + loja + R"(,"operacao":"ativar","fim":"2030-12-19T10:00:00","caixas_alterados":4,)"
               R"("caixas_gravados":"sim","fim_gravado":"nao",)"
               R"("conferido":{"caixas":4,"em_contingencia":4,"fins":[]},)"
               R"("mensagem":"m","desfecho":"parcial","status":4})"
        << QString() << QStringLiteral("Operação incompleta\nATIVAÇÃO INCOMPLETA!\n\n");

    // The end moment's statement failed: its half changed no row.
    FatosDaOperacao segundoFalhou = DaLoja(Desfecho::Operacao::Ativacao);
    CaixasAtivados(segundoFalhou);
    Falhou(segundoFalhou);
    QTest::newRow("parcial sem conferência")
        << Decidido(segundoFalhou) << 4
        << "{" + loja + R"(,"operacao":"ativar","fim":"2030-12-19T10:00:00","caixas_alterados":4,"padroes_alterados":0,)"
               R"("caixas_gravados":"sim","fim_gravado":"nao","mensagem":"m","desfecho":"parcial","status":4})"
        << QString()
        << QStringLiteral("Operação incompleta\nATIVAÇÃO INCOMPLETA!\n\nOs caixas JÁ ESTÃO em contingência; o fim da "
                          "contingência NÃO foi gravado.\n\nm\n\nRepita a ativação");

    // The terminals' answer was lost and the read back failed too: that count unknown, the half in doubt,
    // and why it could not be read; the end moment's statement never ran.
    FatosDaOperacao incerto = DaLoja(Desfecho::Operacao::Desativacao);
    Falhou(incerto);
    incerto.caixas = Desfecho::Gravado::Incerto;
    incerto.conferencia = FatosDaOperacao::Conferencia::Falhou;
    incerto.erroDaConferencia = QStringLiteral("x");
    QTest::newRow("incerto")
        << Decidido(incerto) << 1
        << "{" + loja + R"(,"operacao":"desativar","padroes_alterados":0,"caixas_gravados":"incerto","fim_gravado":"nao",)"
               R"("conferencia":"N\u00e3o foi poss\u00edvel conferir o banco de dados: x","mensagem":"m",)"
               R"("desfecho":"incerto","status":1})"
        << QString()
        << QStringLiteral("Resultado não confirmado\nRESULTADO DA DESATIVAÇÃO NÃO CONFIRMADO!\n\nNão foi possível "
                          "confirmar se os caixas voltaram a emitir normalmente; o fim da contingência NÃO foi apagado.");

    // Nothing changed: no count and no half named.
    FatosDaOperacao erro = DaLoja(Desfecho::Operacao::Ativacao);
    Falhou(erro);
    QTest::newRow("erro sem nada gravado")
        << Decidido(erro) << 1
        << "{" + loja + R"(,"operacao":"ativar","fim":"2030-12-19T10:00:00","mensagem":"m",)" + kDica
               + R"(,"desfecho":"erro","status":1})"
        << QString() << QStringLiteral("Falha na operação\nERRO AO ATIVAR A CONTINGÊNCIA!\n\nm\n\n");

    FatosDaOperacao semCaixas = DaLoja(Desfecho::Operacao::Situacao);
    semCaixas.conferencia = FatosDaOperacao::Conferencia::Lida;
    semCaixas.lida = Lida(0, 0);
    const QString aviso = TextoSemCaixas(semCaixas.iniUsado, semCaixas.servidor, semCaixas.caminho);
    QJsonObject comAviso = QJsonDocument::fromJson("{" + loja + R"(,"operacao":"situacao","desfecho":"aviso_de_configuracao","status":2})").object();
    comAviso.insert(QStringLiteral("mensagem"), aviso);
    QTest::newRow("situação sem caixas")
        << Decidido(semCaixas) << 2 << QJsonDocument(comAviso).toJson()
        << QString() << QStringLiteral("Atenção\n") + QString(aviso).replace(kCrLf, QStringLiteral("\n")) + u'\n' + kLoja;
}

void tst_Apresentacao::desfechoApresentado()
{
    QFETCH(Desfecho, desfecho);
    QFETCH(int, status);
    QFETCH(QByteArray, json);
    QFETCH(QString, saida);
    QFETCH(QString, inicioDosErros);

    SaidasGravadas emJson;
    QCOMPARE(ApresentacaoEmJson(emJson, QString())->Mostrar(desfecho), status);
    QJsonParseError erro {};
    const QJsonObject esperado = QJsonDocument::fromJson(json, &erro).object();
    QVERIFY2(erro.error == QJsonParseError::NoError, qPrintable(erro.errorString()));
    QCOMPARE(QJsonDocument::fromJson(emJson.saida.toUtf8()).object(), esperado);
    QVERIFY(emJson.erros.isEmpty());

    SaidasGravadas emTexto;
    QCOMPARE(ApresentacaoEmTexto(emTexto)->Mostrar(desfecho), status);
    QCOMPARE(emTexto.saida, saida);
    QVERIFY2(emTexto.erros.startsWith(inicioDosErros), qPrintable(emTexto.erros));
    QCOMPARE(emTexto.erros.isEmpty(), inicioDosErros.isEmpty());
}

// Another operation's terminals came in between and the read back found them: the error's hint is what to
// do about that, never the server's.
void tst_Apresentacao::outraOperacaoDizOQueFazer()
{
    FatosDaOperacao fatos = DaLoja(Desfecho::Operacao::Ativacao);
    CaixasAtivados(fatos);
    Falhou(fatos);
    fatos.outraOperacao = true;
    fatos.conferencia = FatosDaOperacao::Conferencia::Lida;
    fatos.lida = Lida(4, 0);
    const Desfecho desfecho = Decidido(fatos);
    QCOMPARE(desfecho.tipo, Desfecho::Tipo::Erro);

    SaidasGravadas emJson;
    ApresentacaoEmJson(emJson, QString())->Mostrar(desfecho);
    QCOMPARE(QJsonDocument::fromJson(emJson.saida.toUtf8()).object().value(QStringLiteral("dica")).toString(),
             kOrientacaoOutraOperacao);
    SaidasGravadas emTexto;
    ApresentacaoEmTexto(emTexto)->Mostrar(desfecho);
    QVERIFY2(emTexto.erros.contains(kOrientacaoOutraOperacao), qPrintable(emTexto.erros));
    QVERIFY2(!emTexto.erros.contains(DicaDoErro(EstadoDoCliente::Carregado)), qPrintable(emTexto.erros));
}

QTEST_GUILESS_MAIN(tst_Apresentacao)
#include "tst_Apresentacao.moc"
