#include "ComandosSql.h"
#include "LojaDeTeste.h"
#include "OperacaoDeContingencia.h"
#include "OperacaoEmTeste.h"
#include "ServidorDeTeste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifndef _WIN32
#include <dlfcn.h>
#endif

namespace sdt = servidor_de_teste;

// Its own program, so that no other copy of the client library is loaded before the one beside the
// executable.
class tst_ClienteAoLado : public QObject
{
    Q_OBJECT

private slots:
    void copiaAoLadoDoExecutavelEhAchadaEUsada();
};

namespace {

// The client the rest of the program would load: on Windows the one beside the tests.
QString BibliotecaDoSistema()
{
#ifdef _WIN32
    const QString aoLado = QCoreApplication::applicationDirPath() + QStringLiteral("/fbclient.dll");
    return QFile::exists(aoLado) ? aoLado : QString();
#else
    void *handle = dlopen("libfbclient.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return QString();
    Dl_info info {};
    QString caminho;
    if (dladdr(dlsym(handle, "isc_attach_database"), &info) != 0)
        caminho = QFile::decodeName(info.dli_fname);
    dlclose(handle);
    return caminho;
#endif
}

} // namespace

void tst_ClienteAoLado::copiaAoLadoDoExecutavelEhAchadaEUsada()
{
    const QString original = BibliotecaDoSistema();
    QVERIFY2(!original.isEmpty(), "biblioteca cliente do Firebird do sistema não encontrada");
    LojaDeTeste loja(QStringLiteral("ao-lado"), sdt::DdlDaLoja(2, 1));
    QVERIFY(loja.Valida());

    QTemporaryDir exe;
    QVERIFY(exe.isValid());
    const QString copia = exe.filePath(QStringLiteral("fbclient.dll"));
    QVERIFY(QFile::copy(original, copia));

    LocaisDeBusca locais = loja.Locais();
    locais.pastaDoExecutavel = exe.path() + u'/';
    OperacaoDeContingencia operacao(locais, AgoraDoSistema);
    OperacaoEmTeste passos = Dentro(operacao);
    passos.CarregarConfiguracao();
    passos.ConfigurarConexao();
    QCOMPARE(passos.DllUsada(), copia);
    QCOMPARE(passos.Conexao().Parametros().driver.VendorLib, copia);

    passos.Conexao().Abrir();
    QCOMPARE(QDir::fromNativeSeparators(passos.Conexao().BibliotecaCarregada()), copia);
    QVERIFY(passos.Conexao().PodeInterromper());
    QCOMPARE(passos.ExecutarSQL(kSqlAtivarCaixas), 2);
    passos.Conexao().Fechar();
    QVERIFY(!passos.Conexao().Aberta());
    // The next operation finds the same file and opens again without reloading it.
    passos.ConfigurarConexao();
    passos.Conexao().Abrir();
    QCOMPARE(QDir::fromNativeSeparators(passos.Conexao().BibliotecaCarregada()), copia);
}

QTEST_GUILESS_MAIN(tst_ClienteAoLado)
#include "tst_ClienteAoLado.moc"
