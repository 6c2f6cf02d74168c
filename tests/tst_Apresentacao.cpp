#include "Apresentacao.h"
#include "LinhaDeComando.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

Q_DECLARE_METATYPE(Desfecho)

// What each command-line presenter makes of an outcome built by hand: the JSON object, the lines on each
// stream and the exit status, for the outcomes no test shop reaches easily (a success read back after a
// lost answer, a read back that failed, unknown counts).
class tst_Apresentacao : public QObject
{
    Q_OBJECT

private slots:
    void desfechoApresentado_data();
    void desfechoApresentado();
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

Desfecho DaLoja(Desfecho::Tipo tipo, Desfecho::Operacao operacao)
{
    Desfecho d;
    d.tipo = tipo;
    d.operacao = operacao;
    d.iniUsado = QStringLiteral("C:/loja/loxenda.ini");
    d.servidor = QStringLiteral("srv");
    d.caminho = QStringLiteral("D:/B.FDB");
    if (operacao == Desfecho::Operacao::Ativacao)
        d.fim = QDateTime(QDate(2030, 12, 19), QTime(10, 0));
    return d;
}

const QString kLoja = QStringLiteral("Loja: C:/loja/loxenda.ini   |   Servidor: srv   |   Banco: D:/B.FDB\n");
const QString kConferido = QStringLiteral("Conferido no banco de dados agora: Contingência ATIVA em 4 de 4 caixas, até "
                                          "19/12/2030 às 10:00");

} // namespace

void tst_Apresentacao::desfechoApresentado_data()
{
    QTest::addColumn<Desfecho>("desfecho");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("json");  // the whole object
    QTest::addColumn<QString>("saida");    // the text presenter's standard output
    QTest::addColumn<QString>("inicioDosErros"); // how its standard error begins

    const QByteArray loja = R"("banco":"D:/B.FDB","configuracao":"C:/loja/loxenda.ini","servidor":"srv")";

    Desfecho ativou = DaLoja(Desfecho::Tipo::Sucesso, Desfecho::Operacao::Ativacao);
    ativou.linhasMsaut = 4;
    ativou.linhasPadrao = 1;
    ativou.caixasGravados = ativou.fimGravado = Desfecho::Gravado::Sim;
    QTest::newRow("ativação com as contagens")
        << ativou << 0
        << "{" + loja + R"(,"operacao":"ativar","fim":"2030-12-19T10:00:00","caixas_alterados":4,"padroes_alterados":1,)"
               R"("desfecho":"sucesso","status":0})"
        << QStringLiteral("Caixas atualizados (MSAUT): 4   |   PADRAO: 1 registro(s)\n"
                          "Contingência ATIVADA até 19/12/2030 às 10:00\n"
                          "ATIVAÇÃO DE CONTINGÊNCIA CONCLUÍDA COM SUCESSO EM TODOS OS CAIXAS!\n\n"
                          "FECHE O ZOZURORAV E ABRA NOVAMENTE.\n")
                   + kLoja
        << QString();

    // The terminals' count is lost with its answer; the read back found both halves in.
    Desfecho conferido = DaLoja(Desfecho::Tipo::Sucesso, Desfecho::Operacao::Ativacao);
    conferido.linhasPadrao = 1;
    conferido.caixasGravados = conferido.fimGravado = Desfecho::Gravado::Sim;
    conferido.conferido = true;
    conferido.situacao = {4, 4, {conferido.fim}};
    conferido.conferencia = kConferido;
    QTest::newRow("sucesso conferido sem uma contagem")
        << conferido << 0
        << "{" + loja + R"(,"operacao":"ativar","fim":"2030-12-19T10:00:00","padroes_alterados":1,)"
               R"("caixas_gravados":"sim","fim_gravado":"sim",)"
               R"("conferido":{"caixas":4,"em_contingencia":4,"fins":["2030-12-19T10:00:00"]},)"
               R"("desfecho":"sucesso","status":0})"
        << kConferido + QStringLiteral("\nContingência ATIVADA até 19/12/2030 às 10:00\n"
                                       "ATIVAÇÃO DE CONTINGÊNCIA CONCLUÍDA COM SUCESSO EM TODOS OS CAIXAS!\n\n"
                                       "FECHE O ZOZURORAV E ABRA NOVAMENTE.\n")
                   + kLoja
        << QString();

    Desfecho parcial = conferido;
    parcial.tipo = Desfecho::Tipo::Parcial;
    parcial.linhasMsaut = 4;
    parcial.linhasPadrao.reset();
    parcial.fimGravado = Desfecho::Gravado::Nao;
    parcial.situacao.fins.clear();
    parcial.mensagem = QStringLiteral("m");
    QTest::newRow("parcial conferido")
        << parcial << 4
        << "{" + loja + R"(,"operacao":"ativar","fim":"2030-12-19T10:00:00","caixas_alterados":4,)"
               R"("caixas_gravados":"sim","fim_gravado":"nao",)"
               R"("conferido":{"caixas":4,"em_contingencia":4,"fins":[]},)"
               R"("mensagem":"m","desfecho":"parcial","status":4})"
        << QString() << QStringLiteral("Operação incompleta\nATIVAÇÃO INCOMPLETA!\n\n");

    // The read back failed too: no count, the half in doubt, and why it could not be read.
    Desfecho incerto = DaLoja(Desfecho::Tipo::Incerto, Desfecho::Operacao::Desativacao);
    incerto.caixasGravados = Desfecho::Gravado::Incerto;
    incerto.mensagem = QStringLiteral("m");
    incerto.conferencia = QStringLiteral("Não foi possível conferir o banco de dados: x");
    QTest::newRow("incerto")
        << incerto << 1
        << "{" + loja + R"(,"operacao":"desativar","caixas_gravados":"incerto","fim_gravado":"nao",)"
               R"("conferencia":"N\u00e3o foi poss\u00edvel conferir o banco de dados: x","mensagem":"m",)"
               R"("desfecho":"incerto","status":1})"
        << QString()
        << QStringLiteral("Resultado não confirmado\nRESULTADO DA DESATIVAÇÃO NÃO CONFIRMADO!\n\nNão foi possível "
                          "confirmar se os caixas voltaram a emitir normalmente; o fim da contingência NÃO foi apagado.");

    // Nothing changed: no count and no half named.
    Desfecho erro = DaLoja(Desfecho::Tipo::Erro, Desfecho::Operacao::Ativacao);
    erro.mensagem = QStringLiteral("m");
    erro.linhasMsaut = erro.linhasPadrao = 0;
    QTest::newRow("erro sem nada gravado")
        << erro << 1
        << "{" + loja + R"(,"operacao":"ativar","fim":"2030-12-19T10:00:00","mensagem":"m",)"
               R"("dica":"Verifique se o Firebird est\u00e1 em execu\u00e7\u00e3o no servidor e se o loxenda.ini )"
               R"(aponta para o servidor e banco corretos.","desfecho":"erro","status":1})"
        << QString() << QStringLiteral("Falha na operação\nERRO AO ATIVAR A CONTINGÊNCIA!\n\nm\n\n");

    Desfecho semCaixas = DaLoja(Desfecho::Tipo::AvisoDeConfiguracao, Desfecho::Operacao::Situacao);
    semCaixas.mensagem = QStringLiteral("m");
    QTest::newRow("situação sem caixas")
        << semCaixas << 2
        << "{" + loja + R"(,"operacao":"situacao","mensagem":"m","desfecho":"aviso_de_configuracao","status":2})"
        << QString() << QStringLiteral("Atenção\nm\n") + kLoja;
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

QTEST_GUILESS_MAIN(tst_Apresentacao)
#include "tst_Apresentacao.moc"
