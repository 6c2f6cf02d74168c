#include "ChaveDoBanco.h"
#include "ConexaoFirebird.h"
#include "LinhaDeComando.h"
#include "LojaDeTeste.h"
#include "ProgressoDasLojas.h"
#include "Retransmissor.h"
#include "SaidaDoPrograma.h"
#include "ServidorDeTeste.h"
#include "Textos.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

#ifndef _WIN32
#include <csignal>
#endif

namespace sdt = servidor_de_teste;

namespace {

const QString kAte = QStringLiteral("19/12/2030 10:00");

void PrepararProcesso(QProcess &processo)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char *nome : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        ambiente.remove(QString::fromLatin1(nome));
    processo.setProcessEnvironment(ambiente);
}

// The program as a script runs it; `entrada` is its standard input.
Resultado Rodar(const QStringList &argumentos, const QByteArray &entrada = QByteArray())
{
    QProcess processo;
    PrepararProcesso(processo);
    processo.start(QStringLiteral(ZOZURO_PROGRAMA), argumentos);
    if (!processo.waitForStarted(30000))
        return {};
    processo.write(entrada);
    processo.closeWriteChannel();
    if (!processo.waitForFinished(120000))
        return {};
    return {processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1,
            Linhas(processo.readAllStandardOutput()), Linhas(processo.readAllStandardError())};
}

// Whether each half of an activation to kAte is in the database: "<terminals in contingency> Y, fins: <rows>".
QString EstadoDaLoja(const LojaDeTeste &loja)
{
    return loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")).join(u' ')
           + QStringLiteral(" Y, fins: ")
           + loja.Consultar(QStringLiteral("SELECT COUNT(*) FROM PADRAO WHERE fimcontigencianfce = '2030-12-19 10:00'")).join(u' ');
}

const QString kAtivada = QStringLiteral("3 Y, fins: 1");
const QString kIntacta = QStringLiteral("0 Y, fins: 0");
const QString kSoOsCaixas = QStringLiteral("3 Y, fins: 0");

// One shop of a row: how it is made, the label its line must carry, and what its database must hold after
// an activation (empty: it has none of its own).
struct Loja
{
    QString alvo;
    QString rotulo;
    QString estado;
    std::unique_ptr<LojaDeTeste> banco;
    std::unique_ptr<QTemporaryDir> pastaVazia;
    std::unique_ptr<Retransmissor> rele;
    std::unique_ptr<ConexaoFirebird> outroCaixa;
    const LojaDeTeste *repetida = nullptr; // for a repetition: the shop whose database it names
};

// The shops a row names, each kind as a technician meets it:
//   ok          a shop that answers
//   ativada     the same, already in contingency until kAte
//   senha       the settings' password is wrong
//   sem-ini     a folder without loxenda.ini
//   silenciosa  its server stops answering (behind a relay gone silent)
//   presa       another terminal holds the defaults row past the lock wait
//   repetida    another folder whose settings name the row's first shop's database, spelled otherwise
std::vector<std::unique_ptr<Loja>> FazerLojas(const QStringList &tipos, const QString &prefixo)
{
    std::vector<std::unique_ptr<Loja>> lojas;
    for (int i = 0; i < tipos.size(); ++i) {
        auto loja = std::make_unique<Loja>();
        const QString &tipo = tipos[i];
        const QString nome = QStringLiteral("%1-%2").arg(prefixo).arg(i);
        if (tipo == QStringLiteral("sem-ini")) {
            loja->pastaVazia = std::make_unique<QTemporaryDir>();
            loja->alvo = loja->pastaVazia->path();
            loja->rotulo = QStringLiteral("AVISO DE CONFIGURAÇÃO");
            lojas.push_back(std::move(loja));
            continue;
        }
        if (tipo == QStringLiteral("repetida")) {
            // The first shop's settings, with the server's name in capitals and blanks around both values.
            const LojaDeTeste &primeira = *lojas.front()->banco;
            QFile original(primeira.Ini());
            if (!original.open(QIODevice::ReadOnly))
                return {};
            QStringList linhas = QString::fromUtf8(original.readAll()).split(QStringLiteral("\r\n"));
            for (QString &linha : linhas) {
                if (linha.startsWith(QStringLiteral("Servidor=")))
                    linha = QStringLiteral("Servidor= ") + linha.mid(9).toUpper() + u' ';
                else if (linha.startsWith(QStringLiteral("Caminho=")))
                    linha += u' ';
            }
            loja->banco = std::make_unique<LojaDeTeste>(nome, sdt::DdlDaLoja(1, 1));
            QFile ini(loja->banco->Ini());
            if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return {};
            ini.write(linhas.join(QStringLiteral("\r\n")).toUtf8());
            loja->repetida = &primeira;
            loja->alvo = loja->banco->Locais().primeiroArgumento;
            loja->rotulo = QStringLiteral("AVISO DE CONFIGURAÇÃO");
            lojas.push_back(std::move(loja));
            continue;
        }
        QString servidor = sdt::Servidor();
        if (tipo == QStringLiteral("silenciosa")) {
            loja->rele = std::make_unique<Retransmissor>();
            loja->rele->Silenciar();
            servidor = QStringLiteral("127.0.0.1/%1").arg(loja->rele->Porta());
        }
        const QString ativada = QStringLiteral("UPDATE msaut SET emitircontigencia = 'Y';\n"
                                               "UPDATE PADRAO SET fimcontigencianfce = '2030-12-19 10:00';\n");
        loja->banco = std::make_unique<LojaDeTeste>(
            nome, sdt::DdlDaLoja(3, 1) + (tipo == QStringLiteral("ativada") ? ativada : QString()), servidor);
        if (!loja->banco->Valida())
            return {};
        loja->alvo = loja->banco->Locais().primeiroArgumento;
        loja->rotulo = QStringLiteral("SUCESSO");
        loja->estado = kAtivada;
        if (tipo == QStringLiteral("senha")) {
            loja->banco->EscreverIni(servidor, QStringLiteral("errada"));
            loja->rotulo = QStringLiteral("ERRO");
            loja->estado = kIntacta;
        } else if (tipo == QStringLiteral("silenciosa")) {
            loja->rotulo = QStringLiteral("ERRO");
            loja->estado = kIntacta;
        } else if (tipo == QStringLiteral("presa")) {
            loja->outroCaixa = loja->banco->OutroCaixaSegurando(QStringLiteral("UPDATE PADRAO SET id = id"));
            loja->rotulo = QStringLiteral("PARCIAL");
            loja->estado = kSoOsCaixas;
        }
        lojas.push_back(std::move(loja));
    }
    return lojas;
}

// The line of the shop whose target is `alvo`; empty when there is none, or more than one.
QString LinhaDe(const QStringList &linhas, const QString &alvo)
{
    const QStringList daLoja = linhas.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(alvo)
                                                                + QStringLiteral(": ")));
    return daLoja.size() == 1 ? daLoja.first() : QString();
}

} // namespace

class tst_VariasLojas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mesmoBanco_data();
    void mesmoBanco();
    void cadaLojaComoSeFosseAUnica_data();
    void cadaLojaComoSeFosseAUnica();
    void objetoJson();
    void errosDeUsoAntesDeQualquerLoja_data();
    void errosDeUsoAntesDeQualquerLoja();
    void progressoSoNoTerminal();
#ifndef _WIN32
    void interrupcaoNoMeio_data();
    void interrupcaoNoMeio();
#endif
};

void tst_VariasLojas::initTestCase()
{
    QVERIFY2(!sdt::SenhaSysdba().isEmpty(), "senha do SYSDBA do servidor local não encontrada");
}

void tst_VariasLojas::mesmoBanco_data()
{
    QTest::addColumn<QString>("servidor1");
    QTest::addColumn<QString>("caminho1");
    QTest::addColumn<QString>("servidor2");
    QTest::addColumn<QString>("caminho2");
    QTest::addColumn<bool>("mesmo");
    const QString banco = QStringLiteral("C:\\Dados\\LOJA.FDB");
    QTest::newRow("igual") << "servidor" << banco << "servidor" << banco << true;
    QTest::newRow("brancos e caixa do nome") << " Servidor " << banco + u' ' << "servidor" << banco << true;
    QTest::newRow("localhost e 127.0.0.1") << "localhost" << banco << "127.0.0.1" << banco << true;
    QTest::newRow("porta padrão escrita") << "servidor/3050" << banco << "servidor" << banco << true;
    QTest::newRow("outra porta") << "servidor/3051" << banco << "servidor" << banco << false;
    QTest::newRow("outro servidor") << "servidor2" << banco << "servidor" << banco << false;
    QTest::newRow("outro banco") << "servidor" << banco << "servidor" << QStringLiteral("C:\\Dados\\LOJA2.FDB") << false;
}

// Two targets that name one database, however spelled, are one: the second is never run beside the first.
void tst_VariasLojas::mesmoBanco()
{
    QFETCH(QString, servidor1);
    QFETCH(QString, caminho1);
    QFETCH(QString, servidor2);
    QFETCH(QString, caminho2);
    QTEST(ChaveDoBanco(servidor1, caminho1) == ChaveDoBanco(servidor2, caminho2), "mesmo");
}

void tst_VariasLojas::cadaLojaComoSeFosseAUnica_data()
{
    QTest::addColumn<QStringList>("tipos");
    QTest::addColumn<QString>("como");    // "linha": the targets as arguments; "lista": in a list file;
                                          // "entrada": a list on standard input
    QTest::addColumn<int>("paralelo");    // 0: the default
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("resumo");

    QTest::newRow("todas com sucesso") << QStringList {"ok", "ok", "ok", "ok", "ok"} << "linha" << 2 << 0
                                       << "sucesso 5, parcial 0, incerto 0, erro 0, aviso de configuração 0, não iniciada 0";
    QTest::newRow("senha errada, sem configuração e silenciosa")
        << QStringList {"ok", "senha", "sem-ini", "silenciosa", "ok"} << "linha" << 0 << 1
        << "sucesso 2, parcial 0, incerto 0, erro 2, aviso de configuração 1, não iniciada 0";
    QTest::newRow("linha presa dá parcial, que vem antes do erro") << QStringList {"ok", "presa", "senha"} << "linha" << 3 << 4
                                                       << "sucesso 1, parcial 1, incerto 0, erro 1, aviso de configuração 0, não iniciada 0. "
                                                          "Conexões abertas antes da troca e ainda ativas: 1 em 1 loja";
    QTest::newRow("banco repetido, uma depois da outra") << QStringList {"ok", "repetida", "ok"} << "linha" << 1 << 2
                                         << "sucesso 2, parcial 0, incerto 0, erro 0, aviso de configuração 1, não iniciada 0";
    QTest::newRow("lista com comentários") << QStringList {"ok", "sem-ini", "ok"} << "lista" << 0 << 2
                                           << "sucesso 2, parcial 0, incerto 0, erro 0, aviso de configuração 1, não iniciada 0";
    QTest::newRow("lista na entrada padrão") << QStringList {"ok", "ok"} << "entrada" << 0 << 0
                                             << "sucesso 2, parcial 0, incerto 0, erro 0, aviso de configuração 0, não iniciada 0";
}

// Each shop ends as it would alone, says so on its own line, and its database holds what the line says;
// the summary counts the kinds and the status is the most serious shop's.
void tst_VariasLojas::cadaLojaComoSeFosseAUnica()
{
    QFETCH(QStringList, tipos);
    QFETCH(QString, como);
    QFETCH(int, paralelo);
    QFETCH(int, status);
    QFETCH(QString, resumo);
    const std::vector<std::unique_ptr<Loja>> lojas = FazerLojas(tipos, QStringLiteral("varias"));
    QCOMPARE(int(lojas.size()), tipos.size());

    QStringList argumentos {QStringLiteral("--ativar"), QStringLiteral("--ate"), kAte};
    if (paralelo > 0)
        argumentos << QStringLiteral("--paralelo") << QString::number(paralelo);
    QByteArray lista = "# lojas do estado\n\n";
    for (const auto &loja : lojas)
        lista += "   " + loja->alvo.toUtf8() + " \r\n# uma linha comentada\n";
    QTemporaryDir pasta;
    QByteArray entrada;
    if (como == QStringLiteral("linha")) {
        for (const auto &loja : lojas)
            argumentos << loja->alvo;
    } else if (como == QStringLiteral("lista")) {
        QFile arquivo(pasta.filePath(QStringLiteral("lojas.txt")));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(lista);
        arquivo.close();
        argumentos << QStringLiteral("--lista") << arquivo.fileName();
    } else {
        argumentos << QStringLiteral("--lista") << QStringLiteral("-");
        entrada = lista;
    }

    const Resultado r = Rodar(argumentos, entrada);
    const QString tudo = r.saida.join(u'\n') + QStringLiteral("\n--\n") + r.erros.join(u'\n');
    QVERIFY2(r.status == status, qPrintable(QStringLiteral("status %1\n").arg(r.status) + tudo));
    QCOMPARE(r.erros, QStringList());
    QCOMPARE(r.saida.size(), int(lojas.size()) + 1);
    QCOMPARE(r.saida.last(), QStringLiteral("Resumo das %1 lojas: ").arg(lojas.size()) + resumo + u'.');
    for (const auto &loja : lojas) {
        const QString linha = LinhaDe(r.saida, loja->alvo);
        QVERIFY2(linha.startsWith(loja->alvo + QStringLiteral(": ") + loja->rotulo + QStringLiteral(" - ")),
                 qPrintable(loja->alvo + u'\n' + tudo));
        if (loja->repetida) {
            QVERIFY2(linha.contains(lojas.front()->alvo), qPrintable(linha));
            QCOMPARE(loja->banco->Consultar(QStringLiteral("SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")),
                     QStringList {"0"});
        }
        if (loja->rotulo == QStringLiteral("SUCESSO"))
            QVERIFY2(linha.contains(QStringLiteral("Caixas atualizados (MSAUT): 3   |   PADRAO: 1 registro(s)")), qPrintable(linha));
        if (loja->rele) // a silent shop's line comes last: it held up no other
            QCOMPARE(r.saida.at(r.saida.size() - 2), linha);
        if (!loja->estado.isEmpty())
            QCOMPARE(EstadoDaLoja(*loja->banco), loja->estado);
    }
}

// With several targets the JSON is one object: each shop's single-target object plus "alvo", in the order
// given; a count per kind; the status.
void tst_VariasLojas::objetoJson()
{
    const std::vector<std::unique_ptr<Loja>> lojas =
        FazerLojas({"ok", "senha", "sem-ini", "repetida"}, QStringLiteral("varias-json"));
    QCOMPARE(int(lojas.size()), 4);
    QStringList argumentos {QStringLiteral("--ativar"), QStringLiteral("--ate"), kAte, QStringLiteral("--json")};
    for (const auto &loja : lojas)
        argumentos << loja->alvo;
    const Resultado r = Rodar(argumentos);
    QCOMPARE(r.status, 1);
    QCOMPARE(r.saida.size(), 1);
    // Standard error has each shop's line, as progress.
    QCOMPARE(r.erros.size(), 4);
    const QJsonObject objeto = QJsonDocument::fromJson(r.saida.first().toUtf8()).object();
    QCOMPARE(objeto.value(QStringLiteral("status")).toInt(), 1);
    QCOMPARE(objeto.value(QStringLiteral("operacao")).toString(), QStringLiteral("ativar"));
    const QJsonObject resumo = objeto.value(QStringLiteral("resumo")).toObject();
    const QJsonObject esperado {{"sucesso", 1}, {"parcial", 0}, {"incerto", 0}, {"erro", 1}, {"aviso_de_configuracao", 2},
                                {"nao_iniciada", 0}};
    QCOMPARE(resumo, esperado);
    const QJsonArray elementos = objeto.value(QStringLiteral("lojas")).toArray();
    QCOMPARE(elementos.size(), 4);
    const QStringList desfechos {"sucesso", "erro", "aviso_de_configuracao", "aviso_de_configuracao"};
    const QList<int> status {0, 1, 2, 2};
    for (int i = 0; i < 4; ++i) {
        const QJsonObject elemento = elementos.at(i).toObject();
        QCOMPARE(elemento.value(QStringLiteral("alvo")).toString(), lojas[size_t(i)]->alvo);
        QCOMPARE(elemento.value(QStringLiteral("desfecho")).toString(), desfechos[i]);
        QCOMPARE(elemento.value(QStringLiteral("status")).toInt(), status[i]);
        QCOMPARE(elemento.value(QStringLiteral("operacao")).toString(), QStringLiteral("ativar"));
    }
    // The shop that ran carries what a single target's object carries.
    const QJsonObject primeira = elementos.at(0).toObject();
    QCOMPARE(primeira.value(QStringLiteral("caixas_alterados")).toInt(), 3);
    QCOMPARE(primeira.value(QStringLiteral("padroes_alterados")).toInt(), 1);
    QCOMPARE(primeira.value(QStringLiteral("banco")).toString(), lojas[0]->banco->Banco());
    QCOMPARE(primeira.value(QStringLiteral("fim")).toString(), QStringLiteral("2030-12-19T10:00:00"));
    QCOMPARE(elementos.at(3).toObject().value(QStringLiteral("repete")).toString(), lojas[0]->alvo);
    QCOMPARE(EstadoDaLoja(*lojas[0]->banco), kAtivada);
    QCOMPARE(EstadoDaLoja(*lojas[1]->banco), kIntacta);
}

void tst_VariasLojas::errosDeUsoAntesDeQualquerLoja_data()
{
    QTest::addColumn<QStringList>("opcoes"); // before the two shops' folders
    QTest::addColumn<QString>("erro");       // the start of the one line on standard error
    QTest::newRow("--paralelo 0") << QStringList {"--ativar", "--paralelo", "0"} << "--paralelo pede um número de 1 a 32: \"0\".";
    QTest::newRow("--paralelo 33") << QStringList {"--ativar", "--paralelo", "33"} << "--paralelo pede um número de 1 a 32";
    QTest::newRow("--paralelo sem número") << QStringList {"--situacao", "--paralelo", "oito"} << "--paralelo pede um número";
    QTest::newRow("lista que não existe") << QStringList {"--ativar", "--lista", "/nao/existe/lojas.txt"}
                                          << "A lista de lojas \"/nao/existe/lojas.txt\" não pôde ser lida";
    QTest::newRow("fim no passado") << QStringList {"--ativar", "--ate", "01/01/2020 10:00"} << "O fim da contingência";
    QTest::newRow("desativar sem --sim") << QStringList {"--desativar"} << kPerguntaDesativar;
}

// A usage error is told before any shop begins: status 3, and no database touched.
void tst_VariasLojas::errosDeUsoAntesDeQualquerLoja()
{
    QFETCH(QStringList, opcoes);
    QFETCH(QString, erro);
    const QString tipo = opcoes.first() == QStringLiteral("--desativar") ? QStringLiteral("ativada") : QStringLiteral("ok");
    const std::vector<std::unique_ptr<Loja>> lojas = FazerLojas({tipo, tipo}, QStringLiteral("varias-uso"));
    QCOMPARE(int(lojas.size()), 2);
    const Resultado r = Rodar(opcoes << lojas[0]->alvo << lojas[1]->alvo);
    QCOMPARE(r.status, 3);
    QCOMPARE(r.saida, QStringList());
    QVERIFY2(!r.erros.isEmpty() && r.erros.first().startsWith(erro), qPrintable(r.erros.join(u'\n')));
    const QString antes = tipo == QStringLiteral("ativada") ? kAtivada : kIntacta;
    QCOMPARE(EstadoDaLoja(*lojas[0]->banco), antes);
    QCOMPARE(EstadoDaLoja(*lojas[1]->banco), antes);
}

// On a terminal, standard error carries one progress line, rewritten in place and cleared before each
// shop's line; standard output never has it, nor does standard error when it is no terminal.
void tst_VariasLojas::progressoSoNoTerminal()
{
    struct Gravadas : SaidasDaLinha {
        bool terminal = true;
        QString saida, erros;
        void Saida(const QString &t) override { saida += t; }
        void Erros(const QString &t) override { erros += t; }
        bool ErrosNumTerminal() const override { return terminal; }
    };
    const std::vector<std::unique_ptr<Loja>> lojas = FazerLojas({"ok", "ok", "ok"}, QStringLiteral("varias-terminal"));
    QCOMPARE(int(lojas.size()), 3);
    for (const bool terminal : {true, false}) {
        Gravadas gravadas;
        gravadas.terminal = terminal;
        QStringList argumentos {QStringLiteral("--situacao"), QStringLiteral("--paralelo"), QStringLiteral("1")};
        for (const auto &loja : lojas)
            argumentos << loja->alvo;
        QCOMPARE(RodarLinhaDeComando(argumentos, QString(), QString(), Executavel::Console, gravadas), 0);
        QVERIFY(!gravadas.saida.contains(QStringLiteral("concluídas")));
        QCOMPARE(gravadas.saida.count(u'\n'), 4);
        if (!terminal) {
            QCOMPARE(gravadas.erros, QString());
            continue;
        }
        // Each shop's end moves the count on; the line is blanked before anything else is written, and at the end.
        for (int i = 1; i <= 3; ++i)
            QVERIFY2(gravadas.erros.contains(u'\r' + TextoDoProgresso(i, 3, 0)), qPrintable(gravadas.erros));
        QVERIFY(gravadas.erros.contains(u'\r' + TextoDoProgresso(0, 3, 1)));
        QVERIFY2(QRegularExpression(QStringLiteral("\r +\r$")).match(gravadas.erros).hasMatch(), qPrintable(gravadas.erros));
        QVERIFY(!gravadas.erros.contains(u'\n'));
    }
}

#ifndef _WIN32
void tst_VariasLojas::interrupcaoNoMeio_data()
{
    QTest::addColumn<int>("sinal");
    QTest::addColumn<bool>("json");
    QTest::newRow("SIGINT, texto") << int(SIGINT) << false;
    QTest::newRow("SIGTERM, JSON") << int(SIGTERM) << true;
}

// A terminal signal while the second of four shops is between its two statements: that shop ends whole,
// the two after it never begin and are named, and the status is not 0.
void tst_VariasLojas::interrupcaoNoMeio()
{
    QFETCH(int, sinal);
    QFETCH(bool, json);
    const std::vector<std::unique_ptr<Loja>> lojas =
        FazerLojas({"ok", "presa", "ok", "ok"}, QStringLiteral("varias-sinal"));
    QCOMPARE(int(lojas.size()), 4);
    QStringList argumentos {QStringLiteral("--ativar"), QStringLiteral("--ate"), kAte, QStringLiteral("--paralelo"),
                            QStringLiteral("1")};
    if (json)
        argumentos << QStringLiteral("--json");
    for (const auto &loja : lojas)
        argumentos << loja->alvo;
    QProcess processo;
    PrepararProcesso(processo);
    // The shops' lines are on standard output, or, with --json, on standard error.
    processo.setReadChannel(json ? QProcess::StandardError : QProcess::StandardOutput);
    processo.start(QStringLiteral(ZOZURO_PROGRAMA), argumentos);
    QTRY_VERIFY_WITH_TIMEOUT(processo.canReadLine(), 20000);
    // The second shop switched its terminals and waits on the held defaults row now.
    QTRY_COMPARE_WITH_TIMEOUT(lojas[1]->banco->Consultar(QStringLiteral(
                                  "SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")),
                              QStringList {"3"}, 5000);
    ::kill(pid_t(processo.processId()), sinal);
    QByteArray erros;
    QTRY_VERIFY2_WITH_TIMEOUT((erros += processo.readAllStandardError()).contains("Interrupção recebida"), erros.constData(),
                              5000);
    QCOMPARE(processo.state(), QProcess::Running);
    lojas[1]->outroCaixa.reset(); // the other terminal lets go: the shop under way goes on to its end
    QVERIFY(processo.waitForFinished(30000));
    QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(processo.exitCode(), 1);
    const QStringList linhas = Linhas(json ? erros + processo.readAllStandardError() : processo.readAllStandardOutput());
    const QStringList rotulos {"SUCESSO", "SUCESSO", "NÃO INICIADA", "NÃO INICIADA"};
    for (int i = 0; i < 4; ++i)
        QVERIFY2(LinhaDe(linhas, lojas[size_t(i)]->alvo).contains(u": " + rotulos[i] + u" - "), qPrintable(linhas.join(u'\n')));
    if (json) {
        const QJsonObject objeto = QJsonDocument::fromJson(processo.readAllStandardOutput()).object();
        QCOMPARE(objeto.value(QStringLiteral("status")).toInt(), 1);
        QCOMPARE(objeto.value(QStringLiteral("resumo")).toObject().value(QStringLiteral("nao_iniciada")).toInt(), 2);
        const QJsonArray elementos = objeto.value(QStringLiteral("lojas")).toArray();
        QCOMPARE(elementos.size(), 4);
        for (int i = 0; i < 4; ++i) {
            const QJsonObject elemento = elementos.at(i).toObject();
            QCOMPARE(elemento.value(QStringLiteral("alvo")).toString(), lojas[size_t(i)]->alvo);
            QCOMPARE(elemento.value(QStringLiteral("desfecho")).toString(),
                     i < 2 ? QStringLiteral("sucesso") : QStringLiteral("nao_iniciada"));
        }
    } else {
        QCOMPARE(linhas.size(), 5);
        // The held row's terminal was connected before the switch.
        QCOMPARE(linhas.last(), QStringLiteral("Resumo das 4 lojas: sucesso 2, parcial 0, incerto 0, erro 0, aviso de "
                                               "configuração 0, não iniciada 2. Conexões abertas antes da troca e "
                                               "ainda ativas: 1 em 1 loja."));
    }
    QCOMPARE(EstadoDaLoja(*lojas[0]->banco), kAtivada);
    QCOMPARE(EstadoDaLoja(*lojas[1]->banco), kAtivada);
    QCOMPARE(EstadoDaLoja(*lojas[2]->banco), kIntacta);
    QCOMPARE(EstadoDaLoja(*lojas[3]->banco), kIntacta);
}
#endif

QTEST_GUILESS_MAIN(tst_VariasLojas)
#include "tst_VariasLojas.moc"
