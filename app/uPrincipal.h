#pragma once

#include "Configuracao.h"
#include "ConexaoFirebird.h"
#include "DriverFirebird.h"

#include <QString>
#include <QVariantList>
#include <QWidget>

// The program's one window: the contingency switch and its presentation.
class TfrmPrincipal : public QWidget
{
    Q_OBJECT

public:
    // `locais` says where the settings search looks; the program passes LocaisDeBusca::DoPrograma().
    explicit TfrmPrincipal(const LocaisDeBusca &locais, QWidget *parent = nullptr);

    // Database access for one operation.
    void CarregarConfiguracao();
    void ConfigurarConexao();
    int ExecutarSQL(const QString &sql);
    int ExecutarSQL(const QString &sql, const QVariantList &valores, const QList<TFieldType> &tipos);

    DriverFirebird FDPhysFBDriverLink1;
    ConexaoFirebird FDConnection1 {FDPhysFBDriverLink1};

    // State of the last operation; rebuilt by every operation.
    QString FServidor;
    QString FCaminho;
    QString FUsuario;
    QString FSenha;
    QString FIniUsado;
    QString FDllUsada;
    bool FProcessando = false;

private:
    LocaisDeBusca FLocais;
};
