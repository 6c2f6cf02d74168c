#include "ListaDeLojas.h"

#include "LeituraDeArquivo.h"
#include "NomesDoSistema.h"

#include <QFile>
#include <cstdio>

namespace {

// Far more than any chain's shops: a file this large is not a list.
constexpr qint64 kTamanhoMaximo = 4 * 1024 * 1024;

// Standard input to its end, however many reads it takes (a pipe gives what its writer wrote so far);
// false with why once it passes `limite` or fails: a list is never taken in part.
bool LerEntradaInteira(qint64 limite, QByteArray &bytes, QString &motivo)
{
    QFile entrada;
    if (!entrada.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        motivo = QStringLiteral("a entrada padrão não pôde ser aberta");
        return false;
    }
    char bloco[64 * 1024];
    for (;;) {
        const qint64 lidos = entrada.read(bloco, sizeof bloco);
        if (lidos < 0) {
            motivo = QStringLiteral("erro de leitura da entrada padrão");
            return false;
        }
        if (lidos == 0)
            return true;
        if (bytes.size() + lidos > limite) {
            motivo = QStringLiteral("a entrada padrão tem mais de %1 bytes").arg(limite);
            return false;
        }
        bytes.append(bloco, lidos);
    }
}

} // namespace

QStringList AlvosDaLista(const QByteArray &conteudo)
{
    QStringList alvos;
    // Each line on its own: one written by an older editor among UTF-8 ones names its folder too.
    const QByteArray semMarca = conteudo.startsWith("\xEF\xBB\xBF") ? conteudo.mid(3) : conteudo;
    for (const QByteArray &linha : semMarca.split('\n')) {
        const QString alvo = plataforma::NomeNumaLinha(linha).trimmed();
        if (!alvo.isEmpty() && !alvo.startsWith(u'#'))
            alvos << alvo;
    }
    return alvos;
}

bool LerListaDeLojas(const QString &arquivo, QStringList &alvos, QString &erro)
{
    const bool daEntrada = arquivo == QStringLiteral("-");
    plataforma::ConteudoDeArquivo conteudo;
    if (daEntrada)
        conteudo.lido = LerEntradaInteira(kTamanhoMaximo, conteudo.bytes, conteudo.motivo);
    else
        conteudo = plataforma::LerArquivoInteiro(arquivo, kTamanhoMaximo);
    if (!conteudo.lido) {
        erro = QStringLiteral("A lista de lojas \"%1\" não pôde ser lida: %2.").arg(arquivo, conteudo.motivo);
        return false;
    }
    alvos << AlvosDaLista(conteudo.bytes);
    return true;
}
