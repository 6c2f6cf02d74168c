#include "Textos.h"

const QString kTituloAplicacao = QStringLiteral("Ridur Iduzodudidiz ZozuroRAV - CRAVIX SYSTEM");
const QString kCrLf = QStringLiteral("\r\n");

const QString kStatusLendoConfiguracao = QStringLiteral("Lendo configuração...");
const QString kStatusConectando = QStringLiteral("Conectando ao banco de dados...");
const QString kStatusAtivando = QStringLiteral("Ativando contingência nos caixas...");
const QString kStatusDesativando = QStringLiteral("Desativando contingência nos caixas...");
const QString kStatusLimpandoFim = QStringLiteral("Limpando fim da contingência...");
const QString kStatusDesconectando = QStringLiteral("Desconectando...");

const QString kStatusDesativado = QStringLiteral("Contingência DESATIVADA");
const QString kStatusFalha = QStringLiteral("Falha na operação");
const QString kStatusAtencao = QStringLiteral("Atenção");
const QString kNadaAlterado = QStringLiteral("Nenhuma alteração foi feita no banco de dados.");

const QString kPerguntaDesativar = QStringLiteral("Tem certeza que deseja DESATIVAR a contingência?");
const QString kExplicacaoDesativar =
    QStringLiteral("Todos os caixas voltarão a emitir NFC-e em modo normal (online) e a data de fim da contingência "
                   "será apagada.")
    + kCrLf + kCrLf + QStringLiteral("Faça isso somente quando a SEFAZ já estiver respondendo.");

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
