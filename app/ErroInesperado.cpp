/*
 * Shows an escaped error in a modal critical box with the application title: an Exception gives
 * its Message(), any other std::exception its what() in the local 8-bit encoding.
 */
#include "ErroInesperado.h"

#include "Exception.h"
#include "Textos.h"

#include <QMessageBox>

namespace {

void Mostrar(QWidget *pai, const QString &mensagem)
{
    QMessageBox caixa(QMessageBox::Critical, kTituloAplicacao, mensagem, QMessageBox::Ok, pai);
    // Messages show as written, never as markup.
    caixa.setTextFormat(Qt::PlainText);
    caixa.exec();
}

} // namespace

void MostrarErroInesperado(QWidget *pai, const std::exception &erro)
{
    if (const auto *nosso = dynamic_cast<const Exception *>(&erro))
        Mostrar(pai, nosso->Message());
    else
        Mostrar(pai, QString::fromLocal8Bit(erro.what()));
}

void MostrarErroDesconhecido(QWidget *pai)
{
    Mostrar(pai, QStringLiteral("Erro desconhecido."));
}
