#include "LinhaDeComando.h"

#include "Apresentacao.h"
#include "ArgumentosDaLinha.h"
#include "ArgumentosDoPrograma.h"
#include "Arquivos.h"
#include "ClienteLocalizado.h"
#include "Configuracao.h"
#include "Console.h"
#include "Desfecho.h"
#include "EsperaNoTerminal.h"
#include "FimDoProcesso.h"
#include "NomesDoDesfecho.h"
#include "OperacaoDeContingencia.h"
#include "ProgressoDasLojas.h"
#include "RelatorioDaOperacao.h"
#include "SinaisDeTermino.h"
#include "Textos.h"
#include "TrabalhoDaOperacao.h"
#include "VariasLojas.h"
#include "Versao.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <optional>

namespace {

using Modo = ArgumentosDaLinha::Modo;

// The notice as written. On a terminal it may come while a wait line is shown, with no line end yet: it
// blanks that line first and takes its place, so the notice stands on a line of its own.
QString AvisoDeInterrupcao()
{
    const QString aviso = kInterrupcaoRecebida + u'\n';
    if (!plataforma::ErrosNumTerminal())
        return aviso;
    // Wider than any wait line, or the progress line of several shops.
    const int largura = int(std::max(TextoDaEspera(999, 999).size(), TextoDoProgresso(9999, 9999, 99).size()));
    return u'\r' + QString(largura, u' ') + u'\r' + aviso;
}

QString NomeDoModo(Modo modo)
{
    if (const std::optional<Desfecho::Operacao> operacao = OperacaoDoModo(modo))
        return NomeDaOperacao(*operacao);
    switch (modo) {
    case Modo::Ativar:
    case Modo::Desativar:
    case Modo::Situacao:
        break;
    case Modo::Ajuda:
        return QStringLiteral("ajuda");
    case Modo::Versao:
        return QStringLiteral("versao");
    case Modo::Nenhum:
        break;
    }
    return QString();
}

class RelatorioDaLinha : public RelatorioDaOperacao
{
public:
    // `espera`, when given, shows each step's wait on the terminal.
    RelatorioDaLinha(Apresentacao &apresentacao, EsperaNoTerminal *espera) : m_apresentacao(apresentacao), m_espera(espera) {}

    void Progresso(const QString &texto, int esperaMaxima) override
    {
        if (m_espera)
            m_espera->NovoPasso(esperaMaxima);
        m_apresentacao.Andamento(texto);
    }
    void Detalhe(const QString &texto) override
    {
        if (!texto.isEmpty())
            m_apresentacao.Andamento(texto);
    }

private:
    Apresentacao &m_apresentacao;
    EsperaNoTerminal *m_espera;
};

// The one job, its progress shown as it comes, until its one outcome.
Desfecho AteOFim(OperacaoDeContingencia &operacao, Desfecho::Operacao qual, const QDateTime &fim,
                 RelatorioDaOperacao &relatorio)
{
    TrabalhoDaOperacao trabalho(operacao);
    QEventLoop laco;
    Desfecho desfecho;
    QObject::connect(&trabalho, &TrabalhoDaOperacao::Progresso, &laco,
                     [&relatorio](const QString &texto, int esperaMaxima) { relatorio.Progresso(texto, esperaMaxima); });
    QObject::connect(&trabalho, &TrabalhoDaOperacao::Detalhe, &laco,
                     [&relatorio](const QString &texto) { relatorio.Detalhe(texto); });
    QObject::connect(&trabalho, &TrabalhoDaOperacao::Terminou, &laco, [&](const Desfecho &fim) {
        desfecho = fim;
        laco.quit();
    });
    trabalho.Iniciar(qual, fim);
    laco.exec();
    return desfecho;
}

// One run of the command line. It keeps the operation it ran, and with it the client library that
// operation loaded, for as long as it lives: the process may end before it goes (EncerrarOProcesso).
class ExecucaoDaLinha
{
public:
    ExecucaoDaLinha(Executavel executavel, SaidasDaLinha &saidas) : m_executavel(executavel), m_saidas(saidas) {}
    int Rodar(const QStringList &argumentos, const QString &pastaDoExecutavel, const QString &pastaPadrao);

private:
    int Atender(const ArgumentosDaLinha &pedido, const LocaisDeBusca &locais, Apresentacao &apresentacao);

    Executavel m_executavel;
    SaidasDaLinha &m_saidas;
    std::optional<OperacaoDeContingencia> m_operacao; // only a mode that reaches the database has one
    std::unique_ptr<ClienteMantido> m_cliente;        // several shops' client library, loaded once
};

int ExecucaoDaLinha::Atender(const ArgumentosDaLinha &pedido, const LocaisDeBusca &locais, Apresentacao &apresentacao)
{
    switch (pedido.modo) {
    case Modo::Ajuda:
        return apresentacao.Texto(QStringLiteral("uso"), TextoDeUso(m_executavel == Executavel::Console));
    case Modo::Versao:
        return apresentacao.Texto(QStringLiteral("versao"),
                                  QStringLiteral("RedevUzerurovodivZozuroRAV ") + VersaoDoPrograma() + u'\n');
    case Modo::Desativar:
        if (!pedido.confirmado)
            return apresentacao.SemConfirmacao();
        break;
    case Modo::Ativar:
    case Modo::Situacao:
        break;
    case Modo::Nenhum: // the arguments' reading already refused it
        return apresentacao.ErroDeUso(pedido.erro);
    }
    if (pedido.VariasLojas())
        return RodarVariasLojas(pedido, locais.pastaDoExecutavel, locais.pastaPadrao, m_saidas, apresentacao, m_cliente);
    m_operacao.emplace(locais, AgoraDoSistema);
    // Only a person at a terminal reads a wait as it goes; a script reads the outcome.
    std::optional<EsperaNoTerminal> espera;
    if (m_saidas.ErrosNumTerminal())
        espera.emplace([this](const QString &texto) { m_saidas.Erros(texto); });
    RelatorioDaLinha relatorio(apresentacao, espera ? &*espera : nullptr);
    const Desfecho desfecho = AteOFim(*m_operacao, OperacaoDoModo(pedido.modo).value(), pedido.fim, relatorio);
    espera.reset();
    m_saidas.ComecaODesfecho();
    return apresentacao.Mostrar(desfecho);
}

int ExecucaoDaLinha::Rodar(const QStringList &argumentos, const QString &pastaDoExecutavel, const QString &pastaPadrao)
{
    return ComRedeDeSeguranca(m_saidas, [&] {
        const QStringList efetivos = argumentos.isEmpty() && m_executavel == Executavel::Console
                                         ? QStringList {QStringLiteral("--ajuda")}
                                         : argumentos;
        const ArgumentosDaLinha pedido = InterpretarArgumentos(efetivos, QDate::currentDate());
        const std::unique_ptr<Apresentacao> apresentacao =
            pedido.json ? ApresentacaoEmJson(m_saidas, NomeDoModo(pedido.modo)) : ApresentacaoEmTexto(m_saidas);
        if (!pedido.erro.isEmpty())
            return apresentacao->ErroDeUso(pedido.erro);
        LocaisDeBusca locais {pedido.alvo, pastaDoExecutavel, pastaPadrao};
        locais.soOArgumento = pedido.temAlvo;
        return Atender(pedido, locais, *apresentacao);
    });
}

class SaidasPadrao : public SaidasDaLinha
{
public:
    // `interrupcoes` may go before this object does (the console left open at the end).
    explicit SaidasPadrao(const std::optional<plataforma::SinaisDeTermino> &interrupcoes)
        : m_interrupcoes(interrupcoes)
    {
    }

    // A failed write never stops the work under way: the database work goes on to its end, and the
    // failure is told once the outcome has been tried. No new shop of several begins after it.
    void Saida(const QString &texto) override
    {
        QString motivo;
        if (plataforma::Escrever(plataforma::Fluxo::Saida, texto, &motivo))
            return;
        m_saidaPerdida = true;
        if (m_falhaNaSaida.isEmpty())
            m_falhaNaSaida = motivo.isEmpty() ? QStringLiteral("?") : motivo;
    }
    bool Interrompida() const override { return m_saidaPerdida || (m_interrupcoes && m_interrupcoes->Recebido()); }
    bool SaidaPerdida() const override { return m_saidaPerdida; }
    void Erros(const QString &texto) override { plataforma::Escrever(plataforma::Fluxo::Erros, texto); }
    bool ErrosNumTerminal() const override { return plataforma::ErrosNumTerminal(); }
    // Progress lines lost before it are no failure of the outcome.
    void ComecaODesfecho() override { m_falhaNaSaida.clear(); }
    // An outcome that lost part of what it wrote to standard output: said on standard error, and no
    // success.
    int ConferirEscrita(int status)
    {
        if (m_falhaNaSaida.isEmpty())
            return status;
        Erros(QStringLiteral("ERRO: o desfecho não pôde ser escrito por inteiro na saída padrão (") + m_falhaNaSaida
              + QStringLiteral(").\n"));
        return status == kSaidaSucesso ? kSaidaErro : status;
    }

private:
    const std::optional<plataforma::SinaisDeTermino> &m_interrupcoes;
    QString m_falhaNaSaida; // why standard output first failed, since the outcome began
    std::atomic<bool> m_saidaPerdida {false}; // some write to standard output failed
};

// A windowed program with no console: everything is kept for a message box at the end.
class SaidasGuardadas : public SaidasDaLinha
{
public:
    QString texto;
    void Saida(const QString &parte) override { texto += parte; }
    void Erros(const QString &parte) override { texto += parte; }
};

} // namespace

int ComRedeDeSeguranca(SaidasDaLinha &saidas, const std::function<int()> &rodar)
{
    try {
        return rodar();
    } catch (const std::exception &erro) {
        saidas.Erros(LinhaDeErroInesperado(QString::fromLocal8Bit(erro.what())));
    } catch (...) {
        saidas.Erros(LinhaDeErroInesperado(QString()));
    }
    return kSaidaErro;
}

int RodarLinhaDeComando(const QStringList &argumentos, const QString &pastaDoExecutavel, const QString &pastaPadrao,
                        Executavel executavel, SaidasDaLinha &saidas)
{
    return ExecucaoDaLinha(executavel, saidas).Rodar(argumentos, pastaDoExecutavel, pastaPadrao);
}

int ExecutarLinhaDeComando(int argc, char **argv, Executavel executavel)
{
    const bool comConsole = plataforma::PrepararConsole();
    // Between the two statements, an interruption would leave the shop half-switched: the requests are
    // held from here, before any thread exists, and only noticed. Its Recebido says whether one came.
    std::optional<plataforma::SinaisDeTermino> interrupcoes;
    interrupcoes.emplace(AvisoDeInterrupcao());
    QCoreApplication app(argc, argv);
    const QStringList argumentos = plataforma::ArgumentosDoPrograma(argc, argv, plataforma::Vazios::Manter).mid(1);
    if (!comConsole) {
        SaidasGuardadas guardadas;
        const int status = RodarLinhaDeComando(argumentos, plataforma::PastaDoExecutavel(), kPastaPadrao, executavel,
                                               guardadas);
        plataforma::MostrarNumaCaixa(kTituloAplicacao, guardadas.texto, status != kSaidaSucesso);
        return status;
    }
    SaidasPadrao padrao(interrupcoes);
    ExecucaoDaLinha execucao(executavel, padrao);
    const int status =
        padrao.ConferirEscrita(execucao.Rodar(argumentos, plataforma::PastaDoExecutavel(), kPastaPadrao));
    // Started alone from Explorer, the console would close before anyone could read it.
    if (executavel == Executavel::Console && plataforma::SozinhoNoConsole()) {
        interrupcoes.reset(); // the work is done: Ctrl+C may close the console now
        padrao.Saida(QStringLiteral("\nPressione Enter para fechar.\n"));
        plataforma::EsperarEnter();
    }
    // Everything is written and the connection closed. What is left is freeing memory, which the
    // process's end does, and the client library's shutdown as `execucao` goes, which frees nothing more
    // and can take as long as the whole command: the process ends here, the library still loaded.
    plataforma::EncerrarOProcesso(status);
}
