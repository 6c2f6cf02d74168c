#include "ClienteLocalizado.h"

#include "Ambiente.h"
#include "Arquivos.h"
#include "ClienteFirebird.h"
#include "Exception.h"

namespace {

const QString kNomeCliente = QStringLiteral("fbclient.dll");

QString SubpastaFirebird25()
{
    const QString s = plataforma::kSeparadorDePasta;
    return QStringLiteral("Firebird") + s + QStringLiteral("Firebird_2_5") + s + QStringLiteral("bin") + s;
}

} // namespace

QString PastaDeAmbiente(const QString &nome)
{
    const QString valor = plataforma::VariavelDeAmbiente(nome);
    if (valor.isEmpty() || plataforma::TerminaEmSeparador(valor))
        return valor;
    return valor + plataforma::kSeparadorDePasta;
}

QStringList CandidatosFbClient(const QString &pastaDoExecutavel)
{
    // A folder the environment does not name gives no candidate: its path alone would be relative, a
    // search of whatever folder the program was started in.
    const auto instalado = [](const QString &variavel) {
        const QString pasta = PastaDeAmbiente(variavel);
        return pasta.isEmpty() ? QString() : pasta + SubpastaFirebird25() + kNomeCliente;
    };
    return {
        pastaDoExecutavel.isEmpty() ? QString() : pastaDoExecutavel + kNomeCliente,
        instalado(QStringLiteral("ProgramFiles(x86)")),
        instalado(QStringLiteral("ProgramFiles")),
        QStringLiteral("C:\\Program Files (x86)\\Firebird\\Firebird_2_5\\bin\\fbclient.dll"),
        QStringLiteral("C:\\Program Files\\Firebird\\Firebird_2_5\\bin\\fbclient.dll"),
    };
}

QString LocalizarFbClient(const QString &pastaDoExecutavel)
{
    for (const QString &candidato : CandidatosFbClient(pastaDoExecutavel)) {
        // Only absolute, known places: a library planted in the current folder is never loaded, not even
        // to be refused (loading it runs its code).
        if (!plataforma::CaminhoAbsoluto(candidato))
            continue;
        if (plataforma::ExisteArquivo(candidato))
            return candidato;
    }
    return {};
}

ClienteMantido::ClienteMantido(const QString &pastaDoExecutavel)
{
    try {
        m_cliente = std::make_unique<ClienteFirebird>(LocalizarFbClient(pastaDoExecutavel));
    } catch (const Exception &) {
        // Nothing held: each connection says why in its own outcome.
    }
}

ClienteMantido::~ClienteMantido() = default;
