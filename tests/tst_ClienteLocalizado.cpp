/*
 * Checks the search for the Firebird client library. PastaDeAmbiente turns a Program Files
 * variable into a folder ending in a separator, CandidatosFbClient lists the paths to try, and
 * LocalizarFbClient returns the first of them that is a file. Each test builds files under a
 * temporary folder and points ProgramFiles(x86) and ProgramFiles there. init clears both variables
 * and records the working folder, and cleanup puts all three back, so no test leaves its settings
 * to the next.
 */
#include "ClienteLocalizado.h"
#include "Configuracao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>


namespace {

const QString kX86 = QStringLiteral("ProgramFiles(x86)");
const QString kPf = QStringLiteral("ProgramFiles");

QString Sub()
{
    // Native separators, so a path built from this matches what LocalizarFbClient returns
    // character for character, backslashes on Windows included.
    return QDir::toNativeSeparators(QStringLiteral("Firebird/Firebird_2_5/bin/fbclient.dll"));
}

// Makes an empty file and any missing parent folders; the search looks only at whether the file
// exists.
void CriarArquivo(const QString &caminho)
{
    QVERIFY(QDir().mkpath(QFileInfo(caminho).absolutePath()));
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
}

} // namespace

class tst_ClienteLocalizado : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pastaDeAmbienteTerminaNoSeparador();
    void procuraOsCincoCandidatosEmOrdem_data();
    void procuraOsCincoCandidatosEmOrdem();
    void nuncaProcuraNaPastaAtual_data();
    void nuncaProcuraNaPastaAtual();

private:
    QByteArray m_x86Antes;
    QByteArray m_pfAntes;
    QString m_pastaAtualAntes;
};

void tst_ClienteLocalizado::init()
{
    // Saved before clearing so cleanup can restore them; every test starts with neither variable
    // set.
    m_x86Antes = qgetenv("ProgramFiles(x86)");
    m_pfAntes = qgetenv("ProgramFiles");
    m_pastaAtualAntes = QDir::currentPath();
    qunsetenv("ProgramFiles(x86)");
    qunsetenv("ProgramFiles");
}

void tst_ClienteLocalizado::cleanup()
{
    // Restored first because nuncaProcuraNaPastaAtual moves the working folder into a temporary
    // folder that is removed when that test ends.
    QDir::setCurrent(m_pastaAtualAntes);
    // A null saved value means the variable was unset, so it is removed again rather than left set
    // but empty.
    const auto restaurar = [](const char *nome, const QByteArray &valor) {
        if (valor.isNull())
            qunsetenv(nome);
        else
            qputenv(nome, valor);
    };
    restaurar("ProgramFiles(x86)", m_x86Antes);
    restaurar("ProgramFiles", m_pfAntes);
}

void tst_ClienteLocalizado::pastaDeAmbienteTerminaNoSeparador()
{
    const QString s = QDir::separator();
    // Unset and empty both give an empty folder. A value without the trailing separator gets one,
    // so "/opt/pf" becomes "/opt/pf/", and one that already has it is kept as it is, never
    // doubled.
    QCOMPARE(PastaDeAmbiente(kX86), QString());
    qputenv("ProgramFiles(x86)", "");
    QCOMPARE(PastaDeAmbiente(kX86), QString());
    qputenv("ProgramFiles(x86)", QStringLiteral("%1opt%1pf").arg(s).toLocal8Bit());
    QCOMPARE(PastaDeAmbiente(kX86), QStringLiteral("%1opt%1pf%1").arg(s));
    qputenv("ProgramFiles(x86)", QStringLiteral("%1opt%1pf%1").arg(s).toLocal8Bit());
    QCOMPARE(PastaDeAmbiente(kX86), QStringLiteral("%1opt%1pf%1").arg(s));
}

void tst_ClienteLocalizado::procuraOsCincoCandidatosEmOrdem_data()
{
    QTest::addColumn<bool>("aoLado");
    QTest::addColumn<bool>("emX86");
    QTest::addColumn<bool>("emPf");
    QTest::addColumn<QString>("variaveis"); // which are set: "ambas", "nenhuma" or "ProgramFiles"
    QTest::addColumn<QString>("esperado"); // "exe", "x86", "pf" or ""

    QTest::newRow("ao lado do executável vence") << true << true << true << "ambas" << "exe";
    QTest::newRow("x86 antes de ProgramFiles") << false << true << true << "ambas" << "x86";
    QTest::newRow("só em ProgramFiles") << false << false << true << "ambas" << "pf";
    QTest::newRow("nenhum") << false << false << false << "ambas" << "";
    QTest::newRow("variáveis ausentes") << false << true << true << "nenhuma" << "";
    // A 32-bit Windows has no ProgramFiles(x86): its 32-bit Program Files is ProgramFiles.
    QTest::newRow("sem ProgramFiles(x86), como no Windows de 32 bits") << false << true << true << "ProgramFiles"
                                                                         << "pf";
}

void tst_ClienteLocalizado::procuraOsCincoCandidatosEmOrdem()
{
    QFETCH(bool, aoLado);
    QFETCH(bool, emX86);
    QFETCH(bool, emPf);
    QFETCH(QString, variaveis);
    QFETCH(QString, esperado);

    QTemporaryDir raiz;
    QVERIFY(raiz.isValid());
    const QString s = QDir::separator();
    // exe and pf end with a separator and x86 does not, so one run covers a variable with and
    // without it; the x86 paths below add the separator themselves.
    const QString exe = QDir::toNativeSeparators(raiz.filePath(QStringLiteral("exe"))) + s;
    const QString x86 = QDir::toNativeSeparators(raiz.filePath(QStringLiteral("x86")));
    const QString pf = QDir::toNativeSeparators(raiz.filePath(QStringLiteral("pf"))) + s;
    QVERIFY(QDir().mkpath(exe));
    if (aoLado)
        CriarArquivo(exe + QStringLiteral("fbclient.dll"));
    if (emX86)
        CriarArquivo(x86 + s + Sub());
    if (emPf)
        CriarArquivo(pf + Sub());
    // A folder with the library's name never qualifies.
    QVERIFY(QDir().mkpath(raiz.filePath(QStringLiteral("exe2/fbclient.dll"))));
    if (variaveis == QStringLiteral("ambas"))
        qputenv("ProgramFiles(x86)", x86.toLocal8Bit());
    if (variaveis != QStringLiteral("nenhuma"))
        qputenv("ProgramFiles", pf.toLocal8Bit());

    const QStringList candidatos = CandidatosFbClient(exe);
    QCOMPARE(candidatos.size(), 5);
    QCOMPARE(candidatos[3], QStringLiteral("C:\\Program Files (x86)\\Firebird\\Firebird_2_5\\bin\\fbclient.dll"));
    QCOMPARE(candidatos[4], QStringLiteral("C:\\Program Files\\Firebird\\Firebird_2_5\\bin\\fbclient.dll"));

    QString caminho;
    if (esperado == QStringLiteral("exe"))
        caminho = exe + QStringLiteral("fbclient.dll");
    else if (esperado == QStringLiteral("x86"))
        caminho = x86 + s + Sub();
    else if (esperado == QStringLiteral("pf"))
        caminho = pf + Sub();
    QCOMPARE(LocalizarFbClient(exe), caminho);
    // Beside another executable whose folder only has a folder of that name, the search goes on.
    QString semOAoLado;
    // Example: in the first row, with the file in both installations and both variables set, the
    // search from exe2 passes its folder and returns the x86 path; with only ProgramFiles set it
    // would return the pf one.
    if (esperado == QStringLiteral("x86") || esperado == QStringLiteral("pf"))
        semOAoLado = caminho;
    else if (esperado == QStringLiteral("exe") && variaveis != QStringLiteral("nenhuma") && (emX86 || emPf))
        semOAoLado = emX86 && variaveis == QStringLiteral("ambas") ? QString(x86 + s + Sub()) : QString(pf + Sub());
    QCOMPARE(LocalizarFbClient(QDir::toNativeSeparators(raiz.filePath(QStringLiteral("exe2"))) + s), semOAoLado);
}

void tst_ClienteLocalizado::nuncaProcuraNaPastaAtual_data()
{
    QTest::addColumn<QByteArray>("x86"); // the variables' values; null: unset
    QTest::addColumn<QByteArray>("pf");
    QTest::newRow("variáveis ausentes") << QByteArray() << QByteArray();
    QTest::newRow("variáveis vazias") << QByteArray("") << QByteArray("");
    QTest::newRow("variáveis relativas") << QByteArray("pf") << QByteArray(".");
}

// A library planted under the folder the program was started in is never found: neither by the bare name
// (an empty executable folder) nor under a variable that is unset, empty or relative.
void tst_ClienteLocalizado::nuncaProcuraNaPastaAtual()
{
    QFETCH(QByteArray, x86);
    QFETCH(QByteArray, pf);
    QTemporaryDir raiz;
    QVERIFY(raiz.isValid());
    // The working folder becomes the temporary root, so a lookup by bare or relative name would
    // land on the planted files.
    QVERIFY(QDir::setCurrent(raiz.path()));
    // Files sit where each wrong resolution would point: the bare name for an empty executable
    // folder, "." plus Sub() for ProgramFiles ".", and "pf/" plus Sub() for ProgramFiles(x86)
    // "pf".
    CriarArquivo(raiz.filePath(QStringLiteral("fbclient.dll")));
    CriarArquivo(raiz.filePath(Sub()));
    CriarArquivo(raiz.filePath(QStringLiteral("pf/") + Sub()));
    if (!x86.isNull())
        qputenv("ProgramFiles(x86)", x86);
    if (!pf.isNull())
        qputenv("ProgramFiles", pf);
    // An empty executable folder must give an empty result, not the file planted in the working
    // folder.
    QCOMPARE(LocalizarFbClient(QString()), QString());
}

QTEST_GUILESS_MAIN(tst_ClienteLocalizado)
#include "tst_ClienteLocalizado.moc"
