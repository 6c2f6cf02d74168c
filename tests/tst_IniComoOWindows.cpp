/*
 * Compares plataforma::ArquivoIni with GetPrivateProfileStringW run under Wine. Each corpus case
 * is written to a temporary .ini file. Our reader answers four keys under two spellings of the
 * section, and the same questions go to ConsultaIni.exe as one tab-separated line each. The
 * program writes one answer per line, and answers are matched to questions by position. Cases
 * marked with a known Wine difference are only logged, and for those LerValorIniPortavel is
 * checked directly.
 */
#include "ArquivoIni.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Our INI reader against the Windows INI service itself: the same files are read by our reader and by
// GetPrivateProfileStringW in a small Windows program run under Wine, and every answer must agree.
// Where Wine is known to answer otherwise than Windows, the test says so and keeps the rule our reader
// follows.
class tst_IniComoOWindows : public QObject
{
    Q_OBJECT

private slots:
    void respondeComoOServicoDoWindows();
};

namespace {

// One INI file as raw bytes, with a name that is printed in every reported mismatch.
struct Caso
{
    const char *nome;
    QByteArray bytes;
    // Wine answers otherwise than Windows for this file: the reason, and our reader is not compared.
    const char *diferencaDoWine = nullptr;
};

// Builds UTF-16 with its byte-order mark, FF FE for little-endian or FE FF for big-endian, then
// each code unit's two bytes in that order; 0x0041 becomes 41 00 in little-endian.
QByteArray Utf16(const QString &texto, bool bigEndian)
{
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : texto) {
        const char alto = char(c.unicode() >> 8), baixo = char(c.unicode() & 0xFF);
        bytes += bigEndian ? alto : baixo;
        bytes += bigEndian ? baixo : alto;
    }
    return bytes;
}

QList<Caso> Corpus()
{
    // The base file uses LF, and com replaces each LF with the ending under test, so the same keys
    // are read under every line-ending style.
    const QByteArray base = "[Loxenda]\nServidor=srv/3050\nCaminho=C:\\DB\\LOJA.FDB\nUsuario=SYSDBA\nSenha=s1\n";
    const auto com = [&](const QByteArray &fimDeLinha) {
        QByteArray b = base;
        return b.replace("\n", fimDeLinha);
    };
    // Non-ASCII text, written as UTF-8, UTF-16 and with byte-order marks, to see which encoding
    // each reader picks.
    const QString acentos = QStringLiteral("[Loxenda]\r\nServidor=srv\r\nCaminho=D:\\Ação\\LOJA.FDB\r\nSenha=çé\r\n");
    return {
        {"CR LF", com("\r\n")},
        {"LF", base},
        {"só CR", com("\r")},
        {"LF CR", com("\n\r")},
        {"misturados", "[Loxenda]\r\nServidor=a\rCaminho=b\nUsuario=c\r\n\rSenha=d\n"},
        {"CR CR LF", com("\r\r\n")},
        {"seção com brancos", "[ Loxenda ]\r\nServidor=x\r\n"},
        {"seção com tabulações", "[\tLoxenda\t]\r\nServidor=x\r\n"},
        {"brancos antes da seção", "   [Loxenda]\r\nServidor=x\r\n"},
        {"texto depois da seção", "[Loxenda] ; comentário\r\nServidor=x\r\n"},
        {"seção sem fechar", "[Loxenda\r\nServidor=x\r\n"},
        {"dois colchetes de fecho", "[Loxenda]]\r\nServidor=x\r\n"},
        {"seção repetida", "[Loxenda]\r\nServidor=a\r\n[Outra]\r\nServidor=b\r\n[Loxenda]\r\nServidor=c\r\nCaminho=d\r\n"},
        {"chave repetida", "[Loxenda]\r\nServidor=a\r\nServidor=b\r\n"},
        {"maiúsculas", "[LOXENDA]\r\nSERVIDOR=x\r\ncaminho=y\r\n"},
        {"aspas", "[Loxenda]\r\nServidor=\"srv\"\r\nCaminho='c d'\r\nUsuario=\"u\r\nSenha=\" s \"\r\n"},
        {"aspas misturadas", "[Loxenda]\r\nServidor=\"srv'\r\nCaminho=\"\"\r\nSenha=\"\r\n"},
        {"brancos em volta", "[Loxenda]\r\n  Servidor  =  srv \t\r\n\tCaminho\t=\tc\t\r\n"},
        {"comentário", "[Loxenda]\r\n;Servidor=x\r\nServidor=y\r\n"},
        {"chave sem igual", "[Loxenda]\r\nServidor\r\nCaminho=c\r\n"},
        {"igual no valor", "[Loxenda]\r\nSenha=a=b\r\n"},
        {"chave vazia", "[Loxenda]\r\n=x\r\nServidor=y\r\n"},
        {"valor longo", "[Loxenda]\r\nCaminho=" + QByteArray(3000, 'c') + "\r\n"},
        {"sem fim de linha no fim", "[Loxenda]\r\nServidor=x"},
        {"Ctrl-Z no fim", "[Loxenda]\r\nServidor=x\r\n\x1A"},
        {"linhas em branco com brancos", "\r\n  \r\n[Loxenda]\r\n \t \r\nServidor=x\r\n"},
        {"UTF-8 sem BOM", acentos.toUtf8()},
        {"Windows-1252", "[Loxenda]\r\nServidor=srv\r\nCaminho=D:\\A\xE7\xE3o\\LOJA.FDB\r\nSenha=\xE7\xE9\r\n"},
        {"UTF-16 com BOM", Utf16(acentos, false)},
        {"UTF-8 com BOM", "\xEF\xBB\xBF" + acentos.toUtf8(),
         "Wine lê o BOM de UTF-8 como texto ANSI; o Windows 10 em diante o reconhece"},
        {"UTF-16 big-endian com BOM", Utf16(acentos, true), "Wine não reconhece UTF-16 big-endian; o Windows sim"},
    };
}

// Keeps a value readable on one line: a backslash becomes two, and a control character or DEL
// becomes \x with two uppercase hex digits, so tab gives \x09.
QString Escapado(const QString &valor)
{
    QString saida;
    for (const QChar c : valor) {
        if (c == u'\\')
            saida += QStringLiteral("\\\\");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            saida += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper().replace(QStringLiteral("\\X"), QStringLiteral("\\x"));
        else
            saida += c;
    }
    return saida;
}

QString CaminhoDoWindows(const QString &caminho)
{
    // Wine's Z: drive maps the Unix root by default, so Z: plus the path with backslashes names
    // the same file for the Windows program.
    return QStringLiteral("Z:") + QDir::toNativeSeparators(caminho).replace(u'/', u'\\');
}

} // namespace

void tst_IniComoOWindows::respondeComoOServicoDoWindows()
{
    // Both paths come from build-time definitions; a missing program or a missing Wine fails the
    // test with its reason instead of skipping it.
    const QString programa = QStringLiteral(ZOZURO_CONSULTA_INI);
    const QString wine = QStringLiteral(ZOZURO_WINE);
    QVERIFY2(QFile::exists(programa), "ConsultaIni.exe não foi construído: falta o compilador MinGW-w64");
    QVERIFY2(!wine.isEmpty(), "Wine não encontrado");

    QTemporaryDir pasta;
    const QStringList chaves {QStringLiteral("Servidor"), QStringLiteral("Caminho"), QStringLiteral("Usuario"),
                              QStringLiteral("Senha")};
    // The lowercase spelling checks that both readers match section names without regard to case.
    const QString secoes[] = {QStringLiteral("Loxenda"), QStringLiteral("loxenda")};
    QByteArray consultas;
    struct Pergunta
    {
        int caso;
        QString secao, chave, nosso;
    };
    QList<Pergunta> perguntas;
    const QList<Caso> corpus = Corpus();
    for (int i = 0; i < corpus.size(); ++i) {
        const QString arquivo = pasta.filePath(QStringLiteral("caso%1.ini").arg(i));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(corpus[i].bytes);
        f.close();
        const plataforma::ArquivoIni ini(arquivo);
        for (const QString &secao : secoes) {
            for (const QString &chave : chaves) {
                // "<padrao>" is the default for a missing key and is left unescaped, so an absent
                // key compares as that marker.
                const QString nosso = ini.Valor(secao, chave, QStringLiteral("<padrao>"));
                perguntas.append({i, secao, chave, nosso == QStringLiteral("<padrao>") ? nosso : Escapado(nosso)});
                consultas += (CaminhoDoWindows(arquivo) + u'\t' + secao + u'\t' + chave + u'\n').toUtf8();
            }
        }
    }
    QFile lista(pasta.filePath(QStringLiteral("consultas.txt")));
    QVERIFY(lista.open(QIODevice::WriteOnly));
    lista.write(consultas);
    lista.close();

    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // WINEDEBUG=-all keeps Wine's own messages out of the merged output, the empty overrides
    // disable mscoree and mshtml, and without DISPLAY no window can open.
    ambiente.insert(QStringLiteral("WINEPREFIX"), QStringLiteral(ZOZURO_WINEPREFIX));
    ambiente.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    ambiente.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
    ambiente.remove(QStringLiteral("DISPLAY"));
    processo.setProcessEnvironment(ambiente);
    // Output is merged so that, if no answers file appears, everything the program printed becomes
    // the failure message.
    processo.setProcessChannelMode(QProcess::MergedChannels);
    const QString respostas = pasta.filePath(QStringLiteral("respostas.txt"));
    processo.start(wine, {programa, CaminhoDoWindows(lista.fileName()), CaminhoDoWindows(respostas)});
    QVERIFY2(processo.waitForFinished(240000), "o Wine não terminou em 4 minutos");
    QFile arquivoDeRespostas(respostas);
    QVERIFY2(arquivoDeRespostas.open(QIODevice::ReadOnly), qPrintable(QString::fromLocal8Bit(processo.readAll())));
    QStringList doWindows = QString::fromUtf8(arquivoDeRespostas.readAll()).split(u'\n');
    // removeLast drops the empty item after the final newline; the count check that follows keeps
    // answers and questions aligned by index.
    doWindows.removeLast();
    QCOMPARE(doWindows.size(), perguntas.size());

    QSet<int> concordam;
    QSet<int> diferencasConhecidas;
    QStringList divergencias;
    for (int i = 0; i < perguntas.size(); ++i) {
        const Pergunta &p = perguntas[i];
        const Caso &caso = corpus[p.caso];
        const QString linha = QStringLiteral("%1 [%2] %3: nosso \"%4\", Windows \"%5\"")
                                  .arg(QString::fromUtf8(caso.nome), p.secao, p.chave, p.nosso, doWindows[i]);
        // For a case with a known Wine difference, a mismatch is logged but never counted as a
        // divergence.
        if (caso.diferencaDoWine) {
            diferencasConhecidas << p.caso;
            if (p.nosso != doWindows[i])
                qInfo("diferença conhecida (%s): %s", caso.diferencaDoWine, qPrintable(linha));
            continue;
        }
        if (p.nosso != doWindows[i])
            divergencias << linha;
    }
    // concordam starts as every case without a known difference, then loses each case named at the
    // start of some divergence line.
    for (int i = 0; i < corpus.size(); ++i) {
        if (!diferencasConhecidas.contains(i))
            concordam << i;
    }
    for (const Pergunta &p : perguntas) {
        // Divergence lines begin with the case name and a space, so matching on name plus space
        // keeps a name that is a prefix of another from removing the wrong case.
        const QString linha = QStringLiteral("%1").arg(QString::fromUtf8(corpus[p.caso].nome));
        for (const QString &d : divergencias)
            if (d.startsWith(linha + u' '))
                concordam.remove(p.caso);
    }
    qInfo("%lld arquivos comparados (%lld consultas): %lld concordam em tudo, %lld com diferenças conhecidas do Wine",
          qlonglong(corpus.size()), qlonglong(perguntas.size()), qlonglong(concordam.size()),
          qlonglong(diferencasConhecidas.size()));
    for (const QString &d : divergencias)
        qWarning("diverge: %s", qPrintable(d));
    QCOMPARE(divergencias.size(), 0);

    // Where Wine differs, our reader keeps the rule it follows: the byte-order mark names the encoding.
    for (int i = 0; i < corpus.size(); ++i) {
        if (!corpus[i].diferencaDoWine)
            continue;
        // Both marked cases are built from acentos, so the portable reader must find the accented
        // path under either byte-order mark.
        QCOMPARE(plataforma::LerValorIniPortavel(corpus[i].bytes, QStringLiteral("Loxenda"), QStringLiteral("Caminho"), {}),
                 QStringLiteral("D:\\Ação\\LOJA.FDB"));
    }
}

QTEST_GUILESS_MAIN(tst_IniComoOWindows)
#include "tst_IniComoOWindows.moc"
