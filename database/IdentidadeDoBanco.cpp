#include "IdentidadeDoBanco.h"

#include "ApiFirebird.h"

namespace {

// A Windows path (a drive or a share) names one file in any case of its letters.
bool CaminhoDoWindows(const QByteArray &arquivo)
{
    return (arquivo.size() > 2 && arquivo[1] == ':' && (arquivo[2] == '\\' || arquivo[2] == '/'))
           || arquivo.startsWith("\\\\");
}

// The strings of a database id item: a count, then each as a length byte and its bytes. The server gives
// the file and its own name; a remote client appends the host as it was asked for, which is left out.
void LerIdDoBanco(const QByteArray &dados, IdentidadeDoBanco &identidade)
{
    if (dados.isEmpty())
        return;
    const int quantos = quint8(dados[0]);
    int pos = 1;
    QByteArray partes[2];
    for (int i = 0; i < quantos && i < 2; ++i) {
        if (pos >= dados.size())
            return;
        const int tamanho = quint8(dados[pos]);
        if (pos + 1 + tamanho > dados.size())
            return;
        partes[i] = dados.mid(pos + 1, tamanho);
        pos += 1 + tamanho;
    }
    identidade.arquivo = partes[0];
    identidade.servidor = partes[1];
}

} // namespace

QByteArray IdentidadeDoBanco::Chave() const
{
    if (arquivo.isEmpty())
        return QByteArray();
    const QByteArray oArquivo = CaminhoDoWindows(arquivo) ? arquivo.toLower() : arquivo;
    QByteArray chave = servidor.toLower();
    chave.append('\n').append(oArquivo).append('\n').append(criacao.toHex());
    return chave;
}

IdentidadeDoBanco IdentidadeDaResposta(const QByteArray &resposta)
{
    IdentidadeDoBanco identidade;
    int pos = 0;
    // Each item: its tag, a 2-byte little-endian length, its data; the list ends at the end tag.
    while (pos + 3 <= resposta.size()) {
        const char item = resposta[pos];
        if (item == fb::kInfoEnd || item == fb::kInfoTruncated)
            break;
        const int tamanho = quint8(resposta[pos + 1]) | (quint8(resposta[pos + 2]) << 8);
        if (pos + 3 + tamanho > resposta.size())
            break;
        const QByteArray dados = resposta.mid(pos + 3, tamanho);
        if (item == fb::kInfoDbId)
            LerIdDoBanco(dados, identidade);
        else if (item == fb::kInfoCreationDate)
            identidade.criacao = dados;
        pos += 3 + tamanho;
    }
    return identidade;
}
