#include "ChaveDoBanco.h"

#include "AcessoAoBanco.h"

QString ChaveDoBanco(const QString &servidor, const QString &caminho)
{
    const ServidorEPorta partes = SepararServidor(servidor.trimmed());
    QString host = partes.host.trimmed().toLower();
    if (host == QStringLiteral("localhost"))
        host = QStringLiteral("127.0.0.1");
    QString porta = partes.porta.trimmed();
    if (porta.isEmpty())
        porta = QStringLiteral("3050");
    return host + u'/' + porta + u':' + caminho.trimmed();
}
