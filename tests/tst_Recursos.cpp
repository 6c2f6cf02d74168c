/*
 * Checks the Windows executable's resources without running Windows. Each resource script is
 * compiled by the MinGW windres into a .res file, and LerRes walks that file entry by entry so the
 * test can check the icon group, manifest and version keys, plus the version block's strings and
 * fixed version numbers. The icon and manifest are read straight from the folder in kPasta. The
 * icon's directory and bitmap headers are checked byte by byte, and its alpha channel must hold
 * both fully transparent and fully opaque pixels. The manifest is parsed with QXmlStreamReader for
 * its execution level, DPI settings, common controls version and supported systems.
 */
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtEndian>
#include <QtTest>

// The Windows executable's resources, checked on any machine: the script compiles with the MinGW
// resource compiler and holds what Windows will look for.
class tst_Recursos : public QObject
{
    Q_OBJECT

private slots:
    void scriptCompilaComOsTresRecursos_data();
    void scriptCompilaComOsTresRecursos();
    void iconeTem72PixelsETransparencia();
    void manifestoDeclaraOQueOWindowsLe();
};

namespace {

const QString kPasta = QStringLiteral(ZOZURO_RECURSOS);

// One .res entry, where tipo and nome are either text or "#" followed by a number, as LerId builds
// them.
struct Recurso
{
    QString tipo; // "#n" for a number
    QString nome;
    QByteArray dados;
};

// The caller must keep i + 4 within b.
quint32 Ler32(const QByteArray &b, int i)
{
    return qFromLittleEndian<quint32>(b.constData() + i);
}

quint16 Ler16(const QByteArray &b, int i)
{
    return qFromLittleEndian<quint16>(b.constData() + i);
}

// An id is either the 0xFFFF marker plus a 16-bit number (0xFFFF, 0x0018 gives "#24") or a
// zero-terminated UTF-16 string. Either way, i ends just past what was read, including the
// terminator.
QString LerId(const QByteArray &b, int &i)
{
    if (Ler16(b, i) == 0xFFFF) {
        const quint16 numero = Ler16(b, i + 2);
        i += 4;
        return QStringLiteral("#%1").arg(numero);
    }
    QString texto;
    for (; Ler16(b, i) != 0; i += 2)
        texto += QChar(Ler16(b, i));
    i += 2;
    return texto;
}

QList<Recurso> LerRes(const QByteArray &b)
{
    QList<Recurso> recursos;
    int i = 0;
    // Each entry starts with its data size and header size, and its data begins header-size bytes
    // after the entry start.
    while (i + 8 <= b.size()) {
        const quint32 tamanhoDados = Ler32(b, i);
        const quint32 tamanhoCabecalho = Ler32(b, i + 4);
        int j = i + 8;
        Recurso r;
        r.tipo = LerId(b, j);
        r.nome = LerId(b, j);
        r.dados = b.mid(int(i + tamanhoCabecalho), int(tamanhoDados));
        // Entries with no data, such as the empty entry that opens a .res file, are dropped.
        if (tamanhoDados > 0)
            recursos << r;
        // The next entry starts after the data padded to four bytes: a header of 32 and data of 5
        // give (5+3)&~3 = 8, so i advances by 40.
        i = int(i + tamanhoCabecalho + ((tamanhoDados + 3) & ~3u));
    }
    return recursos;
}

} // namespace

void tst_Recursos::scriptCompilaComOsTresRecursos_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QString>("arquivo");
    // Each row gives the script, the description and the file name that must appear in its version
    // block.
    QTest::newRow("programa") << ZOZURO_SCRIPT_DO_PROGRAMA << "RedevUzerurovodivZozuroRAV"
                              << "RedevUzerurovodivZozuroRAV.exe";
    QTest::newRow("gêmeo de console") << ZOZURO_SCRIPT_DO_CONSOLE << "RedevUzerurovodivZozuroRAV (linha de comando)"
                                      << "RedevUzerurovodivZozuroRAV.com";
}

void tst_Recursos::scriptCompilaComOsTresRecursos()
{
    QFETCH(QString, script);
    QFETCH(QString, descricao);
    QFETCH(QString, arquivo);
    QTemporaryDir saida;
    QProcess windres;
    // Merging the channels lets the failure message show windres's error output.
    windres.setProcessChannelMode(QProcess::MergedChannels);
    windres.start(QStringLiteral("i686-w64-mingw32-windres"),
                  {QStringLiteral("--preprocessor=cpp"), QStringLiteral("--preprocessor-arg=-P"), script,
                   QStringLiteral("-O"), QStringLiteral("res"), QStringLiteral("-o"), saida.filePath(QStringLiteral("x.res"))});
    QVERIFY2(windres.waitForFinished(60000), "windres não terminou");
    QVERIFY2(windres.exitStatus() == QProcess::NormalExit && windres.exitCode() == 0, windres.readAll().constData());

    QFile res(saida.filePath(QStringLiteral("x.res")));
    QVERIFY(res.open(QIODevice::ReadOnly));
    const QList<Recurso> recursos = LerRes(res.readAll());
    QStringList chaves;
    QByteArray versao;
    for (const Recurso &r : recursos) {
        chaves << r.tipo + u'/' + r.nome;
        if (r.tipo == QStringLiteral("#16"))
            versao = r.dados;
    }
    QVERIFY2(chaves.contains(QStringLiteral("#14/MAINICON")), qPrintable(chaves.join(u' '))); // RT_GROUP_ICON
    QVERIFY(chaves.contains(QStringLiteral("#24/#1")));                                       // RT_MANIFEST
    QVERIFY(chaves.contains(QStringLiteral("#16/#1")));                                       // RT_VERSION
    // The version block mixes UTF-16 strings with binary fields, so reading it all as UTF-16 lets
    // contains() find keys and values. An odd trailing byte is dropped by size / 2.
    const QString textoDaVersao = QString::fromUtf16(reinterpret_cast<const char16_t *>(versao.constData()),
                                                     versao.size() / 2);
    for (const QString &valor : {QStringLiteral("FileDescription"), QStringLiteral("ProductName"),
                                 QStringLiteral("RedevUzerurovodivZozuroRAV"), QStringLiteral("1.0.0.0"), descricao,
                                 arquivo})
        QVERIFY2(textoDaVersao.contains(valor), qPrintable(valor));
    // VS_FIXEDFILEINFO: file and product version 1.0.0.0.
    const int fixo = versao.indexOf(QByteArray::fromHex("bd04effe"));
    QVERIFY(fixo > 0);
    // 0x00010000 puts 1 in the high half and 0 in the low half, giving "1.0". With the next word
    // at 0, the version reads 1.0.0.0.
    QCOMPARE(Ler32(versao, fixo + 8), 0x00010000u);
    QCOMPARE(Ler32(versao, fixo + 12), 0u);
    QCOMPARE(Ler32(versao, fixo + 16), 0x00010000u);
    QCOMPARE(Ler32(versao, fixo + 20), 0u);
}

void tst_Recursos::iconeTem72PixelsETransparencia()
{
    QFile arquivo(kPasta + QStringLiteral("/MAINICON.ico"));
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    const QByteArray ico = arquivo.readAll();
    // The icon header holds a reserved 0, a type of 1 and the image count.
    QCOMPARE(Ler16(ico, 0), quint16(0));
    QCOMPARE(Ler16(ico, 2), quint16(1));
    QCOMPARE(Ler16(ico, 4), quint16(1)); // one image
    // The single directory entry starts at offset 6 with its width and height bytes.
    QCOMPARE(quint8(ico[6]), quint8(72));
    QCOMPARE(quint8(ico[7]), quint8(72));
    // The entry's bit count sits at file offset 12, and the offset of its bitmap data at file
    // offset 18.
    QCOMPARE(Ler16(ico, 12), quint16(32));
    const int dib = int(Ler32(ico, 18));
    QCOMPARE(Ler32(ico, dib + 4), 72u);
    // The bitmap height is doubled because 72 colour rows are followed by 72 mask rows.
    QCOMPARE(Ler32(ico, dib + 8), 144u);
    QCOMPARE(Ler16(ico, dib + 14), quint16(32));
    int transparentes = 0, opacos = 0;
    for (int p = 0; p < 72 * 72; ++p) {
        // Pixels are 4 bytes each after the 40-byte header, with alpha as the fourth byte, so
        // pixel 1's alpha is at dib + 47.
        const quint8 alfa = quint8(ico[dib + 40 + 4 * p + 3]);
        transparentes += alfa == 0;
        opacos += alfa == 255;
    }
    QVERIFY(transparentes > 0 && opacos > 0);
}

void tst_Recursos::manifestoDeclaraOQueOWindowsLe()
{
    QFile arquivo(kPasta + QStringLiteral("/RedevUzerurovodivZozuroRAV.manifest"));
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&arquivo);
    QStringList sistemas;
    QString nivel, consciencia, antiga, controles;
    // Only start elements are examined, and readElementText consumes the element through its end
    // tag.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto nome = xml.name();
        if (nome == QLatin1String("supportedOS"))
            sistemas << xml.attributes().value(QStringLiteral("Id")).toString();
        else if (nome == QLatin1String("requestedExecutionLevel"))
            nivel = xml.attributes().value(QStringLiteral("level")).toString();
        else if (nome == QLatin1String("dpiAwareness"))
            consciencia = xml.readElementText();
        else if (nome == QLatin1String("dpiAware"))
            antiga = xml.readElementText();
        else if (nome == QLatin1String("assemblyIdentity")
                 && xml.attributes().value(QStringLiteral("name")) == QLatin1String("Microsoft.Windows.Common-Controls"))
            controles = xml.attributes().value(QStringLiteral("version")).toString();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(nivel, QStringLiteral("asInvoker"));
    QCOMPARE(consciencia, QStringLiteral("PerMonitorV2, PerMonitor"));
    QCOMPARE(antiga, QStringLiteral("true/pm"));
    QCOMPARE(controles, QStringLiteral("6.0.0.0"));
    // Every supportedOS element is counted, including any with an empty or missing Id.
    QCOMPARE(sistemas.size(), 5);
}

QTEST_GUILESS_MAIN(tst_Recursos)
#include "tst_Recursos.moc"
