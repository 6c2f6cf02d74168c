/*
 * Builds the Portuguese texts the connection layer shows the operator. ExplicacaoDaRecusa looks at
 * a status vector's first error code and explains a few refusals, building the permission case
 * from that error's string arguments. ComExplicacao puts such a line ahead of the client's own
 * text. The rest are fixed messages or templates filled with counts, names and paths.
 */
#include "TextosDoBanco.h"


namespace {

// The texts that follow the first code of a status vector, up to the next code.
QStringList TextosDoPrimeiroErro(const fb::Status *status)
{
    QStringList textos;
    // Starting at status + 2 skips the first code and its value; the loop stops at the next code
    // or at the end, so only the first error's arguments are read.
    for (const fb::Status *p = status + 2; p[0] != fb::kArgEnd && p[0] != fb::kArgGds;) {
        // A counted string takes three values (kind, length, pointer) and is read with its length;
        // the other kinds take two.
        if (p[0] == fb::kArgCString) {
            textos << QString::fromUtf8(reinterpret_cast<const char *>(p[2]), int(p[1]));
            p += 3;
            continue;
        }
        // Numbers and any other two-value entries are stepped over without a text.
        if (p[0] == fb::kArgString || p[0] == fb::kArgInterpreted)
            textos << QString::fromUtf8(reinterpret_cast<const char *>(p[1]));
        p += 2;
    }
    return textos;
}

QString TextoSemPermissao(const QStringList &textos, const QString &usuario)
{
    // "no permission for UPDATE access to TABLE PADRAO": the privilege, the kind of object, its name.
    const QString privilegio = textos.value(0).toUpper();
    const QString tipo = textos.value(1).toUpper();
    const QString objeto = textos.value(2);
    // QStringList::value gives an empty string for a missing index, so a vector with fewer than
    // three texts falls to the general message.
    if (privilegio.isEmpty() || objeto.isEmpty())
        return QStringLiteral("O usuário %1 não tem permissão para o que o comando faz no banco de dados: quem "
                              "administra o banco precisa dar essa permissão a ele.")
            .arg(usuario);
    // TABLE is worded in Portuguese; any other kind stays in capitals, so PROCEDURE X reads
    // "PROCEDURE X".
    const QString naTabela = tipo == QStringLiteral("TABLE") ? QStringLiteral("na tabela ") : tipo + u' ';
    // %2 and %4 recur, so the GRANT line repeats privilege and object: UPDATE on PADRAO for CAIXA
    // gives GRANT UPDATE ON PADRAO TO CAIXA.
    return QStringLiteral("O usuário %1 não tem permissão de %2 %3%4 no banco de dados: quem administra o banco "
                          "precisa executar nele GRANT %2 ON %4 TO %1; até lá, repetir a operação não adianta.")
        .arg(usuario, privilegio, naTabela, objeto);
}

} // namespace

QString TextoServidorSemResposta(int segundos)
{
    // The unit follows the count: 1 gives "segundo", any other count, 0 included, gives
    // "segundos".
    return QStringLiteral("O servidor do banco de dados não respondeu em %1 %2: verifique se o servidor "
                          "está ligado e se a rede até ele funciona.")
        .arg(segundos)
        .arg(segundos == 1 ? QStringLiteral("segundo") : QStringLiteral("segundos"));
}

QString TextoServidorOcupado(int segundos)
{
    return QStringLiteral("O servidor do banco de dados está ligado, mas não concluiu o comando em %1 %2: ele estava "
                          "ocupado, esperando outra coisa no banco (uma linha presa por outro caixa ou programa, um "
                          "gatilho demorado). O comando foi cancelado; aguarde um momento e tente novamente.")
        .arg(segundos)
        .arg(segundos == 1 ? QStringLiteral("segundo") : QStringLiteral("segundos"));
}

QString TextoLinhasOcupadas()
{
    return QStringLiteral("Outro caixa ou programa está alterando as mesmas linhas agora: aguarde um momento e "
                          "tente novamente.");
}

QString ComExplicacao(const QString &explicacao, const QString &textoDoCliente)
{
    // The CR LF puts the explanation on a line of its own ahead of the client's text.
    return explicacao + QStringLiteral("\r\n") + textoDoCliente;
}

QString ExplicacaoDaRecusa(const fb::Status *status, const QString &usuario)
{
    // Only a vector that opens with an error code is examined; anything else gets no explanation.
    if (status[0] != fb::kArgGds)
        return {};
    // Only the first code is checked, so a refusal named further down the vector gets no
    // explanation.
    switch (status[1]) {
    case fb::kIscNoPriv:
        return TextoSemPermissao(TextosDoPrimeiroErro(status), usuario);
    // Both exception codes share one text; the exception's own message is the client's text that
    // follows it.
    case fb::kIscExcept:
    case fb::kIscExcept2:
        return QStringLiteral("Um gatilho (trigger) do banco de dados recusou a alteração, com a mensagem abaixo: é uma "
                              "regra do próprio banco da loja, e repetir a operação não adianta enquanto ela valer.");
    case fb::kIscReadOnlyDatabase:
        return QStringLiteral("O banco de dados está marcado como somente leitura no servidor: nada pode ser gravado "
                              "nele até que quem o administra o libere para gravação (gfix -mode read_write).");
    case fb::kIscShutdown:
        return QStringLiteral("O banco de dados está desligado (shutdown) no servidor: ninguém pode usá-lo até que "
                              "quem o administra o religue (gfix -online).");
    default:
        return {};
    }
}

namespace {

QString TextoCampoLongoDemais(const QString &campo)
{
    // Each field name carries its own adjective so that the gender agrees: "Nome de usuário
    // longo", "Senha longa".
    return QStringLiteral("%1 demais para o Firebird (mais de 255 bytes).").arg(campo);
}

} // namespace

QString TextoUsuarioLongoDemais()
{
    return TextoCampoLongoDemais(QStringLiteral("Nome de usuário longo"));
}

QString TextoSenhaLongaDemais()
{
    return TextoCampoLongoDemais(QStringLiteral("Senha longa"));
}

QString TextoMomentoInvalido(int posicao)
{
    return QStringLiteral("Valor de data/hora inválido no parâmetro %1.").arg(posicao);
}

QString TextoColunasDemais(int colunas)
{
    return QStringLiteral("A consulta tem colunas demais (%1).").arg(colunas);
}

QString TextoTipoDeColunaNaoSuportado(int tipo)
{
    return QStringLiteral("Tipo de coluna não suportado (%1).").arg(tipo);
}

QString TextoConexaoNaoConcluida()
{
    return QStringLiteral("A conexão com o banco de dados não foi concluída.");
}

QString TextoConexaoFechada()
{
    return QStringLiteral("A conexão com o banco de dados não está aberta.");
}

QString TextoSemTransacao()
{
    return QStringLiteral("Nenhuma transação ativa.");
}

QString TextoTransacaoJaAtiva()
{
    return QStringLiteral("Já existe uma transação ativa.");
}

QString TextoValorSemTipo()
{
    return QStringLiteral("Cada valor de parâmetro precisa de um tipo declarado.");
}

QString TextoParametrosDiferentes(int doComando, int recebidos)
{
    return QStringLiteral("O comando tem %1 parâmetro(s), mas recebeu %2 valor(es).").arg(doComando).arg(recebidos);
}

QString TextoSemContagemDeLinhas()
{
    return QStringLiteral("O servidor não informou quantas linhas o comando alterou.");
}

QString TextoBibliotecaNaoCarregada(const QString &caminho, const QString &erro)
{
    return QStringLiteral("Não foi possível carregar a biblioteca cliente do Firebird \"%1\": %2").arg(caminho, erro);
}

QString TextoNenhumaBibliotecaCarregada(const QStringList &padroes, const QStringList &erros)
{
    // The patterns are joined with commas and the loader's errors with semicolons, so the errors
    // stay apart from the list of names.
    return QStringLiteral("Não foi possível carregar a biblioteca cliente do Firebird (%1): %2")
        .arg(padroes.join(QStringLiteral(", ")), erros.join(QStringLiteral("; ")));
}

QString TextoNaoEhCliente(const QString &caminho, const QString &funcao)
{
    return QStringLiteral("A biblioteca \"%1\" não é uma biblioteca cliente do Firebird: falta a função %2.")
        .arg(caminho, funcao);
}
