/*
 * Builds every text the operator reads, in Portuguese, for both the window and the command line.
 * Fixed wording lives in QString constants, and small stateless functions assemble the rest from
 * counts, moments and settings. Moments go through FormatarMomento with the caller's Separadores,
 * so dates follow whatever locale the caller passes. Paragraphs are separated by kCrLf written
 * twice. The constants are namespace-scope globals built at static initialization in definition
 * order, which is why kCrLf comes before the constants that concatenate it.
 */
#include "Textos.h"

#include <algorithm>

const QString kTituloAplicacao = QStringLiteral("Ridur Iduzodudidiz ZozuroRAV - CRAVIX SYSTEM");
// The line break inside a paragraph; written twice, it leaves the blank line between paragraphs in
// every multi-paragraph text here.
const QString kCrLf = QStringLiteral("\r\n");

const QString kStatusLendoConfiguracao = QStringLiteral("Lendo configuração...");
const QString kStatusConectando = QStringLiteral("Conectando ao banco de dados...");
const QString kStatusAtivando = QStringLiteral("Ativando contingência nos caixas...");
const QString kStatusDesativando = QStringLiteral("Desativando contingência nos caixas...");
const QString kStatusLimpandoFim = QStringLiteral("Limpando fim da contingência...");
const QString kStatusDesconectando = QStringLiteral("Desconectando...");
const QString kStatusConferindo = QStringLiteral("Conferindo o que ficou gravado no banco...");

const QString kInterrupcaoRecebida = QStringLiteral("Interrupção recebida: o programa termina assim que o trabalho no "
                                                    "banco de dados acabar e o desfecho for escrito.");
const QString kErroSemThread = QStringLiteral(
    "O sistema não deixou a operação começar (não criou a linha de execução). Nada foi alterado.");

const QString kStatusDesativado = QStringLiteral("Contingência DESATIVADA");
const QString kStatusFalha = QStringLiteral("Falha na operação");
const QString kStatusAtencao = QStringLiteral("Atenção");
const QString kNadaAlterado = QStringLiteral("Nenhuma alteração foi feita no banco de dados.");
const QString kStatusIncompleta = QStringLiteral("Operação incompleta");
const QString kStatusNaoConfirmado = QStringLiteral("Resultado não confirmado");

const QString kPerguntaDesativar = QStringLiteral("Tem certeza que deseja DESATIVAR a contingência?");
// Concatenates kCrLf during static initialization, which works only because kCrLf is defined
// earlier in this same file and so is already built.
const QString kExplicacaoDesativar =
    QStringLiteral("Todos os caixas voltarão a emitir NFC-e em modo normal (online) e a data de fim da contingência "
                   "será apagada.")
    + kCrLf + kCrLf + QStringLiteral("Faça isso somente quando a SEFAZ já estiver respondendo.");

QString TextoDaEspera(int segundos, int esperaMaxima)
{
    // An esperaMaxima of zero or less marks a step that waits on no server, so it gets no counter
    // at all. Below kEsperaVisivel seconds the text is also empty, so brief waits show nothing: 1
    // s of 20 yields an empty string.
    if (esperaMaxima <= 0 || segundos < kEsperaVisivel)
        return QString();
    // The step ends within its bound; a count that comes late to its end never reads past it.
    return QStringLiteral("aguardando o servidor: %1 s de %2").arg(std::min(segundos, esperaMaxima)).arg(esperaMaxima);
}

QString TextoGravandoFim(const QDateTime &fim, const Separadores &separadores)
{
    // Passes false to FormatarMomento where TextoStatusAtivado passes true; per the header's
    // examples, only the true form joins date and time with "às".
    return QStringLiteral("Gravando fim da contingência: ") + FormatarMomento(fim, separadores, false)
           + QStringLiteral("...");
}

QString TextoStatusAtivado(const QDateTime &fim, const Separadores &separadores)
{
    return QStringLiteral("Contingência ATIVADA até ") + FormatarMomento(fim, separadores, true);
}

QString TextoDetalheConfiguracao(const QString &ini, const QString &servidor, const QString &caminho)
{
    // Two lines: the settings file first, then server and database path on one line separated by a
    // padded bar.
    return QStringLiteral("Configuração: ") + ini + kCrLf + QStringLiteral("Servidor: ") + servidor
           + QStringLiteral("   |   Banco: ") + caminho;
}

QString TextoContagem(int linhasMsaut, int linhasPadrao)
{
    // Both counts are printed exactly as given. LinhaDoResultado calls this only once it has
    // checked that both counts are known.
    return QStringLiteral("Caixas atualizados (MSAUT): %1   |   PADRAO: %2 registro(s)").arg(linhasMsaut).arg(linhasPadrao);
}

QString TextoSucesso(bool desativar)
{
    // Only the leading word depends on the direction. The closing instruction to reopen the
    // program is the same for activation and deactivation.
    return (desativar ? QStringLiteral("DESATIVAÇÃO") : QStringLiteral("ATIVAÇÃO"))
           + QStringLiteral(" DE CONTINGÊNCIA CONCLUÍDA COM SUCESSO EM TODOS OS CAIXAS!") + kCrLf + kCrLf
           + QStringLiteral("FECHE O ZOZURORAV E ABRA NOVAMENTE.");
}

QString DicaDoErro(EstadoDoCliente cliente)
{
    // Each client-library state with advice of its own returns inside the switch. Carregado breaks
    // out to the general hint about the server and the settings file, and so does any value
    // outside the listed cases.
    switch (cliente) {
    case EstadoDoCliente::NaoEncontrado:
        return QStringLiteral("fbclient.dll não encontrada ao lado do executável nem na instalação do Firebird 2.5 (x86).");
    case EstadoDoCliente::NaoCarregou:
        return QStringLiteral("fbclient.dll encontrada, mas não pôde ser carregada: use a do Firebird 2.5 de 32 bits.");
    case EstadoDoCliente::Ocupado:
        // Ocupado: the rows were held, and the text tells the operator nothing changed, so the
        // same command can simply be run again.
        return QStringLiteral("Nada foi alterado: a mesma operação pode ser repetida assim que as linhas forem liberadas.");
    case EstadoDoCliente::ConexaoRecusada:
        return QStringLiteral("O servidor respondeu e recusou a conexão: confira se o loxenda.ini aponta para o banco "
                              "correto, com o usuário e a senha certos.");
    case EstadoDoCliente::Recusado:
        return QStringLiteral("O servidor respondeu e recusou a operação pelo motivo acima: corrija-o e execute "
                              "novamente.");
    case EstadoDoCliente::SemRecursoDoSistema:
        return QStringLiteral("Feche outros programas e tente novamente; se continuar, reinicie o computador.");
    case EstadoDoCliente::Carregado:
        break;
    }
    // The general hint, reached once a client library has loaded and no more specific cause is
    // known.
    return QStringLiteral("Verifique se o Firebird está em execução no servidor e se o loxenda.ini aponta para o "
                          "servidor e banco corretos.");
}

QString TextoErro(bool desativar, const QString &mensagem, const QString &dica)
{
    // The title names the direction. The message and the hint then follow as separate paragraphs,
    // so an empty dica still leaves the two line breaks before it.
    const QString titulo = desativar ? QStringLiteral("ERRO AO DESATIVAR A CONTINGÊNCIA!")
                                     : QStringLiteral("ERRO AO ATIVAR A CONTINGÊNCIA!");
    return titulo + kCrLf + kCrLf + mensagem + kCrLf + kCrLf + dica;
}

QString TextoErroInesperado(const QString &detalhe)
{
    // The catch-all branch of ExecutarAteODesfecho passes an empty detail; that case drops the
    // colon instead of ending on ": ".
    if (detalhe.isEmpty())
        return QStringLiteral("Erro inesperado do programa.");
    return QStringLiteral("Erro inesperado do programa: ") + detalhe;
}

QString LinhaDeErroInesperado(const QString &detalhe)
{
    // Ends with a single '\n' rather than kCrLf because it is written as one line to standard
    // error.
    if (detalhe.isEmpty())
        return QStringLiteral("ERRO INESPERADO.\n");
    return QStringLiteral("ERRO INESPERADO: ") + detalhe + u'\n';
}

QString TextoSemCaixas(const QString &ini, const QString &servidor, const QString &caminho)
{
    // Names the database path and server inline, then sends the operator to the settings file
    // (ini) to correct them.
    return QStringLiteral("NENHUM CAIXA CADASTRADO NA TABELA MSAUT!") + kCrLf + kCrLf
           + QStringLiteral("O banco de dados ") + caminho + QStringLiteral(" no servidor ") + servidor
           + QStringLiteral(" não tem nenhum caixa na tabela msaut: provavelmente não é o banco da loja.") + kCrLf
           + kCrLf + QStringLiteral("Confira o Caminho e o Servidor em ") + ini + QStringLiteral(" e execute novamente.");
}

QString TextoPadraoVazia()
{
    return QStringLiteral("A tabela PADRAO não tem nenhum registro: o fim da contingência não tem onde ser gravado. "
                          "Confira se o loxenda.ini aponta para o banco da loja.");
}

const QString kOrientacaoPadraoVazia =
    QStringLiteral("Repetir a ativação não muda isso: se o banco for mesmo o da loja, confira a tabela PADRAO com o "
                   "responsável pelo sistema da loja.");

QString TextoFimGuardadoJaPassou(const QDateTime &guardado, const Separadores &separadores)
{
    // guardado is the moment the column would actually keep (the chosen day alone), printed in the
    // full form with time. This shows that it already lies in the past.
    return QStringLiteral("A coluna PADRAO.fimcontigencianfce guarda só a data: o fim da contingência ficaria ")
           + FormatarMomento(guardado, separadores, true)
           + QStringLiteral(", que já passou. Escolha um dia a partir de amanhã.");
}

QString TextoFimPassouNaEspera(const QDateTime &fim, const Separadores &separadores)
{
    // fim is printed in the full form; the text asks for a later moment because nothing was
    // written.
    return QStringLiteral("O fim da contingência (") + FormatarMomento(fim, separadores, true)
           + QStringLiteral(") passou enquanto o comando esperava a vez no servidor, e por isso não foi gravado. "
                            "Escolha um fim no futuro.");
}

QString TextoLinhasPresasPelaPropriaOperacao()
{
    // Has no parameters: the advice is the same whatever operation found the rows held.
    return QStringLiteral("as linhas ainda estão presas, muito provavelmente pela própria transação desta operação "
                          "cuja resposta se perdeu (ou por outro caixa): o servidor a desfaz ou confirma quando "
                          "perceber que aquela conexão caiu. Aguarde um minuto e confira.");
}

QString TextoConferenciaFalhou(const QString &motivo)
{
    // motivo is appended as given after the colon.
    return QStringLiteral("Não foi possível conferir o banco de dados: ") + motivo;
}

QString TextoConferido(const SituacaoDosCaixas &situacao, const QDateTime &agora, const Separadores &separadores)
{
    // TextoSituacao does the describing; agora is passed through so the state is judged as of the
    // moment of the read.
    return QStringLiteral("Conferido no banco de dados agora: ") + TextoSituacao(situacao, agora, separadores);
}

QString TextoOutraOperacao(bool desativar)
{
    // Only the final noun depends on the direction: "esta desativação" or "esta ativação".
    return QStringLiteral("Outra ativação ou desativação da contingência nesta loja (em outra janela ou linha de "
                          "comando) alterou os caixas ao mesmo tempo que esta: ")
           + (desativar ? QStringLiteral("esta desativação") : QStringLiteral("esta ativação"))
           + QStringLiteral(" não alterou o fim da contingência, que ficou como a outra deixou.");
}

const QString kOrientacaoOutraOperacao =
    QStringLiteral("Confira a situação (RedevUzerurovodivZozuroRAV --situacao) e, só se ainda for preciso, repita a "
                   "operação desejada, uma de cada vez.");

namespace {

// The terminals not at the value written, as the operator reads them: in contingency after a deactivation
// when that is all they are, otherwise without the value ('N' issues normally; 'S', 'y' or NULL is neither).
QString ForaDoValor(bool desativar, const SituacaoDosCaixas &lido)
{
    // Terminals not at the target value. For example, caixas 10 with NoAlvo 7 gives "3 de 10
    // caixas ".
    const int fora = lido.caixas - lido.NoAlvo(desativar);
    const QString quantos = QStringLiteral("%1 de %2 caixas ").arg(fora).arg(lido.caixas);
    // For an activation, anything short of the target is described simply as outside contingency.
    if (!desativar)
        return quantos + QStringLiteral("fora da contingência");
    // For a deactivation with comOutroValor 0, every terminal off 'N' is in contingency. Otherwise
    // some hold another value, so the wording names only the missing 'N'.
    if (lido.comOutroValor == 0)
        return quantos + QStringLiteral("em contingência");
    return quantos + QStringLiteral("sem o valor 'N' (emissão normal)");
}

} // namespace

QString TextoCaixasMantidos(bool desativar, const SituacaoDosCaixas &lido)
{
    // Blames a rule on msaut because the terminals' own update was not kept.
    return QStringLiteral("O banco de dados manteve ") + ForaDoValor(desativar, lido)
           + QStringLiteral(": um gatilho ou regra da loja na tabela msaut não aceitou a alteração.");
}

QString TextoCaixasMudadosPeloFim(bool desativar, const SituacaoDosCaixas &lido)
{
    // Blames PADRAO because the terminals changed during the end moment's statement, not during
    // their own.
    return QStringLiteral("Ao gravar o fim da contingência, o banco de dados deixou ") + ForaDoValor(desativar, lido)
           + QStringLiteral(": um gatilho ou regra da loja na tabela PADRAO alterou a tabela msaut.");
}

QString TextoFimNaoMantido(bool desativar)
{
    // A deactivation left an end moment in place; an activation found some PADRAO row not holding
    // the value written.
    if (desativar)
        return QStringLiteral("O banco de dados manteve um fim da contingência na tabela PADRAO: um gatilho ou regra "
                              "da loja não deixou apagá-lo.");
    return QStringLiteral("O banco de dados não guardou o fim da contingência em todos os registros da tabela PADRAO: "
                          "um gatilho ou regra da loja mudou o valor gravado.");
}

// Shared advice for every case where a rule in the shop's database undid the write, since
// repeating the operation meets the same rule.
const QString kOrientacaoRegraDaLoja =
    QStringLiteral("Repetir a operação não muda isso: confira a regra do banco de dados com o responsável pelo sistema "
                   "da loja.");
