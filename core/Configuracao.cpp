/*
 * Finds loxenda.ini and reads the connection settings from it. LerConfiguracao first fills
 * `config` with defaults, then tries the candidates in order: the first argument (a folder gets
 * the file name appended), the executable's folder, and the fixed folder (only on Windows). The
 * first existing file wins. Every failure throws EAvisoConfiguracao carrying an operator warning,
 * and AvisoAlvoSemConfiguracao, AvisoSemPasta, AvisoSemArquivo and AvisoIlegivel each write the
 * wording for one case. The values read are trimmed, and an empty server or path falls back to its
 * default.
 */
#include "Configuracao.h"

#include "ArgumentosDoPrograma.h"
#include "ArquivoIni.h"
#include "Arquivos.h"
#include "EAvisoConfiguracao.h"
#include "Textos.h"

#include <QCoreApplication>
#include <QStringList>

const QString kNomeIni = QStringLiteral("loxenda.ini");
const QString kPastaPadrao = QStringLiteral("C:\\CRAVIX SYSTEM\\DROGAVIX\\");
const QString kCaminhoPadrao = QStringLiteral("C:\\CRAVIX SYSTEM\\DROGAVIX\\LOXENDA.FDB");
const QString kServidorPadrao = QStringLiteral("localhost");
const QString kUsuarioPadrao = QStringLiteral("SYSDBA");

namespace {

const QString kSecao = QStringLiteral("Loxenda");

// Removes every character with a code of 32 or less from both ends.
QString Aparar(const QString &texto)
{
    int inicio = 0;
    int fim = texto.size();
    // Code 32 or less covers the space, tab, CR, LF and other control characters: "  host\r"
    // becomes "host".
    while (inicio < fim && texto[inicio].unicode() <= 32)
        ++inicio;
    while (fim > inicio && texto[fim - 1].unicode() <= 32)
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// The fixed folder keeps its Windows text on every platform, so either separator may end it.
QString SemSeparadorFinal(QString pasta)
{
    // Only one trailing separator is dropped, so "C:\\X\\" is shown as "C:\\X" in the warning
    // text.
    if (plataforma::TerminaEmSeparador(pasta) || pasta.endsWith(u'\\'))
        pasta.chop(1);
    return pasta;
}

// The fixed folder is a Windows place: elsewhere its text would name a file in the working folder.
QString PastaPadraoNesteSistema(const QString &pastaPadrao)
{
#ifdef _WIN32
    return pastaPadrao;
#else
    // Only the exact built-in folder is dropped elsewhere; a folder passed in by a test is kept as
    // given.
    return pastaPadrao == kPastaPadrao ? QString() : pastaPadrao;
#endif
}

QString CandidatoDoArgumento(const QString &argumento)
{
    // An empty argument, or one that is not an existing folder, is returned unchanged: it is
    // either a file path or something the later checks will reject.
    if (argumento.isEmpty() || !plataforma::ExistePasta(argumento))
        return argumento;
    // This avoids a doubled separator when the folder already ends in one.
    if (plataforma::TerminaEmSeparador(argumento))
        return argumento + kNomeIni;
    return argumento + plataforma::kSeparadorDePasta + kNomeIni;
}

QString LinhaFinalDosAvisos()
{
    return QStringLiteral("Cole este executável dentro da pasta do Drogavix (onde está o ") + kNomeIni
           + QStringLiteral(") e execute novamente.");
}

QString AvisoSemPasta(const QString &pastaPadrao)
{
    return QStringLiteral("PASTA DO DROGAVIX NÃO ENCONTRADA!") + kCrLf + kCrLf
           + QStringLiteral("Este executável não foi colado na pasta do Drogavix e a pasta padrão ")
           + SemSeparadorFinal(pastaPadrao) + QStringLiteral(" não existe neste computador.") + kCrLf + kCrLf
           + LinhaFinalDosAvisos();
}

QString AvisoIlegivel(const QString &arquivo, const QString &motivo)
{
    return kNomeIni.toUpper() + QStringLiteral(" NÃO PÔDE SER LIDO!") + kCrLf + kCrLf
           + QStringLiteral("O arquivo de configuração ") + arquivo + QStringLiteral(" existe, mas não pôde ser lido: ")
           + motivo + QStringLiteral(".") + kCrLf + kCrLf
           + QStringLiteral("Nada foi enviado ao servidor. Corrija o arquivo ou suas permissões e execute novamente.");
}

// One line for each candidate that is there but is not a file the search can take: the operator would
// otherwise never learn why the folder given was skipped.
QString CandidatosIgnorados(const QStringList &candidatos)
{
    QString linhas;
    for (const QString &candidato : candidatos) {
        const QString motivo = plataforma::PorQueNaoEhArquivo(candidato);
        if (!motivo.isEmpty())
            linhas += kCrLf + QStringLiteral("Ignorado: ") + candidato + QStringLiteral(" (") + motivo + QStringLiteral(")");
    }
    // The extra leading CRLF leaves a blank line between the warning and its list of ignored
    // places.
    return linhas.isEmpty() ? linhas : kCrLf + linhas;
}

QString AvisoSemArquivo(const QString &pastaPadrao)
{
    return kNomeIni.toUpper() + QStringLiteral(" NÃO ENCONTRADO!") + kCrLf + kCrLf
           + QStringLiteral("Este executável não foi colado na pasta do Drogavix e também não ")
           + QStringLiteral("existe ") + kNomeIni + QStringLiteral(" em ") + SemSeparadorFinal(pastaPadrao)
           + QStringLiteral(".") + kCrLf + kCrLf + LinhaFinalDosAvisos();
}

// The folder or file given explicitly holds no settings file.
QString AvisoAlvoSemConfiguracao(const QString &alvo, const QString &candidato)
{
    QString motivo;
    // With nothing at the path and no reason given, the message is either "Não existe" (the
    // argument itself was tried, since it was not a folder) or that the folder lacks the file.
    // Otherwise the reason the path is not a readable file is given.
    if (!plataforma::ExisteArquivo(candidato) && !plataforma::ExistePasta(candidato)
        && plataforma::PorQueNaoEhArquivo(candidato).isEmpty())
        motivo = candidato == alvo ? QString(QStringLiteral("Não existe: ") + (alvo.isEmpty() ? QStringLiteral("\"\"") : alvo))
                                   : QString(QStringLiteral("A pasta ") + alvo + QStringLiteral(" não tem o ") + kNomeIni
                                             + QStringLiteral("."));
    else
        motivo = candidato + QStringLiteral(" não é um arquivo que se possa ler (")
                 + plataforma::PorQueNaoEhArquivo(candidato) + QStringLiteral(").");
    return kNomeIni.toUpper() + QStringLiteral(" NÃO ENCONTRADO NO LUGAR INDICADO!") + kCrLf + kCrLf + motivo + kCrLf
           + kCrLf + QStringLiteral("Nenhum outro lugar foi procurado. Confira a pasta ou o arquivo indicado e execute "
                                    "novamente.");
}

} // namespace

LocaisDeBusca LocaisDeBusca::DoPrograma(int argc, char **argv)
{
    // value(1) is empty when there is no argument; soOArgumento keeps its false default here.
    return {plataforma::ArgumentosDoPrograma(argc, argv).value(1), plataforma::PastaDoExecutavel(), kPastaPadrao};
}

QString SenhaPadrao()
{
    return QStringLiteral(ZOZURO_SENHA_PADRAO);
}

void LerConfiguracao(const LocaisDeBusca &locais, const QString &senhaPadrao, Configuracao &config)
{
    // Defaults go in first, so every throw below leaves `config` holding the defaults with an
    // empty `iniUsado`.
    config = {kServidorPadrao, kCaminhoPadrao, kUsuarioPadrao, senhaPadrao, QString()};

    const QString doArgumento = CandidatoDoArgumento(locais.primeiroArgumento);
    // When the argument is the only place allowed, an empty argument or one that is not an
    // existing file stops the search before any other place is tried.
    if (locais.soOArgumento && (doArgumento.isEmpty() || !plataforma::ExisteArquivo(doArgumento)))
        throw EAvisoConfiguracao(AvisoAlvoSemConfiguracao(locais.primeiroArgumento, doArgumento));
    const QString pastaPadrao = PastaPadraoNesteSistema(locais.pastaPadrao);
    const QStringList candidatos = {
        doArgumento,
        locais.pastaDoExecutavel + kNomeIni,
        pastaPadrao.isEmpty() ? QString() : pastaPadrao + kNomeIni,
    };
    // The order gives priority: the argument, then the executable's folder, then the fixed folder.
    // Empty candidates are skipped.
    for (const QString &candidato : candidatos) {
        if (!candidato.isEmpty() && plataforma::ExisteArquivo(candidato)) {
            config.iniUsado = candidato;
            break;
        }
    }
    if (config.iniUsado.isEmpty()) {
        const QString ignorados = CandidatosIgnorados(candidatos);
        // The warning differs between a default folder that is missing (or not used on this
        // system) and one that exists without the file; the text shows the folder as configured.
        if (pastaPadrao.isEmpty() || !plataforma::ExistePasta(pastaPadrao))
            throw EAvisoConfiguracao(AvisoSemPasta(locais.pastaPadrao) + ignorados);
        throw EAvisoConfiguracao(AvisoSemArquivo(locais.pastaPadrao) + ignorados);
    }

    // Read once; a file that cannot be read stops here, before any default login goes to any server.
    const plataforma::ArquivoIni ini(config.iniUsado);
    if (!ini.Legivel()) {
        const QString arquivo = config.iniUsado;
        // This clears `iniUsado` so `config` never names a file that was not read.
        config.iniUsado.clear();
        throw EAvisoConfiguracao(AvisoIlegivel(arquivo, ini.Motivo()));
    }
    const auto ler = [&](const char *chave, const QString &padrao) {
        return ini.Valor(kSecao, QString::fromLatin1(chave), padrao);
    };
    // Server, path and user are trimmed; the password is kept exactly as written, so surrounding
    // spaces in it survive.
    config.servidor = Aparar(ler("Servidor", config.servidor));
    config.caminho = Aparar(ler("Caminho", config.caminho));
    config.usuario = Aparar(ler("Usuario", config.usuario));
    config.senha = ler("Senha", config.senha);

    // A server or path that trims to empty falls back to its default, while the user and password
    // may stay empty as read.
    if (config.servidor.isEmpty())
        config.servidor = kServidorPadrao;
    if (config.caminho.isEmpty())
        config.caminho = kCaminhoPadrao;
}
