#include "Textos.h"

#include <algorithm>

const QString kTituloAplicacao = QStringLiteral("Ridur Iduzodudidiz ZozuroRAV - CRAVIX SYSTEM");
const QString kCrLf = QStringLiteral("\r\n");

const QString kStatusLendoConfiguracao = QStringLiteral("Lendo configuração...");
const QString kStatusConectando = QStringLiteral("Conectando ao banco de dados...");
const QString kStatusAtivando = QStringLiteral("Ativando contingência nos caixas...");
const QString kStatusDesativando = QStringLiteral("Desativando contingência nos caixas...");
const QString kStatusLimpandoFim = QStringLiteral("Limpando fim da contingência...");
const QString kStatusDesconectando = QStringLiteral("Desconectando...");
const QString kStatusConferindo = QStringLiteral("Conferindo o que ficou gravado no banco...");

const QString kStatusDesativado = QStringLiteral("Contingência DESATIVADA");
const QString kStatusFalha = QStringLiteral("Falha na operação");
const QString kStatusAtencao = QStringLiteral("Atenção");
const QString kNadaAlterado = QStringLiteral("Nenhuma alteração foi feita no banco de dados.");
const QString kStatusIncompleta = QStringLiteral("Operação incompleta");
const QString kStatusNaoConfirmado = QStringLiteral("Resultado não confirmado");

const QString kPerguntaDesativar = QStringLiteral("Tem certeza que deseja DESATIVAR a contingência?");
const QString kExplicacaoDesativar =
    QStringLiteral("Todos os caixas voltarão a emitir NFC-e em modo normal (online) e a data de fim da contingência "
                   "será apagada.")
    + kCrLf + kCrLf + QStringLiteral("Faça isso somente quando a SEFAZ já estiver respondendo.");

QString TextoDaEspera(int segundos, int esperaMaxima)
{
    if (esperaMaxima <= 0 || segundos < kEsperaVisivel)
        return QString();
    // The step ends within its bound; a count that comes late to its end never reads past it.
    return QStringLiteral("aguardando o servidor: %1 s de %2").arg(std::min(segundos, esperaMaxima)).arg(esperaMaxima);
}

QString TextoGravandoFim(const QDateTime &fim, const Separadores &separadores)
{
    return QStringLiteral("Gravando fim da contingência: ") + FormatarMomento(fim, separadores, false)
           + QStringLiteral("...");
}

QString TextoStatusAtivado(const QDateTime &fim, const Separadores &separadores)
{
    return QStringLiteral("Contingência ATIVADA até ") + FormatarMomento(fim, separadores, true);
}

QString TextoDetalheConfiguracao(const QString &ini, const QString &servidor, const QString &caminho)
{
    return QStringLiteral("Configuração: ") + ini + kCrLf + QStringLiteral("Servidor: ") + servidor
           + QStringLiteral("   |   Banco: ") + caminho;
}

QString TextoContagem(int linhasMsaut, int linhasPadrao)
{
    return QStringLiteral("Caixas atualizados (MSAUT): %1   |   PADRAO: %2 registro(s)").arg(linhasMsaut).arg(linhasPadrao);
}

QString NomeDaOperacao(Desfecho::Operacao operacao)
{
    switch (operacao) {
    case Desfecho::Operacao::Ativacao:
        return QStringLiteral("ativar");
    case Desfecho::Operacao::Desativacao:
        return QStringLiteral("desativar");
    case Desfecho::Operacao::Situacao:
        break;
    }
    return QStringLiteral("situacao");
}

QString NomeDoDesfecho(Desfecho::Tipo tipo)
{
    switch (tipo) {
    case Desfecho::Tipo::Sucesso:
        return QStringLiteral("sucesso");
    case Desfecho::Tipo::Parcial:
        return QStringLiteral("parcial");
    case Desfecho::Tipo::Incerto:
        return QStringLiteral("incerto");
    case Desfecho::Tipo::AvisoDeConfiguracao:
        return QStringLiteral("aviso_de_configuracao");
    case Desfecho::Tipo::FimNaoFuturo:
        return QStringLiteral("fim_nao_futuro");
    case Desfecho::Tipo::Erro:
        break;
    }
    return QStringLiteral("erro");
}

QString TextoDoStatus(const Desfecho &desfecho, const Separadores &separadores)
{
    switch (desfecho.tipo) {
    case Desfecho::Tipo::Sucesso:
        if (desfecho.operacao == Desfecho::Operacao::Situacao)
            return QString();
        return desfecho.Desativacao() ? kStatusDesativado : TextoStatusAtivado(desfecho.fim, separadores);
    case Desfecho::Tipo::Parcial:
        return kStatusIncompleta;
    case Desfecho::Tipo::Incerto:
        return kStatusNaoConfirmado;
    case Desfecho::Tipo::AvisoDeConfiguracao:
    case Desfecho::Tipo::FimNaoFuturo:
        return kStatusAtencao;
    case Desfecho::Tipo::Erro:
        break;
    }
    return kStatusFalha;
}

QString LinhaDoResultado(const Desfecho &desfecho)
{
    if (!desfecho.ContagensConhecidas())
        return desfecho.conferencia;
    return TextoContagem(*desfecho.linhasMsaut, *desfecho.linhasPadrao);
}

QString TextoSucesso(bool desativar)
{
    return (desativar ? QStringLiteral("DESATIVAÇÃO") : QStringLiteral("ATIVAÇÃO"))
           + QStringLiteral(" DE CONTINGÊNCIA CONCLUÍDA COM SUCESSO EM TODOS OS CAIXAS!") + kCrLf + kCrLf
           + QStringLiteral("FECHE O ZOZURORAV E ABRA NOVAMENTE.");
}

QString DicaDoErro(EstadoDoCliente cliente)
{
    switch (cliente) {
    case EstadoDoCliente::NaoEncontrado:
        return QStringLiteral("fbclient.dll não encontrada ao lado do executável nem na instalação do Firebird 2.5 (x86).");
    case EstadoDoCliente::NaoCarregou:
        return QStringLiteral("fbclient.dll encontrada, mas não pôde ser carregada: use a do Firebird 2.5 de 32 bits.");
    case EstadoDoCliente::Ocupado:
        return QStringLiteral("Nada foi alterado: a mesma operação pode ser repetida assim que as linhas forem liberadas.");
    case EstadoDoCliente::ConexaoRecusada:
        return QStringLiteral("O servidor respondeu e recusou a conexão: confira se o loxenda.ini aponta para o banco "
                              "correto, com o usuário e a senha certos.");
    case EstadoDoCliente::Recusado:
        return QStringLiteral("O servidor respondeu e recusou a operação pelo motivo acima: corrija-o e execute "
                              "novamente.");
    case EstadoDoCliente::Carregado:
        break;
    }
    return QStringLiteral("Verifique se o Firebird está em execução no servidor e se o loxenda.ini aponta para o "
                          "servidor e banco corretos.");
}

QString TextoErro(bool desativar, const QString &mensagem, const QString &dica)
{
    const QString titulo = desativar ? QStringLiteral("ERRO AO DESATIVAR A CONTINGÊNCIA!")
                                     : QStringLiteral("ERRO AO ATIVAR A CONTINGÊNCIA!");
    return titulo + kCrLf + kCrLf + mensagem + kCrLf + kCrLf + dica;
}

QString TextoSemCaixas(const QString &ini, const QString &servidor, const QString &caminho)
{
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
    return QStringLiteral("A coluna PADRAO.fimcontigencianfce guarda só a data: o fim da contingência ficaria ")
           + FormatarMomento(guardado, separadores, true)
           + QStringLiteral(", que já passou. Escolha um dia a partir de amanhã.");
}

QString TextoFimPassouNaEspera(const QDateTime &fim, const Separadores &separadores)
{
    return QStringLiteral("O fim da contingência (") + FormatarMomento(fim, separadores, true)
           + QStringLiteral(") passou enquanto o comando esperava a vez no servidor, e por isso não foi gravado. "
                            "Escolha um fim no futuro.");
}

QString TextoLinhasPresasPelaPropriaOperacao()
{
    return QStringLiteral("as linhas ainda estão presas, muito provavelmente pela própria transação desta operação "
                          "cuja resposta se perdeu (ou por outro caixa): o servidor a desfaz ou confirma quando "
                          "perceber que aquela conexão caiu. Aguarde um minuto e confira.");
}

QString TextoConferenciaFalhou(const QString &motivo)
{
    return QStringLiteral("Não foi possível conferir o banco de dados: ") + motivo;
}

QString TextoConferido(const SituacaoDosCaixas &situacao, const QDateTime &agora, const Separadores &separadores)
{
    return QStringLiteral("Conferido no banco de dados agora: ") + TextoSituacao(situacao, agora, separadores);
}

namespace {

QString SobreOsCaixas(bool desativar, Desfecho::Gravado gravado, const SituacaoDosCaixas &lido)
{
    // Some terminals in contingency and some not, as the database was read.
    if (gravado == Desfecho::Gravado::Nao && lido.emContingencia > 0 && lido.emContingencia < lido.caixas)
        return QStringLiteral("Só %1 de %2 caixas ESTÃO em contingência").arg(lido.emContingencia).arg(lido.caixas);
    switch (gravado) {
    case Desfecho::Gravado::Sim:
        return desativar ? QStringLiteral("Os caixas JÁ VOLTARAM a emitir normalmente")
                         : QStringLiteral("Os caixas JÁ ESTÃO em contingência");
    case Desfecho::Gravado::Nao:
        return desativar ? QStringLiteral("Os caixas NÃO voltaram a emitir normalmente")
                         : QStringLiteral("Os caixas NÃO foram colocados em contingência");
    case Desfecho::Gravado::Incerto:
        break;
    }
    return desativar ? QStringLiteral("Não foi possível confirmar se os caixas voltaram a emitir normalmente")
                     : QStringLiteral("Não foi possível confirmar se os caixas passaram para contingência");
}

QString SobreOFim(bool desativar, Desfecho::Gravado gravado)
{
    const QString verbo = desativar ? QStringLiteral("apagado") : QStringLiteral("gravado");
    switch (gravado) {
    case Desfecho::Gravado::Sim:
        return QStringLiteral("o fim da contingência FOI ") + verbo;
    case Desfecho::Gravado::Nao:
        return QStringLiteral("o fim da contingência NÃO foi ") + verbo;
    case Desfecho::Gravado::Incerto:
        break;
    }
    return QStringLiteral("não foi possível confirmar se o fim da contingência foi ") + verbo;
}

} // namespace

QString TextoIncompleto(const Desfecho &desfecho)
{
    const bool desativar = desfecho.Desativacao();
    const QString operacao = desativar ? QStringLiteral("DESATIVAÇÃO") : QStringLiteral("ATIVAÇÃO");
    const QString titulo = desfecho.tipo == Desfecho::Tipo::Parcial
                               ? QString(operacao + QStringLiteral(" INCOMPLETA!"))
                               : QString(QStringLiteral("RESULTADO DA ") + operacao + QStringLiteral(" NÃO CONFIRMADO!"));
    QString texto = titulo + kCrLf + kCrLf + SobreOsCaixas(desativar, desfecho.caixasGravados, desfecho.situacao) + QStringLiteral("; ")
                    + SobreOFim(desativar, desfecho.fimGravado) + QStringLiteral(".") + kCrLf + kCrLf
                    + desfecho.mensagem;
    if (!desfecho.conferencia.isEmpty())
        texto += kCrLf + kCrLf + desfecho.conferencia;
    const QString repetir = desativar ? QStringLiteral("desativação") : QStringLiteral("ativação");
    texto += kCrLf + kCrLf;
    if (!desfecho.orientacao.isEmpty())
        texto += desfecho.orientacao;
    // Refused for a reason of the database's own, the same refusal would come again.
    else if (desfecho.cliente == EstadoDoCliente::Recusado)
        texto += QStringLiteral("Repetir agora não adianta: corrija antes o motivo acima; depois, repita a ") + repetir
                 + QStringLiteral(" (os dois comandos podem ser repetidos sem risco).");
    else
        texto += QStringLiteral("Repita a ") + repetir + QStringLiteral(": os dois comandos podem ser repetidos sem risco.");
    if (desfecho.tipo == Desfecho::Tipo::Incerto)
        texto += QStringLiteral(" Para ver a situação: RedevUzerurovodivZozuroRAV --situacao");
    return texto;
}

QString TextoOutraOperacao(bool desativar)
{
    return QStringLiteral("Outra ativação ou desativação da contingência nesta loja (em outra janela ou linha de "
                          "comando) alterou os caixas ao mesmo tempo que esta: ")
           + (desativar ? QStringLiteral("esta desativação") : QStringLiteral("esta ativação"))
           + QStringLiteral(" não alterou o fim da contingência, que ficou como a outra deixou.");
}

const QString kOrientacaoOutraOperacao =
    QStringLiteral("Confira a situação (RedevUzerurovodivZozuroRAV --situacao) e, só se ainda for preciso, repita a "
                   "operação desejada, uma de cada vez.");

QString TextoCaixasMantidos(bool desativar, const SituacaoDosCaixas &lido)
{
    const int fora = desativar ? lido.emContingencia : lido.caixas - lido.emContingencia;
    return QStringLiteral("O banco de dados manteve %1 de %2 caixas ").arg(fora).arg(lido.caixas)
           + (desativar ? QStringLiteral("em contingência") : QStringLiteral("fora da contingência"))
           + QStringLiteral(": um gatilho ou regra da loja na tabela msaut não aceitou a alteração.");
}

QString TextoFimNaoMantido(bool desativar)
{
    if (desativar)
        return QStringLiteral("O banco de dados manteve um fim da contingência na tabela PADRAO: um gatilho ou regra "
                              "da loja não deixou apagá-lo.");
    return QStringLiteral("O banco de dados não guardou o fim da contingência em todos os registros da tabela PADRAO: "
                          "um gatilho ou regra da loja mudou o valor gravado.");
}

const QString kOrientacaoRegraDaLoja =
    QStringLiteral("Repetir a operação não muda isso: confira a regra do banco de dados com o responsável pelo sistema "
                   "da loja.");
