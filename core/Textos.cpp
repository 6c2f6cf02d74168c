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
    case EstadoDoCliente::SemRecursoDoSistema:
        return QStringLiteral("Feche outros programas e tente novamente; se continuar, reinicie o computador.");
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

QString TextoErroInesperado(const QString &detalhe)
{
    const QString texto = QStringLiteral("Erro inesperado do programa");
    if (detalhe.isEmpty())
        return texto + u'.';
    return texto + QStringLiteral(": ") + detalhe;
}

QString TextoDoResultado(const Desfecho &desfecho)
{
    switch (desfecho.tipo) {
    case Desfecho::Tipo::Sucesso:
        return TextoSucesso(desfecho.Desativacao());
    case Desfecho::Tipo::Parcial:
    case Desfecho::Tipo::Incerto:
        return TextoIncompleto(desfecho);
    case Desfecho::Tipo::AvisoDeConfiguracao:
    case Desfecho::Tipo::FimNaoFuturo:
        return desfecho.mensagem;
    case Desfecho::Tipo::Erro:
        break;
    }
    return TextoErro(desfecho.Desativacao(), desfecho.mensagem, DicaDoErro(desfecho.cliente));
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

QString TextoFimGuardadoJaPassou(const QDateTime &guardado, const Separadores &separadores)
{
    return QStringLiteral("A coluna PADRAO.fimcontigencianfce guarda só a data: o fim da contingência ficaria ")
           + FormatarMomento(guardado, separadores, true)
           + QStringLiteral(", que já passou. Escolha um dia a partir de amanhã.");
}

QString TextoLinhasPresasPelaPropriaOperacao()
{
    return QStringLiteral("as linhas ainda estão presas, muito provavelmente pela própria transação desta operação "
                          "cuja resposta se perdeu (ou por outro caixa): o servidor a desfaz ou confirma quando "
                          "perceber que aquela conexão caiu. Aguarde um minuto e confira.");
}

QString TextoConferido(const SituacaoDosCaixas &situacao, const QDateTime &agora, const Separadores &separadores)
{
    return QStringLiteral("Conferido no banco de dados agora: ") + TextoSituacao(situacao, agora, separadores);
}

namespace {

QString SobreOsCaixas(bool desativar, Desfecho::Gravado gravado)
{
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
    QString texto = titulo + kCrLf + kCrLf + SobreOsCaixas(desativar, desfecho.caixasGravados) + QStringLiteral("; ")
                    + SobreOFim(desativar, desfecho.fimGravado) + QStringLiteral(".") + kCrLf + kCrLf
                    + desfecho.mensagem;
    if (!desfecho.conferencia.isEmpty())
        texto += kCrLf + kCrLf + desfecho.conferencia;
    const QString repetir = desativar ? QStringLiteral("Repita a desativação") : QStringLiteral("Repita a ativação");
    texto += kCrLf + kCrLf + repetir + QStringLiteral(": os dois comandos podem ser repetidos sem risco.");
    if (desfecho.tipo == Desfecho::Tipo::Incerto)
        texto += QStringLiteral(" Para ver a situação: RedevUzerurovodivZozuroRAV --situacao");
    return texto;
}
