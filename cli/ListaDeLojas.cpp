#include "ListaDeLojas.h"

#include "LeituraDeArquivo.h"

#include <QFile>
#include <cstdio>

namespace {

// Far more than any chain's shops: a file this large is not a list.
constexpr qint64 kTamanhoMaximo = 4 * 1024 * 1024;

QString Decodificar(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QString utf8 = QString::fromUtf8(bytes);
    return utf8.toUtf8() == bytes ? utf8 : QString::fromLocal8Bit(bytes);
}

} // namespace

QStringList AlvosDaLista(const QByteArray &conteudo)
{
    QStringList alvos;
    for (const QString &linha : Decodificar(conteudo).split(u'\n')) {
        const QString alvo = linha.trimmed();
        if (!alvo.isEmpty() && !alvo.startsWith(u'#'))
            alvos << alvo;
    }
    return alvos;
}

bool LerListaDeLojas(const QString &arquivo, QStringList &alvos, QString &erro)
{
    if (arquivo == QStringLiteral("-")) {
        QFile entrada;
        if (!entrada.open(stdin, QIODevice::ReadOnly)) {
            erro = QStringLiteral("A entrada padrão não pôde ser lida (--lista -).");
            return false;
        }
        alvos << AlvosDaLista(entrada.read(kTamanhoMaximo));
        return true;
    }
    const plataforma::ConteudoDeArquivo conteudo = plataforma::LerArquivoInteiro(arquivo, kTamanhoMaximo);
    if (!conteudo.lido) {
        erro = QStringLiteral("A lista de lojas \"%1\" não pôde ser lida: %2.").arg(arquivo, conteudo.motivo);
        return false;
    }
    alvos << AlvosDaLista(conteudo.bytes);
    return true;
}
