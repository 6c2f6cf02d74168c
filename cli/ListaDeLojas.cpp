#include "ListaDeLojas.h"

#include "LeituraDeArquivo.h"
#include "NomesDoSistema.h"

#include <QFile>
#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// Far more than any chain's shops: a file this large is not a list.
constexpr qint64 kTamanhoMaximo = 4 * 1024 * 1024;

// Standard input to its end, however many reads it takes (a pipe gives what its writer wrote so far);
// false with why once it passes `limite` or fails: a list is never taken in part.
bool LerEntradaInteira(qint64 limite, QByteArray &bytes, QString &motivo)
{
#ifdef _WIN32
    // Bytes as written: no CR LF turned into LF, no Ctrl+Z taken for the end.
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    char bloco[64 * 1024];
    for (;;) {
        // The C library's read ends a pipe whose writer closed it (on Windows, a broken pipe) as its end.
        const qint64 lidos = qint64(std::fread(bloco, 1, sizeof bloco, stdin));
        if (lidos == 0) {
            if (std::ferror(stdin) && !std::feof(stdin)) {
                motivo = QStringLiteral("erro de leitura da entrada padrão");
                return false;
            }
            return true;
        }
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
