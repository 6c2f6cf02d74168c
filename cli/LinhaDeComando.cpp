#include "LinhaDeComando.h"

#include "ArgumentosDaLinha.h"
#include "ArgumentosDoPrograma.h"
#include "Arquivos.h"
#include "Configuracao.h"
#include "Console.h"
#include "EAvisoConfiguracao.h"
#include "OperacaoDeContingencia.h"
#include "RelatorioDaOperacao.h"
#include "Textos.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextStream>
#include <algorithm>

namespace {

// Texts with CR LF breaks, one line each, in the stream's own line ends.
void Escrever(QTextStream &fluxo, const QString &texto)
{
    for (const QString &linha : texto.split(kCrLf))
        fluxo << linha << '\n';
    fluxo.flush();
}

class RelatorioDaLinha : public RelatorioDaOperacao
{
public:
    RelatorioDaLinha(QTextStream &saida, QTextStream &erros, const QDateTime &fim)
        : m_saida(saida), m_erros(erros), m_fim(fim)
    {
    }
    int Saida() const { return m_status; }

    void Progresso(const QString &texto) override { Escrever(m_saida, texto); }
    void Detalhe(const QString &texto) override
    {
        if (!texto.isEmpty())
            Escrever(m_saida, texto);
    }
    void Sucesso(bool desativar, int linhasMsaut, int linhasPadrao) override
    {
        Escrever(m_saida, TextoContagem(linhasMsaut, linhasPadrao));
        Escrever(m_saida, desativar ? kStatusDesativado : TextoStatusAtivado(m_fim, Separadores::DoLocal(QLocale::system())));
        Escrever(m_saida, TextoSucesso(desativar));
        m_status = kSaidaSucesso;
    }
    void Erro(bool desativar, const QString &mensagem, const QString &dica) override
    {
        Escrever(m_erros, kStatusFalha);
        Escrever(m_erros, TextoErro(desativar, mensagem, dica));
        m_status = kSaidaErro;
    }
    void Aviso(const QString &mensagem) override
    {
        Escrever(m_erros, kStatusAtencao);
        Escrever(m_erros, mensagem);
        Escrever(m_erros, kNadaAlterado);
        m_status = kSaidaAviso;
    }

private:
    QTextStream &m_saida;
    QTextStream &m_erros;
    QDateTime m_fim;
    int m_status = kSaidaErro;
};

int ErroDeUso(QTextStream &erros, const QString &erro)
{
    Escrever(erros, erro);
    erros << TextoDeUso();
    erros.flush();
    return kSaidaUso;
}

int Situacao(OperacaoDeContingencia &operacao, QTextStream &saida, QTextStream &erros)
{
    try {
        const SituacaoDosCaixas situacao = operacao.LerSituacao();
        Escrever(saida, TextoSituacao(situacao, QDateTime::currentDateTime(), Separadores::DoLocal(QLocale::system())));
        return kSaidaSucesso;
    } catch (const EAvisoConfiguracao &aviso) {
        Escrever(erros, kStatusAtencao);
        Escrever(erros, aviso.Message());
        return kSaidaAviso;
    } catch (const Exception &erro) {
        Escrever(erros, kStatusFalha);
        Escrever(erros, erro.Message() + kCrLf + kCrLf + DicaDoErro(operacao.SemBibliotecaCliente()));
        return kSaidaErro;
    }
}

int Trocar(OperacaoDeContingencia &operacao, const ArgumentosDaLinha &pedido, QTextStream &saida, QTextStream &erros)
{
    const bool desativar = pedido.modo == ArgumentosDaLinha::Modo::Desativar;
    if (desativar && !pedido.confirmado) {
        Escrever(erros, kPerguntaDesativar);
        Escrever(erros, kExplicacaoDesativar);
        Escrever(erros, QStringLiteral("Confirmação ausente: nada foi alterado. Para desativar, repita o comando "
                                       "com --sim."));
        return kSaidaUso;
    }
    if (!desativar) {
        try {
            ValidarFim(pedido.fim, QDateTime::currentDateTime(), Separadores::DoLocal(QLocale::system()));
        } catch (const EAvisoConfiguracao &aviso) {
            Escrever(erros, kStatusAtencao);
            Escrever(erros, aviso.Message());
            Escrever(erros, kNadaAlterado);
            return kSaidaUso;
        }
    }
    RelatorioDaLinha relatorio(saida, erros, pedido.fim);
    operacao.Executar(desativar, pedido.fim, relatorio);
    return relatorio.Saida();
}

} // namespace

bool PedeLinhaDeComando(int argc, char **argv)
{
    const QStringList argumentos = plataforma::ArgumentosDoPrograma(argc, argv);
    return std::any_of(argumentos.begin() + std::min<qsizetype>(1, argumentos.size()), argumentos.end(), EhOpcaoDeModo);
}

int RodarLinhaDeComando(const QStringList &argumentos, const QString &pastaDoExecutavel, const QString &pastaPadrao,
                        QTextStream &saida, QTextStream &erros)
{
    const ArgumentosDaLinha pedido = InterpretarArgumentos(argumentos, QDate::currentDate());
    if (!pedido.erro.isEmpty())
        return ErroDeUso(erros, pedido.erro);
    if (pedido.modo == ArgumentosDaLinha::Modo::Ajuda) {
        saida << TextoDeUso();
        saida.flush();
        return kSaidaSucesso;
    }
    OperacaoDeContingencia operacao({pedido.alvo, pastaDoExecutavel, pastaPadrao});
    if (pedido.modo == ArgumentosDaLinha::Modo::Situacao)
        return Situacao(operacao, saida, erros);
    return Trocar(operacao, pedido, saida, erros);
}

int ExecutarLinhaDeComando(int argc, char **argv)
{
    plataforma::PrepararConsole();
    QCoreApplication app(argc, argv);
    QTextStream saida(stdout);
    QTextStream erros(stderr);
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    saida.setCodec("UTF-8"); // Qt 6 writes UTF-8 whatever the locale; Qt 5 would follow it
    erros.setCodec("UTF-8");
#endif
    return RodarLinhaDeComando(plataforma::ArgumentosDoPrograma(argc, argv).mid(1), plataforma::PastaDoExecutavel(),
                               kPastaPadrao, saida, erros);
}
