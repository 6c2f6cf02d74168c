/*
 * Checks, on Windows only, the built executables and the platform helpers against the real system.
 * Version strings and the icon are read back through the Windows version and resource APIs, and
 * the PE header gives each executable's subsystem, which tells the windowed program from its
 * console twin. One test starts the windowed program with no console, finds its message box by
 * enumerating top-level windows, reads the box's texts and then closes it. The remaining tests
 * compare the plataforma helpers with what Qt and the system report, for paths written with either
 * separator and for a directory symbolic link.
 */
#include "Ambiente.h"
#include "ArgumentosDoPrograma.h"
#include "Arquivos.h"
#include "CoresDoSistema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <string>

#include <windows.h>

// What only Windows runs: the stand-ins calling the real Windows API, and the executables as built
// (resources, subsystems). Built and run only in the Windows build.
class tst_NoWindows : public QObject
{
    Q_OBJECT

private slots:
    void recursosDoExecutavel_data();
    void recursosDoExecutavel();
    void programaDeJanelaEGemeoDeConsole();
    void semConsoleMostraNumaCaixa();
    void servicosDoWindows();
    void arquivosComAsDuasBarrasESeguindoLinks();
};

namespace {

// Builds the path of an executable one folder above the test binary. It uses backslashes because
// the result goes straight to wide-character Windows calls.
QString Programa(const char *extensao)
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QStringLiteral("/../RedevUzerurovodivZozuroRAV.")
                                    + QString::fromLatin1(extensao));
}

// Looks up one string of a version resource. The first language/code-page pair of the translation
// table picks the StringFileInfo block, each part as four hex digits: language 0x1 and code page
// 0x2 give "00010002". The result is empty when the table or the value is missing.
QString ValorDaVersao(const QByteArray &dados, const wchar_t *nome)
{
    struct Idioma
    {
        WORD idioma;
        WORD paginaDeCodigo;
    } *traducoes = nullptr;
    UINT tamanho = 0;
    // The translation table's size comes back in bytes, so at least one whole Idioma must fit
    // before traducoes[0] is read.
    if (!VerQueryValueW(dados.constData(), L"\\VarFileInfo\\Translation", reinterpret_cast<void **>(&traducoes), &tamanho)
        || tamanho < sizeof(Idioma))
        return {};
    // 128 wide characters hold the fixed prefix, the eight hex digits and each of the four value
    // names passed in this file.
    wchar_t caminho[128];
    swprintf(caminho, 128, L"\\StringFileInfo\\%04x%04x\\%ls", traducoes[0].idioma, traducoes[0].paginaDeCodigo, nome);
    wchar_t *valor = nullptr;
    if (!VerQueryValueW(dados.constData(), caminho, reinterpret_cast<void **>(&valor), &tamanho))
        return {};
    // fromWCharArray without a size reads up to the terminator, so the byte count from the second
    // query is not needed.
    return QString::fromWCharArray(valor);
}

// Returns the Subsystem field of the PE optional header. An unreadable file gives 0, which matches
// neither subsystem it is compared with.
WORD Subsistema(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray dados = f.read(4096);
    // Offset 0x3C of the DOS header holds the file offset of the PE signature.
    const quint32 pe = *reinterpret_cast<const quint32 *>(dados.constData() + 0x3C);
    // PE signature, file header (20 bytes), then the optional header; Subsystem is at offset 68 of it.
    return *reinterpret_cast<const WORD *>(dados.constData() + pe + 4 + 20 + 68);
}

} // namespace

// One row per built executable: the extension picks the file, and the description is the
// FileDescription its resources must carry.
void tst_NoWindows::recursosDoExecutavel_data()
{
    QTest::addColumn<QString>("extensao");
    QTest::addColumn<QString>("descricao");
    QTest::newRow("programa") << "exe" << "RedevUzerurovodivZozuroRAV";
    QTest::newRow("gêmeo de console") << "com" << "RedevUzerurovodivZozuroRAV (linha de comando)";
}

void tst_NoWindows::recursosDoExecutavel()
{
    QFETCH(QString, extensao);
    QFETCH(QString, descricao);
    const QString exe = Programa(qPrintable(extensao));
    const auto *caminho = reinterpret_cast<LPCWSTR>(exe.utf16());
    // GetFileVersionInfoSizeW requires this handle argument but only sets it to zero; the value is
    // never used.
    DWORD lixo = 0;
    const DWORD tamanho = GetFileVersionInfoSizeW(caminho, &lixo);
    QVERIFY2(tamanho > 0, qPrintable(exe));
    // The first call sizes the buffer so the second can copy the whole version resource, which
    // ValorDaVersao then reads.
    QByteArray versao(int(tamanho), '\0');
    QVERIFY(GetFileVersionInfoW(caminho, 0, tamanho, versao.data()));
    QCOMPARE(ValorDaVersao(versao, L"FileDescription"), descricao);
    QCOMPARE(ValorDaVersao(versao, L"OriginalFilename"), QStringLiteral("RedevUzerurovodivZozuroRAV.") + extensao);
    QCOMPARE(ValorDaVersao(versao, L"ProductName"), QStringLiteral("RedevUzerurovodivZozuroRAV"));
    QCOMPARE(ValorDaVersao(versao, L"FileVersion"), QStringLiteral("1.0.0.0"));

    // Loading the file as data and image resource runs none of its code and loads none of its
    // imports, yet its resources can still be found.
    const HMODULE modulo = LoadLibraryExW(caminho, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    QVERIFY(modulo);
    QVERIFY(FindResourceW(modulo, L"MAINICON", MAKEINTRESOURCEW(14))); // RT_GROUP_ICON
    const auto icone = static_cast<HICON>(LoadImageW(modulo, L"MAINICON", IMAGE_ICON, 72, 72, 0));
    QVERIFY(icone);
    ICONINFO info {};
    QVERIFY(GetIconInfo(icone, &info));
    BITMAP bitmap {};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    QCOMPARE(int(bitmap.bmWidth), 72);
    QCOMPARE(int(bitmap.bmBitsPixel), 32);
    // GetIconInfo hands back new bitmaps that the caller must delete. After them, the icon and the
    // module are released.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icone);
    FreeLibrary(modulo);
}

// The windowed build must carry the GUI subsystem and the twin the console one. This decides
// whether Windows gives the started process a console.
void tst_NoWindows::programaDeJanelaEGemeoDeConsole()
{
    QCOMPARE(Subsistema(Programa("exe")), WORD(IMAGE_SUBSYSTEM_WINDOWS_GUI));
    QCOMPARE(Subsistema(Programa("com")), WORD(IMAGE_SUBSYSTEM_WINDOWS_CUI));
}

namespace {

// Carries the target process id into EnumWindows, and the first visible window of that process
// back out.
struct CaixaAchada
{
    DWORD processo = 0;
    HWND janela = nullptr;
};

// Returning FALSE stops the enumeration at the first visible top-level window the process owns;
// TRUE moves on to the next window.
BOOL CALLBACK AcharCaixa(HWND janela, LPARAM dados)
{
    auto *achada = reinterpret_cast<CaixaAchada *>(dados);
    DWORD dono = 0;
    GetWindowThreadProcessId(janela, &dono);
    if (dono != achada->processo || !IsWindowVisible(janela))
        return TRUE;
    achada->janela = janela;
    return FALSE;
}

// Appends each child control's text plus a newline, so the box's labels and button captions end up
// in one string. Texts longer than 1023 characters are cut.
BOOL CALLBACK JuntarTextos(HWND filho, LPARAM dados)
{
    wchar_t texto[1024] = {};
    GetWindowTextW(filho, texto, 1024);
    *reinterpret_cast<QString *>(dados) += QString::fromWCharArray(texto) + u'\n';
    return TRUE;
}

} // namespace

// The windowed program given an option with no console to write to (a shortcut, a scheduled task): the
// outcome comes in a message box instead of being lost.
void tst_NoWindows::semConsoleMostraNumaCaixa()
{
    // As from Explorer: no console up the chain to attach to (this test's report goes to a file).
    FreeConsole();
    // The quotes keep a path with spaces as one argument. The string must be mutable because
    // CreateProcessW may write into its command-line buffer.
    std::wstring linha = L"\"" + Programa("exe").toStdWString() + L"\" --versao";
    STARTUPINFOW inicio {};
    inicio.cb = sizeof inicio;
    PROCESS_INFORMATION processo {};
    // DETACHED_PROCESS starts the child with no console at all, the case in which the program must
    // show its outcome in a box.
    QVERIFY(CreateProcessW(nullptr, linha.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr, &inicio,
                           &processo));
    CaixaAchada achada {processo.dwProcessId, nullptr};
    // The comma expression runs EnumWindows again on each try and then tests whether a window was
    // recorded, polling for up to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT((EnumWindows(AcharCaixa, reinterpret_cast<LPARAM>(&achada)), achada.janela != nullptr), 20000);
    wchar_t titulo[256] = {};
    GetWindowTextW(achada.janela, titulo, 256);
    QString textos;
    EnumChildWindows(achada.janela, JuntarTextos, reinterpret_cast<LPARAM>(&textos));
    // Posting IDOK as a command closes the box as its OK button would, so the program can go on
    // and exit.
    PostMessageW(achada.janela, WM_COMMAND, IDOK, 0);
    // The wait, the exit code and closing the handles all come before any QCOMPARE, so a failing
    // check leaves neither a running process nor open handles.
    const bool terminou = WaitForSingleObject(processo.hProcess, 20000) == WAIT_OBJECT_0;
    // If GetExitCodeProcess fails, 99 stays, and it cannot pass for the 0 expected.
    DWORD status = 99;
    GetExitCodeProcess(processo.hProcess, &status);
    if (!terminou)
        TerminateProcess(processo.hProcess, 1);
    CloseHandle(processo.hThread);
    CloseHandle(processo.hProcess);
    QCOMPARE(QString::fromWCharArray(titulo), QStringLiteral("Ridur Iduzodudidiz ZozuroRAV - CRAVIX SYSTEM"));
    QVERIFY2(textos.contains(QStringLiteral("RedevUzerurovodivZozuroRAV 1.0.0.0")), qPrintable(textos));
    QVERIFY(terminou);
    QCOMPARE(status, DWORD(0));
}

void tst_NoWindows::servicosDoWindows()
{
    // The executable's folder, cut at its last "\".
    QCOMPARE(plataforma::PastaDoExecutavel(), QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + u'\\');
    // SystemRoot is defined in every Windows session; the other name is one no environment
    // defines. One lookup must give a value and the other nothing.
    QVERIFY(!plataforma::VariavelDeAmbiente(QStringLiteral("SystemRoot")).isEmpty());
    QVERIFY(plataforma::VariavelDeAmbiente(QStringLiteral("ZOZURO_NAO_EXISTE")).isEmpty());
    // The index reaches the system: the text and the window behind it never share a colour.
    QVERIFY(plataforma::CorDoSistema(COLOR_WINDOWTEXT) != plataforma::CorDoSistema(COLOR_WINDOW));
    // The command line as the platform splits it gives this program's own arguments.
    const QStringList argumentos = plataforma::ArgumentosDoPrograma(0, nullptr);
    QCOMPARE(argumentos.mid(1), QCoreApplication::arguments().mid(1));
}

void tst_NoWindows::arquivosComAsDuasBarrasESeguindoLinks()
{
    QTemporaryDir raiz;
    QDir(raiz.path()).mkdir(QStringLiteral("pasta"));
    QFile arquivo(raiz.filePath(QStringLiteral("pasta/loxenda.ini")));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    const QString pasta = QDir::toNativeSeparators(raiz.filePath(QStringLiteral("pasta")));
    // Each check runs twice, once with the native backslash path and once with the same path in
    // forward slashes.
    for (const QString &p : {pasta, QDir::fromNativeSeparators(pasta)}) {
        QVERIFY(plataforma::ExistePasta(p));
        QVERIFY(plataforma::ExisteArquivo(p + QStringLiteral("\\loxenda.ini")));
        QVERIFY(plataforma::ExisteArquivo(p + QStringLiteral("/loxenda.ini")));
        // A folder is not a file: ExisteArquivo must be false for the directory itself.
        QVERIFY(!plataforma::ExisteArquivo(p));
    }
    QVERIFY(plataforma::TerminaEmSeparador(QStringLiteral("D:/Loja/")));
    QVERIFY(plataforma::TerminaEmSeparador(QStringLiteral("D:\\Loja\\")));

    // A symbolic link counts as what it leads to (creating one may need a privilege Windows withholds).
    const QString link = QDir::toNativeSeparators(raiz.filePath(QStringLiteral("link-da-pasta")));
    if (!CreateSymbolicLinkW(reinterpret_cast<LPCWSTR>(link.utf16()), reinterpret_cast<LPCWSTR>(pasta.utf16()),
                             SYMBOLIC_LINK_FLAG_DIRECTORY | 0x2 /* allow unprivileged */))
        QSKIP("sem permissão para criar links simbólicos aqui");
    // Wine 8 answers that it made the link and makes nothing: nothing to follow then.
    if (GetFileAttributesW(reinterpret_cast<LPCWSTR>(link.utf16())) == INVALID_FILE_ATTRIBUTES)
        QSKIP("o link não existe, embora CreateSymbolicLinkW diga que o criou (Wine)");
    // Through the link, the folder, the file inside it and the folder-is-not-a-file rule must all
    // answer as they do for the real folder.
    QVERIFY(plataforma::ExistePasta(link));
    QVERIFY(plataforma::ExisteArquivo(link + QStringLiteral("\\loxenda.ini")));
    QVERIFY(!plataforma::ExisteArquivo(link));
}

QTEST_GUILESS_MAIN(tst_NoWindows)
#include "tst_NoWindows.moc"
