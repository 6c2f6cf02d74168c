#include "AcessoAoBanco.h"
#include "ConexaoFirebird.h"
#include "ErroFirebird.h"
#include "LinhaDeComando.h"
#include "LojaDeTeste.h"
#include "ProgressoDasLojas.h"
#include "Retransmissor.h"
#include "SaidaDoPrograma.h"
#include "ServidorDeTeste.h"
#include "Textos.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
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
            loja->rotulo = QStringLiteral("REPETIÇÃO");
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

// One shop's database named in other settings files, each in a folder of its own, spelled as technicians
// spell it: the server by another address, name or port, the path with "..", a doubled separator, through a
// symbolic link or an alias of the server's. Their folders, in order; the original's is not among them.
class Grafias
{
public:
    explicit Grafias(const LojaDeTeste &loja)
    {
        const QString porta = QString::number(sdt::Porta());
        // The server's path, cut as text: under Windows a file name of the server's machine is no local one.
        const QString banco = loja.Banco();
        const QString pasta = banco.left(banco.lastIndexOf(u'/'));
        const QString nome = banco.mid(banco.lastIndexOf(u'/') + 1);
        const QString dela = pasta.mid(pasta.lastIndexOf(u'/') + 1);
        QStringList servidores {QStringLiteral("127.1/") + porta, QStringLiteral("127.0.0.1/0") + porta,
                                QStringLiteral("127.0.0.1/%1").arg(m_rele.Porta())};
        // The machine's own name, where it reaches the tests' server (which listens on the loopback only).
        const QString maquina = QSysInfo::machineHostName() + u'/' + porta;
        if (Alcanca(loja, maquina))
            servidores << maquina;
        for (const QString &servidor : servidores)
            Escrever(servidor, loja.Banco());
        Escrever(sdt::Servidor(), pasta + QStringLiteral("/../") + dela + u'/' + nome);
        Escrever(sdt::Servidor(), pasta + QStringLiteral("//") + nome);
#ifndef _WIN32
        const QString atalho = m_atalhos.filePath(QStringLiteral("atalho.fdb"));
        if (QFile::link(loja.Banco(), atalho))
            Escrever(sdt::Servidor(), atalho);
        // The tests' own server: an alias is one more line in its list of databases, read at each attach.
        // Each name once: a name given twice makes the server refuse every attach.
        // Once a process: the server did not always take up a second change of its list within the run.
        static int aliases = 0;
        if (aliases > 0)
            return;
        const QString alias = QStringLiteral("grafias_%1_%2").arg(QCoreApplication::applicationPid()).arg(++aliases);
        m_linhaDoAlias = (u'\n' + alias + QStringLiteral(" = ") + loja.Banco() + u'\n').toUtf8();
        MudarListaDeAliases([this](QFile &lista) {
            lista.seek(lista.size());
            lista.write(m_linhaDoAlias);
        });
        QElapsedTimer espera;
        espera.start();
        while (!Alcanca(loja, sdt::Servidor(), alias) && espera.elapsed() < 10000)
            QThread::msleep(200);
        Escrever(sdt::Servidor(), alias);
#endif
    }
    ~Grafias()
    {
        if (m_linhaDoAlias.isEmpty())
            return;
        MudarListaDeAliases([this](QFile &lista) {
            const QByteArray sem = lista.readAll().replace(m_linhaDoAlias, QByteArray());
            lista.resize(0);
            lista.write(sem);
        });
    }

    const QStringList &Alvos() const { return m_alvos; }

private:
    static QString ListaDeAliases()
    {
        return qEnvironmentVariable("ZOZURO_FB_SERVIDOR_DE_TESTE") + QStringLiteral("/conf/databases.conf");
    }

    // The server rereads its list when it sees a new modification time; each change moves that time at
    // least a second on, so two changes in one second are not taken for one. (A second alias in one run
    // was still not always seen: hence one alias a process.)
    static void MudarListaDeAliases(const std::function<void(QFile &)> &mudar)
    {
        QFile lista(ListaDeAliases());
        const QDateTime antes = QFileInfo(lista).lastModified();
        if (!lista.open(QIODevice::ReadWrite))
            return;
        mudar(lista);
        lista.setFileTime(std::max(antes.addSecs(1), QDateTime::currentDateTime()), QFileDevice::FileModificationTime);
    }

    static bool Alcanca(const LojaDeTeste &loja, const QString &servidor, const QString &banco = QString())
    {
        ConexaoFirebird conexao;
        ParametrosDaConexao parametros = loja.Conectar()->Parametros();
        if (!banco.isEmpty())
            parametros.banco = banco;
        parametros.servidor = SepararServidor(servidor).host;
        parametros.porta = SepararServidor(servidor).porta;
        conexao.Configurar(parametros);
        try {
            conexao.Abrir();
            return true;
        } catch (const EFirebird &) {
            return false;
        }
    }

    void Escrever(const QString &servidor, const QString &caminho)
    {
        m_pastas.push_back(std::make_unique<QTemporaryDir>());
        QFile ini(m_pastas.back()->filePath(QStringLiteral("loxenda.ini")));
        if (!ini.open(QIODevice::WriteOnly))
            return;
        ini.write(QStringLiteral("[Loxenda]\r\nServidor=%1\r\nCaminho=%2\r\nUsuario=SYSDBA\r\nSenha=%3\r\n")
                      .arg(servidor, caminho, sdt::SenhaSysdba())
                      .toUtf8());
        m_alvos << m_pastas.back()->path();
    }

    Retransmissor m_rele;
    QTemporaryDir m_atalhos;
    QByteArray m_linhaDoAlias;
    std::vector<std::unique_ptr<QTemporaryDir>> m_pastas;
    QStringList m_alvos;
};

// A folder inside `dentro` holding a copy of `loja`'s loxenda.ini, named `nome` as a list's line writes it
// (on Windows, whose names are UTF-16, `noWindows`); the line that names it, or empty when it cannot be
// made.
QByteArray PastaComOIniDe(const QString &dentro, const QByteArray &nome, const LojaDeTeste &loja,
                          const QString &noWindows = QString())
{
    QFile original(loja.Ini());
    if (!original.open(QIODevice::ReadOnly))
        return {};
    const QByteArray ini = original.readAll();
#ifdef _WIN32
    const QString pasta = dentro + u'/' + (noWindows.isEmpty() ? QString::fromLatin1(nome) : noWindows);
    QFile copia(pasta + QStringLiteral("/loxenda.ini"));
    if (!QDir().mkpath(pasta) || !copia.open(QIODevice::WriteOnly) || copia.write(ini) != ini.size())
        return {};
    return dentro.toUtf8() + '/' + nome;
#else
    // Unix names are bytes, whatever encoding they were written in.
    Q_UNUSED(noWindows)
    const QByteArray pasta = QFile::encodeName(dentro) + '/' + nome;
    if (::mkdir(pasta.constData(), 0700) != 0)
        return {};
    const QByteArray arquivo = pasta + "/loxenda.ini";
    const int fd = ::open(arquivo.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const bool escrito = fd >= 0 && ::write(fd, ini.constData(), size_t(ini.size())) == ini.size();
    if (fd >= 0)
        ::close(fd);
    return escrito ? pasta : QByteArray();
#endif
}

} // namespace

class tst_VariasLojas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cadaLojaComoSeFosseAUnica_data();
    void cadaLojaComoSeFosseAUnica();
    void umaLojaEmVariasGrafias_data();
    void umaLojaEmVariasGrafias();
    void objetoJson();
    void errosDeUsoAntesDeQualquerLoja_data();
    void errosDeUsoAntesDeQualquerLoja();
    void progressoSoNoTerminal();
    void listaAlemDoLimite_data();
    void listaAlemDoLimite();
    void listaEmOutraCodificacao();
    void fimQuePassaDuranteAExecucao();
#ifndef _WIN32
    void interrupcaoNoMeio_data();
    void interrupcaoNoMeio();
    void entradaLidaAteOFim();
    void saidaFechadaNomeiaCadaLoja();
#endif
};

void tst_VariasLojas::initTestCase()
{
    QVERIFY2(!sdt::SenhaSysdba().isEmpty(), "senha do SYSDBA do servidor local não encontrada");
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
                                       << "sucesso 5, parcial 0, incerto 0, erro 0, fim não futuro 0, aviso de configuração 0, repetição 0, não iniciada 0";
    QTest::newRow("senha errada, sem configuração e silenciosa")
        << QStringList {"ok", "senha", "sem-ini", "silenciosa", "ok"} << "linha" << 0 << 1
        << "sucesso 2, parcial 0, incerto 0, erro 2, fim não futuro 0, aviso de configuração 1, repetição 0, não iniciada 0";
    QTest::newRow("linha presa dá parcial, que vem antes do erro") << QStringList {"ok", "presa", "senha"} << "linha" << 3 << 4
                                                       << "sucesso 1, parcial 1, incerto 0, erro 1, fim não futuro 0, aviso de configuração 0, repetição 0, não iniciada 0. "
                                                          "Conexões abertas antes da troca e ainda ativas: 1 em 1 loja";
    QTest::newRow("banco repetido, uma depois da outra") << QStringList {"ok", "repetida", "ok"} << "linha" << 1 << 2
                                         << "sucesso 2, parcial 0, incerto 0, erro 0, fim não futuro 0, aviso de configuração 0, repetição 1, não iniciada 0";
    QTest::newRow("lista com comentários") << QStringList {"ok", "sem-ini", "ok"} << "lista" << 0 << 2
                                           << "sucesso 2, parcial 0, incerto 0, erro 0, fim não futuro 0, aviso de configuração 1, repetição 0, não iniciada 0";
    QTest::newRow("lista na entrada padrão") << QStringList {"ok", "ok"} << "entrada" << 0 << 0
                                             << "sucesso 2, parcial 0, incerto 0, erro 0, fim não futuro 0, aviso de configuração 0, repetição 0, não iniciada 0";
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

void tst_VariasLojas::umaLojaEmVariasGrafias_data()
{
    QTest::addColumn<int>("paralelo");
    QTest::newRow("todas de uma vez") << 8;
    QTest::newRow("uma depois da outra") << 1;
}

// One shop listed under every spelling its server takes for it: it is switched once, by one target, and no
// other runs beside it; each other is told as a repetition of that one. Their texts differ, so only the
// server can tell.
void tst_VariasLojas::umaLojaEmVariasGrafias()
{
    QFETCH(int, paralelo);
    LojaDeTeste loja(QStringLiteral("grafias"), sdt::DdlDaLoja(3, 1));
    QVERIFY(loja.Valida());
    const Grafias grafias(loja);
    const QStringList alvos = QStringList {loja.Locais().primeiroArgumento} + grafias.Alvos();
    QTemporaryDir pasta;
    QFile lista(pasta.filePath(QStringLiteral("lojas.txt")));
    QVERIFY(lista.open(QIODevice::WriteOnly));
    lista.write((alvos.join(u'\n') + u'\n').toUtf8());
    lista.close();

    const Resultado r = Rodar({QStringLiteral("--ativar"), QStringLiteral("--ate"), kAte, QStringLiteral("--paralelo"),
                               QString::number(paralelo), QStringLiteral("--lista"), lista.fileName()});
    const QString tudo = r.saida.join(u'\n') + QStringLiteral("\n--\n") + r.erros.join(u'\n');
    // The lines that are neither the success nor a repetition first: a long message is cut.
    QStringList outras;
    for (const QString &linha : r.saida)
        if (!linha.contains(QStringLiteral(": REPETIÇÃO - ")) && !linha.contains(QStringLiteral(": SUCESSO - ")))
            outras << linha;
    QVERIFY2(r.status == 2, qPrintable(QStringLiteral("status %1\n").arg(r.status) + outras.join(u'\n')));
    QCOMPARE(r.saida.size(), alvos.size() + 1);
    // Run together, the repetitions' own short connections may stand when the first shop reads who is
    // connected: the connections' count that may follow is not this test's.
    const QString resumo = QStringLiteral("Resumo das %1 lojas: sucesso 1, parcial 0, incerto 0, erro 0, fim não "
                                          "futuro 0, aviso de configuração 0, repetição %2, não iniciada 0.")
                               .arg(alvos.size())
                               .arg(alvos.size() - 1);
    QVERIFY2(r.saida.last() == resumo || r.saida.last().startsWith(resumo.chopped(1) + QStringLiteral(". Conexões")),
             qPrintable(r.saida.last()));
    const QStringList sucessos = r.saida.filter(QStringLiteral(": SUCESSO - "));
    QCOMPARE(sucessos.size(), 1);
    const QString primeira = sucessos.first().section(QStringLiteral(": SUCESSO - "), 0, 0);
    QVERIFY2(sucessos.first().contains(QStringLiteral("Caixas atualizados (MSAUT): 3   |   PADRAO: 1 registro(s)")), qPrintable(tudo));
    for (const QString &alvo : alvos) {
        if (alvo == primeira)
            continue;
        const QString linha = LinhaDe(r.saida, alvo);
        QVERIFY2(linha.startsWith(alvo + QStringLiteral(": REPETIÇÃO - ")) && linha.contains(primeira),
                 qPrintable(alvo + u'\n' + tudo));
        // Told after the shop it repeats.
        QVERIFY(r.saida.indexOf(linha) > r.saida.indexOf(sucessos.first()));
    }
    QCOMPARE(EstadoDaLoja(loja), kAtivada);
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
    const QJsonObject esperado {{"sucesso", 1}, {"parcial", 0}, {"incerto", 0}, {"erro", 1},
                                {"fim_nao_futuro", 0}, {"aviso_de_configuracao", 1}, {"repeticao", 1}, {"nao_iniciada", 0}};
    QCOMPARE(resumo, esperado);
    const QJsonArray elementos = objeto.value(QStringLiteral("lojas")).toArray();
    QCOMPARE(elementos.size(), 4);
    const QStringList desfechos {"sucesso", "erro", "aviso_de_configuracao", "repeticao"};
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

void tst_VariasLojas::listaAlemDoLimite_data()
{
    QTest::addColumn<bool>("entrada"); // the list on standard input, else in a file
    QTest::newRow("arquivo") << false;
    QTest::newRow("entrada padrão") << true;
}

// A list past the size a list may have is refused whole, from a file as from a pipe: status 3, no shop
// begun, never the part that fitted.
void tst_VariasLojas::listaAlemDoLimite()
{
    QFETCH(bool, entrada);
    const std::vector<std::unique_ptr<Loja>> lojas = FazerLojas({"ok", "ok"}, QStringLiteral("varias-limite"));
    QCOMPARE(int(lojas.size()), 2);
    QByteArray lista = lojas[0]->alvo.toUtf8() + '\n';
    const QByteArray comentario = "# " + QByteArray(1000, 'x') + '\n';
    while (lista.size() <= 4 * 1024 * 1024)
        lista += comentario;
    lista += lojas[1]->alvo.toUtf8() + '\n';
    QStringList argumentos {QStringLiteral("--ativar"), QStringLiteral("--ate"), kAte, QStringLiteral("--lista")};
    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath(QStringLiteral("lojas.txt")));
    if (entrada) {
        argumentos << QStringLiteral("-");
    } else {
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(lista);
        arquivo.close();
        argumentos << arquivo.fileName();
    }
    const Resultado r = Rodar(argumentos, entrada ? lista : QByteArray());
    QVERIFY2(r.status == 3, qPrintable(r.saida.join(u'\n') + QStringLiteral("\n--\n") + r.erros.join(u'\n')));
    QCOMPARE(r.saida, QStringList());
    QCOMPARE(r.erros.size(), 1);
    QVERIFY2(r.erros.first().startsWith(QStringLiteral("A lista de lojas")) && r.erros.first().contains(QStringLiteral("4194304")),
             qPrintable(r.erros.first()));
    QCOMPARE(EstadoDaLoja(*lojas[0]->banco), kIntacta);
    QCOMPARE(EstadoDaLoja(*lojas[1]->banco), kIntacta);
}

// A list saved by an older Windows editor (Latin-1, the system's code page) names its folders as the
// command line does, line by line beside UTF-8 ones; the JSON names them in text a strict reader takes.
void tst_VariasLojas::listaEmOutraCodificacao()
{
    const std::vector<std::unique_ptr<Loja>> lojas = FazerLojas({"ok", "ok"}, QStringLiteral("varias-codificacao"));
    QCOMPARE(int(lojas.size()), 2);
    QTemporaryDir pasta;
    const QByteArray emUtf8 =
        PastaComOIniDe(pasta.path(), "S\xc3\xa3o Jo\xc3\xa3o", *lojas[0]->banco, QStringLiteral("S\u00e3o Jo\u00e3o"));
#ifdef _WIN32
    // What Notepad saved before UTF-8: the ANSI code page.
    const QByteArray antigo = QStringLiteral("S\u00e3o Paulo").toLocal8Bit();
#else
    // A name copied from an older system keeps its Latin-1 bytes.
    const QByteArray antigo = "S\xe3o Paulo";
#endif
    const QByteArray emLatin1 = PastaComOIniDe(pasta.path(), antigo, *lojas[1]->banco, QStringLiteral("S\u00e3o Paulo"));
#ifndef _WIN32
    // Qt cannot name a folder whose name is not UTF-8 to remove it.
    const auto apagar = qScopeGuard([&emLatin1] {
        ::unlink(QByteArray(emLatin1 + "/loxenda.ini").constData());
        ::rmdir(emLatin1.constData());
    });
#endif
    QVERIFY(!emUtf8.isEmpty() && !emLatin1.isEmpty());
    QFile arquivo(pasta.filePath(QStringLiteral("lojas.txt")));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(emUtf8 + "\r\n" + emLatin1 + "\r\n");
    arquivo.close();

    QProcess processo;
    PrepararProcesso(processo);
    processo.start(QStringLiteral(ZOZURO_PROGRAMA),
                   {QStringLiteral("--situacao"), QStringLiteral("--json"), QStringLiteral("--lista"), arquivo.fileName()});
    QVERIFY(processo.waitForFinished(120000));
    const QByteArray saida = processo.readAllStandardOutput();
    const QString erros = SaidaDoPrograma(processo.readAllStandardError());
    QVERIFY2(processo.exitCode() == 0, qPrintable(QString::fromLatin1(saida) + QStringLiteral("\n--\n") + erros));
    // Every character past ASCII is an escape: a surrogate's would be one a strict reader refuses.
    QVERIFY2(!saida.toLower().contains("\\ud"), saida.constData());
    const QJsonArray elementos = QJsonDocument::fromJson(saida).object().value(QStringLiteral("lojas")).toArray();
    QCOMPARE(elementos.size(), 2);
    const QStringList nomes {QStringLiteral("S\u00e3o Jo\u00e3o"), QStringLiteral("S\u00e3o Paulo")};
    for (int i = 0; i < 2; ++i) {
        const QJsonObject elemento = elementos.at(i).toObject();
        QCOMPARE(elemento.value(QStringLiteral("desfecho")).toString(), QStringLiteral("sucesso"));
        QCOMPARE(elemento.value(QStringLiteral("alvo")).toString(), pasta.path() + u'/' + nomes[i]);
        QCOMPARE(elemento.value(QStringLiteral("banco")).toString(), lojas[size_t(i)]->banco->Banco());
    }
}

// The end moment passes while the run goes on: the shop begun after it is told so alike in its line, its
// JSON element and the summary's count, and nothing was written to it; the shop it passed in the middle of
// is partial, as it would be alone, and its status is the run's.
void tst_VariasLojas::fimQuePassaDuranteAExecucao()
{
    const std::vector<std::unique_ptr<Loja>> lojas = FazerLojas({"presa", "ok"}, QStringLiteral("varias-fim"));
    QCOMPARE(int(lojas.size()), 2);
    // The end moment is the next minute's start, 4 to 8 s away: the first shop, held by another terminal
    // before its end moment's statement, is let go once it passed (within the 10 s a statement waits for
    // held rows), and the second begins after it.
    const auto segundo = [] { return QTime::currentTime().second(); };
    QTRY_VERIFY_WITH_TIMEOUT(segundo() >= 52 && segundo() <= 56, 70000);
    const QDateTime agora = QDateTime::currentDateTime();
    const QDateTime fim(agora.date(), QTime(agora.time().hour(), agora.time().minute()));
    const QDateTime ate = fim.addSecs(60);
    QProcess processo;
    PrepararProcesso(processo);
    processo.start(QStringLiteral(ZOZURO_PROGRAMA),
                   {QStringLiteral("--ativar"), QStringLiteral("--ate"), ate.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                    QStringLiteral("--json"), QStringLiteral("--paralelo"), QStringLiteral("1"), lojas[0]->alvo,
                    lojas[1]->alvo});
    QTRY_COMPARE_WITH_TIMEOUT(lojas[0]->banco->Consultar(QStringLiteral(
                                  "SELECT COUNT(*) FROM msaut WHERE emitircontigencia = 'Y'")),
                              QStringList {"3"}, 8000);
    QTRY_VERIFY_WITH_TIMEOUT(QDateTime::currentDateTime() > ate.addMSecs(100), 10000);
    lojas[0]->outroCaixa.reset();
    QVERIFY(processo.waitForFinished(60000));
    const QByteArray saida = processo.readAllStandardOutput();
    const QStringList erros = Linhas(processo.readAllStandardError());
    const QString tudo = QString::fromLatin1(saida) + QStringLiteral("\n--\n") + erros.join(u'\n');
    const QJsonObject objeto = QJsonDocument::fromJson(saida).object();
    const QJsonArray elementos = objeto.value(QStringLiteral("lojas")).toArray();
    QVERIFY2(elementos.size() == 2, qPrintable(tudo));
    QVERIFY2(elementos.at(0).toObject().value(QStringLiteral("desfecho")).toString() == QStringLiteral("parcial"), qPrintable(tudo));
    const QJsonObject segunda = elementos.at(1).toObject();
    QCOMPARE(segunda.value(QStringLiteral("desfecho")).toString(), QStringLiteral("fim_nao_futuro"));
    QCOMPARE(segunda.value(QStringLiteral("status")).toInt(), 3);
    const QJsonObject resumo = objeto.value(QStringLiteral("resumo")).toObject();
    QCOMPARE(resumo.value(QStringLiteral("fim_nao_futuro")).toInt(), 1);
    QCOMPARE(resumo.value(QStringLiteral("erro")).toInt(), 0);
    QCOMPARE(resumo.value(QStringLiteral("parcial")).toInt(), 1);
    QCOMPARE(objeto.value(QStringLiteral("status")).toInt(), 4);
    QCOMPARE(processo.exitCode(), 4);
    QVERIFY2(LinhaDe(erros, lojas[1]->alvo).startsWith(lojas[1]->alvo + QStringLiteral(": FIM NÃO FUTURO - ")), qPrintable(tudo));
    QCOMPARE(EstadoDaLoja(*lojas[0]->banco), kSoOsCaixas);
    QCOMPARE(EstadoDaLoja(*lojas[1]->banco), kIntacta);
    for (const auto &loja : lojas)
        QCOMPARE(loja->banco->Consultar(QStringLiteral("SELECT COUNT(*) FROM PADRAO WHERE fimcontigencianfce IS NOT NULL")),
                 QStringList {"0"});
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
        QCOMPARE(linhas.last(), QStringLiteral("Resumo das 4 lojas: sucesso 2, parcial 0, incerto 0, erro 0, fim não futuro 0, "
                                               "aviso de configuração 0, repetição 0, não iniciada 2. Conexões abertas antes "
                                               "da troca e ainda ativas: 1 em 1 loja."));
    }
    QCOMPARE(EstadoDaLoja(*lojas[0]->banco), kAtivada);
    QCOMPARE(EstadoDaLoja(*lojas[1]->banco), kAtivada);
    QCOMPARE(EstadoDaLoja(*lojas[2]->banco), kIntacta);
    QCOMPARE(EstadoDaLoja(*lojas[3]->banco), kIntacta);
}
// A list from a pipe is read to its end, however slowly its writer gives it: a line cut between two
// writes is one target, never the shorter name before the cut (which here is another shop's folder).
void tst_VariasLojas::entradaLidaAteOFim()
{
    const std::vector<std::unique_ptr<Loja>> lojas = FazerLojas({"ok", "ok", "ok"}, QStringLiteral("varias-pedacos"));
    QCOMPARE(int(lojas.size()), 3);
    QTemporaryDir pasta;
    const QByteArray matriz = PastaComOIniDe(pasta.path(), "m001", *lojas[0]->banco);
    const QByteArray filial = PastaComOIniDe(pasta.path(), "m001-filial", *lojas[1]->banco);
    QVERIFY(!matriz.isEmpty() && !filial.isEmpty());
    const QList<QByteArray> pedacos {lojas[2]->alvo.toUtf8() + '\n', filial.left(matriz.size()),
                                     filial.mid(matriz.size()) + "\n# fim\n"};
    QProcess processo;
    PrepararProcesso(processo);
    processo.start(QStringLiteral(ZOZURO_PROGRAMA),
                   {QStringLiteral("--ativar"), QStringLiteral("--ate"), kAte, QStringLiteral("--lista"), QStringLiteral("-")});
    QVERIFY(processo.waitForStarted(30000));
    for (const QByteArray &pedaco : pedacos) {
        processo.write(pedaco);
        processo.waitForBytesWritten(5000); // false once a program that stopped reading has gone: told below
        QTest::qWait(300); // the writer's own pace: what the program reads meanwhile is a part of the list
    }
    processo.closeWriteChannel();
    QVERIFY(processo.waitForFinished(120000));
    const QStringList saida = Linhas(processo.readAllStandardOutput());
    const QString tudo = saida.join(u'\n') + QStringLiteral("\n--\n") + SaidaDoPrograma(processo.readAllStandardError());
    QVERIFY2(processo.exitCode() == 0 && saida.size() == 3, qPrintable(tudo));
    QVERIFY2(LinhaDe(saida, QString::fromUtf8(filial)).contains(QStringLiteral(": SUCESSO - ")), qPrintable(tudo));
    QVERIFY2(LinhaDe(saida, lojas[2]->alvo).contains(QStringLiteral(": SUCESSO - ")), qPrintable(tudo));
    QVERIFY2(saida.last().startsWith(QStringLiteral("Resumo das 2 lojas: sucesso 2,")), qPrintable(tudo));
    QCOMPARE(EstadoDaLoja(*lojas[0]->banco), kIntacta);
    QCOMPARE(EstadoDaLoja(*lojas[1]->banco), kAtivada);
    QCOMPARE(EstadoDaLoja(*lojas[2]->banco), kAtivada);
}

// Standard output's reader goes after two lines (`| head -2`): standard error then names every shop with
// what happened to it, and the database holds what it says.
void tst_VariasLojas::saidaFechadaNomeiaCadaLoja()
{
    const std::vector<std::unique_ptr<Loja>> lojas =
        FazerLojas({"ok", "ok", "ok", "ok", "ok", "ok"}, QStringLiteral("varias-head"));
    QCOMPARE(int(lojas.size()), 6);
    QStringList argumentos {QStringLiteral("--ativar"), QStringLiteral("--ate"), kAte, QStringLiteral("--paralelo"),
                            QStringLiteral("1")};
    for (const auto &loja : lojas)
        argumentos << loja->alvo;
    QProcess programa;
    QProcess head;
    PrepararProcesso(programa);
    programa.setStandardOutputProcess(&head);
    head.start(QStringLiteral("head"), {QStringLiteral("-n"), QStringLiteral("2")});
    programa.start(QStringLiteral(ZOZURO_PROGRAMA), argumentos);
    QVERIFY(programa.waitForFinished(120000));
    QVERIFY(head.waitForFinished(10000));
    QCOMPARE(Linhas(head.readAllStandardOutput()).size(), 2);
    const QStringList erros = Linhas(programa.readAllStandardError());
    QCOMPARE(programa.exitCode(), 1);
    int iniciadas = 0;
    for (const auto &loja : lojas) {
        const QString linha = LinhaDe(erros, loja->alvo);
        const bool sucesso = linha.startsWith(loja->alvo + QStringLiteral(": SUCESSO - "));
        QVERIFY2(sucesso || linha.startsWith(loja->alvo + QStringLiteral(": NÃO INICIADA - ")),
                 qPrintable(loja->alvo + u'\n' + erros.join(u'\n')));
        QCOMPARE(EstadoDaLoja(*loja->banco), sucesso ? kAtivada : kIntacta);
        iniciadas += sucesso ? 1 : 0;
    }
    QVERIFY(iniciadas >= 2);
    QVERIFY2(erros.filter(QStringLiteral("Resumo das 6 lojas: sucesso %1,").arg(iniciadas)).size() == 1,
             qPrintable(erros.join(u'\n')));
}
#endif

QTEST_GUILESS_MAIN(tst_VariasLojas)
#include "tst_VariasLojas.moc"
