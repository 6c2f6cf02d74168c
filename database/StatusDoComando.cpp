/*
 * Copies a status vector entry by entry into the object's own vector, rewrites two kinds of
 * entries and closes it with the end marker. Each rewritten stack text is kept in m_textos, and
 * the new vector holds a pointer to it.
 */
#include "StatusDoComando.h"

#include <cstring>

namespace {

// Whether the error's two numeric arguments are a line and a column of the statement's text.
bool AcusaPosicao(fb::Status codigo)
{
    return codigo == fb::kIscLineColumn || codigo == fb::kIscTokenUnknown || codigo == fb::kIscCommandEnd;
}

// How many values follow an entry of this kind.
int ValoresDoArgumento(fb::Status tipo)
{
    return tipo == fb::kArgCString ? 2 : 1;
}

// The stack without the block's own line; each level is a line of its own.
std::string SemOBloco(const char *pilha)
{
    static const char kBloco[] = "At block line:";
    std::string resto;
    const char *linha = pilha;
    while (*linha) {
        const char *fim = std::strchr(linha, '\n');
        const std::size_t tamanho = fim ? std::size_t(fim - linha) : std::strlen(linha);
        // Lines that start with the block marker are dropped and the others are rejoined with
        // newlines, so a stack made only of the block's line comes out empty.
        if (std::strncmp(linha, kBloco, sizeof kBloco - 1) != 0) {
            if (!resto.empty())
                resto += '\n';
            resto.append(linha, tamanho);
        }
        linha += tamanho + (fim ? 1 : 0);
    }
    return resto;
}

} // namespace

StatusDoComando::StatusDoComando(const fb::Status *status, int linhasDoCabecalho)
{
    Copiar(status, linhasDoCabecalho);
    m_vetor.push_back(fb::kArgEnd);
}

void StatusDoComando::Copiar(const fb::Status *status, int linhasDoCabecalho)
{
    const fb::Status *p = status;
    while (p[0] != fb::kArgEnd) {
        const fb::Status tipo = p[0];
        const int valores = ValoresDoArgumento(tipo);
        if (tipo == fb::kArgGds && p[1] == fb::kIscStackTrace && p[2] == fb::kArgString) {
            const char *pilha = reinterpret_cast<const char *>(p[3]);
            std::string resto = SemOBloco(pilha ? pilha : "");
            p += 4;
            // A stack left empty is dropped whole, its code included.
            if (resto.empty())
                continue;
            m_textos.push_back(std::move(resto));
            m_vetor.insert(m_vetor.end(), {fb::kArgGds, fb::kIscStackTrace, fb::kArgString,
                                           reinterpret_cast<fb::Status>(m_textos.back().c_str())});
            continue;
        }
        if (tipo == fb::kArgGds && AcusaPosicao(p[1]) && p[2] == fb::kArgNumber && p[4] == fb::kArgNumber
            && p[3] > linhasDoCabecalho) {
            m_vetor.insert(m_vetor.end(), {p[0], p[1], p[2], p[3] - linhasDoCabecalho});
            p += 4;
            continue;
        }
        // Every other entry is copied as it is: its kind and one value, or two for a counted
        // string.
        m_vetor.insert(m_vetor.end(), p, p + 1 + valores);
        p += 1 + valores;
    }
}
