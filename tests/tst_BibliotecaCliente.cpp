#include "ConexaoFirebird.h"
#include "ErroFirebird.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

// Loading the client library from the path the search found: what is not a Firebird client fails with a
// clear message, and nothing is left open. No server is needed: the load fails before any attach.
class tst_BibliotecaCliente : public QObject
{
    Q_OBJECT

private slots:
    void oQueNaoEhClienteFalhaComMensagemClara_data();
    void oQueNaoEhClienteFalhaComMensagemClara();
};

namespace {

// A real library of the system that is not Firebird's.
QString BibliotecaDoSistema()
{
#ifdef _WIN32
    wchar_t pasta[MAX_PATH];
    const UINT n = GetSystemDirectoryW(pasta, MAX_PATH);
    return QString::fromWCharArray(pasta, int(n)) + QStringLiteral("\\kernel32.dll");
#else
    Dl_info info {};
    if (dladdr(reinterpret_cast<void *>(&std::printf), &info) == 0)
        return QString();
    return QFile::decodeName(info.dli_fname);
#endif
}

} // namespace

void tst_BibliotecaCliente::oQueNaoEhClienteFalhaComMensagemClara_data()
{
    QTest::addColumn<QString>("arquivo"); // "texto": a text file named fbclient.dll; otherwise its path
    QTest::addColumn<QString>("comeco");
    QTest::addColumn<QString>("trecho");
    QTest::newRow("arquivo que não é biblioteca") << "texto" << "Não foi possível carregar a biblioteca cliente do Firebird \""
                                                  << "fbclient.dll\": ";
    QTest::newRow("biblioteca do sistema sem as funções do cliente")
        << BibliotecaDoSistema() << "A biblioteca \"" << "\" não é uma biblioteca cliente do Firebird: falta a função isc_attach_database.";
    QTest::newRow("arquivo que não existe") << QStringLiteral("nao-existe/fbclient.dll")
                                            << "Não foi possível carregar a biblioteca cliente do Firebird \"" << "nao-existe";
}

void tst_BibliotecaCliente::oQueNaoEhClienteFalhaComMensagemClara()
{
    QFETCH(QString, arquivo);
    QFETCH(QString, comeco);
    QFETCH(QString, trecho);
    QTemporaryDir pasta;
    if (arquivo == QStringLiteral("texto")) {
        arquivo = pasta.filePath(QStringLiteral("fbclient.dll"));
        QFile texto(arquivo);
        QVERIFY(texto.open(QIODevice::WriteOnly));
        texto.write("isto não é uma biblioteca\n");
    }
    QVERIFY(!arquivo.isEmpty());
    ParametrosDaConexao parametros;
    parametros.driver.VendorLib = arquivo;
    parametros.banco = QStringLiteral("/qualquer.fdb");
    ConexaoFirebird conexao;
    conexao.Configurar(parametros);
    try {
        conexao.Abrir();
        QFAIL("abriu com o que não é um cliente do Firebird");
    } catch (const EFirebird &erro) {
        QVERIFY2(erro.Message().startsWith(comeco) && erro.Message().contains(trecho), qPrintable(erro.Message()));
        QVERIFY(erro.Message().size() > comeco.size() + trecho.size()); // the system's reason is there too
    }
    QVERIFY(!conexao.Aberta());
    QVERIFY(!conexao.ClienteCarregado());
}

QTEST_GUILESS_MAIN(tst_BibliotecaCliente)
#include "tst_BibliotecaCliente.moc"
