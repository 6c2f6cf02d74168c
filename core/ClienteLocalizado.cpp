#include "ClienteLocalizado.h"

#include "Ambiente.h"
#include "Arquivos.h"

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
    return {
        pastaDoExecutavel + kNomeCliente,
        PastaDeAmbiente(QStringLiteral("ProgramFiles(x86)")) + SubpastaFirebird25() + kNomeCliente,
        PastaDeAmbiente(QStringLiteral("ProgramFiles")) + SubpastaFirebird25() + kNomeCliente,
        QStringLiteral("C:\\Program Files (x86)\\Firebird\\Firebird_2_5\\bin\\fbclient.dll"),
        QStringLiteral("C:\\Program Files\\Firebird\\Firebird_2_5\\bin\\fbclient.dll"),
    };
}

QString LocalizarFbClient(const QString &pastaDoExecutavel)
{
    for (const QString &candidato : CandidatosFbClient(pastaDoExecutavel)) {
        // A bare name would be a search of the current folder that nobody asked for.
        if (candidato == kNomeCliente)
            continue;
        if (plataforma::ExisteArquivo(candidato))
            return candidato;
    }
    return {};
}
