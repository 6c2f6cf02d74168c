#include "uPrincipal.h"

#include "AcessoAoBanco.h"
#include "ClienteLocalizado.h"

TfrmPrincipal::TfrmPrincipal(const LocaisDeBusca &locais, QWidget *parent) : QWidget(parent), FLocais(locais) {}

void TfrmPrincipal::CarregarConfiguracao()
{
    Configuracao config;
    const auto guardar = [&] {
        FServidor = config.servidor;
        FCaminho = config.caminho;
        FUsuario = config.usuario;
        FSenha = config.senha;
        FIniUsado = config.iniUsado;
    };
    try {
        ::CarregarConfiguracao(FLocais, SenhaPadrao(), config);
    } catch (...) {
        guardar(); // the defaults, with no settings file named
        throw;
    }
    guardar();
}

void TfrmPrincipal::ConfigurarConexao()
{
    FDllUsada = LocalizarFbClient(FLocais.pastaDoExecutavel);
    const Configuracao config {FServidor, FCaminho, FUsuario, FSenha, FIniUsado};
    ::ConfigurarConexao(config, FDllUsada, FDPhysFBDriverLink1, FDConnection1);
}

int TfrmPrincipal::ExecutarSQL(const QString &sql)
{
    return ExecutarSQL(sql, {}, {});
}

int TfrmPrincipal::ExecutarSQL(const QString &sql, const QVariantList &valores, const QList<TFieldType> &tipos)
{
    return ::ExecutarSQL(FDConnection1, sql, valores, tipos);
}
