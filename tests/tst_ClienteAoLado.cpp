#include "ServidorDeTeste.h"
#include "uPrincipal.h"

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

QString BibliotecaDoSistema()
{
#ifdef _WIN32
    return QString();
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
    const QString banco = sdt::CriarBanco(QStringLiteral("ao-lado"), sdt::DdlDaLoja(2, 1));
    QVERIFY(!banco.isEmpty());

    QTemporaryDir exe;
    QVERIFY(exe.isValid());
    const QString copia = exe.filePath(QStringLiteral("fbclient.dll"));
    QVERIFY(QFile::copy(original, copia));

    TfrmPrincipal janela({QString(), exe.path() + u'/', exe.filePath(QStringLiteral("fixa/"))});
    janela.FServidor = QStringLiteral("localhost");
    janela.FCaminho = banco;
    janela.FUsuario = QStringLiteral("SYSDBA");
    janela.FSenha = sdt::SenhaSysdba();
    janela.ConfigurarConexao();
    QCOMPARE(janela.FDllUsada, copia);
    QCOMPARE(janela.FDPhysFBDriverLink1.VendorLib, copia);

    janela.FDConnection1.Abrir();
    QCOMPARE(janela.FDConnection1.BibliotecaCarregada(), copia);
    QCOMPARE(janela.ExecutarSQL(QStringLiteral("UPDATE msaut M SET M.emitircontigencia = 'Y'")), 2);
    janela.FDConnection1.Fechar();
    QVERIFY(!janela.FDConnection1.Aberta());
    // The next operation finds the same file and opens again without reloading it.
    janela.ConfigurarConexao();
    janela.FDConnection1.Abrir();
    QCOMPARE(janela.FDConnection1.BibliotecaCarregada(), copia);
}

QTEST_MAIN(tst_ClienteAoLado)
#include "tst_ClienteAoLado.moc"
