#include "Apresentacao.h"
#include "ApresentacaoDasLojas.h"
#include "LinhaDeComando.h"
#include "RegraDoDesfecho.h"
#include "Textos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

Q_DECLARE_METATYPE(Desfecho)
Q_DECLARE_METATYPE(DesfechoDaLoja)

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
    void lojaDitaDoMesmoJeito_data();
    void lojaDitaDoMesmoJeito();
    void saidaPerdidaVaiParaOsErros();
    void jsonSemSurrogatesSozinhos_data();
    void jsonSemSurrogatesSozinhos();
};

namespace {

class SaidasGravadas : public SaidasDaLinha
{
public:
    QString saida;
    QString erros;
    bool perdida = false;
    void Saida(const QString &texto) override { saida += texto; }
    void Erros(const QString &texto) override { erros += texto; }
    bool SaidaPerdida() const override { return perdida; }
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

void tst_Apresentacao::lojaDitaDoMesmoJeito_data()
{
    QTest::addColumn<DesfechoDaLoja>("loja");
    QTest::addColumn<QString>("rotulo");   // its line's
    QTest::addColumn<QString>("contagem"); // its count in the summary's line
    QTest::addColumn<QString>("nome");     // its kind in JSON
    QTest::addColumn<int>("status");

    const QString alvo = QStringLiteral("/lojas/l1");
    const auto daOperacao = [&alvo](const FatosDaOperacao &fatos) { return DesfechoDaLoja::DaOperacao(alvo, Decidido(fatos)); };
    FatosDaOperacao ativou = DaLoja(Desfecho::Operacao::Ativacao);
    CaixasAtivados(ativou);
    ativou.fim = Desfecho::Gravado::Sim;
    ativou.linhasPadrao = 1;
    ativou.lidoNoFim = Lida(4, 4, {kFim});
    QTest::newRow("sucesso") << daOperacao(ativou) << "SUCESSO" << "sucesso 1" << "sucesso" << 0;
    FatosDaOperacao parcial = DaLoja(Desfecho::Operacao::Ativacao);
    CaixasAtivados(parcial);
    Falhou(parcial);
    QTest::newRow("parcial") << daOperacao(parcial) << "PARCIAL" << "parcial 1" << "parcial" << 4;
    FatosDaOperacao erro = DaLoja(Desfecho::Operacao::Ativacao);
    Falhou(erro);
    QTest::newRow("erro") << daOperacao(erro) << "ERRO" << "erro 1" << "erro" << 1;
    // The end moment passed while the run went on: refused before the shop's settings were read.
    FatosDaOperacao passou;
    passou.parada = FatosDaOperacao::Parada::FimNaoFuturo;
    passou.mensagem = QStringLiteral("O fim da contingência já passou.");
    passou.fimGuardado = kFim;
    QTest::newRow("fim que passou") << daOperacao(passou) << "FIM NÃO FUTURO" << "fim não futuro 1" << "fim_nao_futuro" << 3;
    FatosDaOperacao semIni;
    semIni.parada = FatosDaOperacao::Parada::AvisoDeConfiguracao;
    semIni.mensagem = QStringLiteral("LOXENDA.INI NÃO ENCONTRADO");
    QTest::newRow("aviso de configuração")
        << daOperacao(semIni) << "AVISO DE CONFIGURAÇÃO" << "aviso de configuração 1" << "aviso_de_configuracao" << 2;
    QTest::newRow("repetição") << DesfechoDaLoja::Repeticao(alvo, QStringLiteral("/lojas/l0")) << "REPETIÇÃO"
                               << "repetição 1" << "repeticao" << 2;
    QTest::newRow("não iniciada") << DesfechoDaLoja {alvo, TipoDaLoja::NaoIniciada, std::nullopt, QString()}
                                  << "NÃO INICIADA" << "não iniciada 1" << "nao_iniciada" << 1;
}

// A shop of a run is told one way everywhere: its line's label, the summary's count, its JSON element, the
// JSON summary's count and the run's status all name the same kind.
void tst_Apresentacao::lojaDitaDoMesmoJeito()
{
    QFETCH(DesfechoDaLoja, loja);
    QFETCH(QString, rotulo);
    QFETCH(QString, contagem);
    QFETCH(QString, nome);
    QFETCH(int, status);

    SaidasGravadas emTexto;
    const std::unique_ptr<ApresentacaoDasLojas> texto = LojasEmTexto(emTexto);
    texto->Loja(loja);
    QCOMPARE(texto->Resumo({loja}), status);
    const QStringList linhas = emTexto.saida.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(linhas.size(), 2);
    QVERIFY2(linhas[0].startsWith(loja.alvo + QStringLiteral(": ") + rotulo + QStringLiteral(" - ")), qPrintable(linhas[0]));
    QVERIFY2(linhas[1].contains(u' ' + contagem), qPrintable(linhas[1]));
    QCOMPARE(linhas[1].count(QStringLiteral(" 1")), 1);

    SaidasGravadas emJson;
    const std::unique_ptr<ApresentacaoDasLojas> json = LojasEmJson(emJson, Desfecho::Operacao::Ativacao);
    json->Loja(loja);
    QCOMPARE(json->Resumo({loja}), status);
    const QJsonObject objeto = QJsonDocument::fromJson(emJson.saida.toUtf8()).object();
    QCOMPARE(objeto.value(QStringLiteral("status")).toInt(), status);
    const QJsonObject elemento = objeto.value(QStringLiteral("lojas")).toArray().at(0).toObject();
    QCOMPARE(elemento.value(QStringLiteral("desfecho")).toString(), nome);
    QCOMPARE(elemento.value(QStringLiteral("status")).toInt(), status);
    const QJsonObject resumo = objeto.value(QStringLiteral("resumo")).toObject();
    QCOMPARE(resumo.size(), 8);
    for (auto tipo = resumo.constBegin(); tipo != resumo.constEnd(); ++tipo)
        QCOMPARE(tipo.value().toInt(), tipo.key() == nome ? 1 : 0);
    QCOMPARE(emJson.erros, linhas[0] + u'\n');
}

// With standard output gone, standard error has every shop's line and the summary; a reader who left
// after two lines learns the rest there.
void tst_Apresentacao::saidaPerdidaVaiParaOsErros()
{
    const QList<DesfechoDaLoja> lojas {DesfechoDaLoja::Repeticao(QStringLiteral("/l1"), QStringLiteral("/l0")),
                                       DesfechoDaLoja {QStringLiteral("/l2"), TipoDaLoja::NaoIniciada, std::nullopt, QString()}};
    for (const bool json : {false, true}) {
        SaidasGravadas saidas;
        const std::unique_ptr<ApresentacaoDasLojas> apresentacao =
            json ? LojasEmJson(saidas, Desfecho::Operacao::Ativacao) : LojasEmTexto(saidas);
        for (const DesfechoDaLoja &loja : lojas)
            apresentacao->Loja(loja);
        saidas.perdida = true;
        QCOMPARE(apresentacao->Resumo(lojas), 1);
        const QStringList erros = saidas.erros.split(u'\n', Qt::SkipEmptyParts);
        for (const DesfechoDaLoja &loja : lojas)
            QCOMPARE(erros.filter(LinhaDaLoja(loja)).size(), 1);
        QCOMPARE(erros.last(), TextoDoResumo(lojas));
    }
}

void tst_Apresentacao::jsonSemSurrogatesSozinhos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("json");
    QTest::newRow("byte de um nome em Latin-1") << QStringLiteral("S\xdce3o") << QStringLiteral(R"(["S\u00e3o"])");
    QTest::newRow("outro surrogate sozinho") << QString(QChar(0xD83D)) + u'x' << QStringLiteral(R"(["\ufffdx"])");
    QTest::newRow("par válido") << QStringLiteral("\U0001F600") << QStringLiteral(R"(["\ud83d\ude00"])");
    QTest::newRow("barra invertida antes de u") << QStringLiteral(R"(\udce3)") << QStringLiteral(R"(["\\udce3"])");
}

// Every JSON text the program writes is one a strict reader takes, whatever bytes a name had.
void tst_Apresentacao::jsonSemSurrogatesSozinhos()
{
    QFETCH(QString, texto);
    QFETCH(QString, json);
    QCOMPARE(JsonEmAscii(QJsonDocument(QJsonArray {texto}).toJson(QJsonDocument::Compact)), json);
}

QTEST_GUILESS_MAIN(tst_Apresentacao)
#include "tst_Apresentacao.moc"
