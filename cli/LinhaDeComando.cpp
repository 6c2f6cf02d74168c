#include "LinhaDeComando.h"

#include "ArgumentosDaLinha.h"
#include "ArgumentosDoPrograma.h"
#include "Arquivos.h"
#include "Configuracao.h"
#include "Console.h"
#include "Desfecho.h"
#include "FimDoProcesso.h"
#include "InterrupcoesAdiadas.h"
#include "OperacaoDeContingencia.h"
#include "RelatorioDaOperacao.h"
#include "Textos.h"
#include "Versao.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <exception>
#include <optional>

namespace {

using Modo = ArgumentosDaLinha::Modo;

const QString kAvisoDeInterrupcao = QStringLiteral("Interrupção recebida: o programa termina assim que o trabalho no "
                                                   "banco de dados acabar e o desfecho for escrito.\n");

// Texts with CR LF breaks become lines with '\n' ends.
QString EmLinhas(const QString &texto)
{
    QString linhas = texto;
    linhas.replace(kCrLf, QStringLiteral("\n"));
    return linhas + u'\n';
}

Separadores DoUsuario()
{
    return Separadores::DoLocal(QLocale::system());
}

// The line that says which shop an outcome is about (never the password).
QString TextoDaLoja(const Desfecho &desfecho)
{
    return QStringLiteral("Loja: ") + desfecho.iniUsado + QStringLiteral("   |   Servidor: ") + desfecho.servidor
           + QStringLiteral("   |   Banco: ") + desfecho.caminho;
}

QString NomeDoModo(Modo modo)
{
    switch (modo) {
    case Modo::Ativar:
        return QStringLiteral("ativar");
    case Modo::Desativar:
        return QStringLiteral("desativar");
    case Modo::Situacao:
        return QStringLiteral("situacao");
    case Modo::Ajuda:
        return QStringLiteral("ajuda");
    case Modo::Versao:
        return QStringLiteral("versao");
    case Modo::Nenhum:
        break;
    }
    return QString();
}

int StatusDe(const Desfecho &desfecho)
{
    switch (desfecho.tipo) {
    case Desfecho::Tipo::Sucesso:
        return kSaidaSucesso;
    case Desfecho::Tipo::Parcial:
        return kSaidaParcial;
    case Desfecho::Tipo::AvisoDeConfiguracao:
        return kSaidaAviso;
    case Desfecho::Tipo::FimNaoFuturo:
        return kSaidaUso;
    case Desfecho::Tipo::Incerto:
    case Desfecho::Tipo::Erro:
        break;
    }
    return kSaidaErro;
}

QString NomeDoDesfecho(const Desfecho &desfecho)
{
    switch (desfecho.tipo) {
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

QString Iso(const QDateTime &momento)
{
    return momento.toString(Qt::ISODate);
}

QString NomeDoGravado(Desfecho::Gravado gravado)
{
    switch (gravado) {
    case Desfecho::Gravado::Sim:
        return QStringLiteral("sim");
    case Desfecho::Gravado::Nao:
        return QStringLiteral("nao");
    case Desfecho::Gravado::Incerto:
        break;
    }
    return QStringLiteral("incerto");
}

QJsonObject SituacaoEmJson(const SituacaoDosCaixas &situacao)
{
    QJsonArray fins;
    for (const QDateTime &fim : situacao.fins)
        fins.append(Iso(fim));
    return {{QStringLiteral("caixas"), situacao.caixas},
            {QStringLiteral("em_contingencia"), situacao.emContingencia},
            {QStringLiteral("fins"), fins}};
}

// The JSON text in ASCII alone, every other character as a \uXXXX escape: whatever code page a reader of
// a pipe or file assumes, it reads the same text. Outside strings JSON has only ASCII.
QString JsonEmAscii(const QByteArray &json)
{
    const QString texto = QString::fromUtf8(json);
    QString ascii;
    ascii.reserve(texto.size());
    for (const QChar c : texto) {
        if (c.unicode() < 0x80)
            ascii += c;
        else
            ascii += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return ascii;
}

// Prints an operation's outcome as text, or gathers it into one JSON object.
class Apresentacao
{
public:
    Apresentacao(SaidasDaLinha &saidas, bool json, Modo modo) : m_saidas(saidas), m_json(json)
    {
        if (modo != Modo::Nenhum)
            m_objeto.insert(QStringLiteral("operacao"), NomeDoModo(modo));
    }

    // Progress goes to standard output, or to standard error when the JSON object owns standard output.
    void Andamento(const QString &texto)
    {
        if (m_json)
            m_saidas.Erros(EmLinhas(texto));
        else
            m_saidas.Saida(EmLinhas(texto));
    }

    int Mostrar(const Desfecho &desfecho, Modo modo)
    {
        const int status = StatusDe(desfecho);
        if (m_json) {
            Anotar(desfecho, modo);
            return Terminar(NomeDoDesfecho(desfecho), status);
        }
        const bool lida = !desfecho.iniUsado.isEmpty();
        switch (desfecho.tipo) {
        case Desfecho::Tipo::Sucesso:
            if (modo == Modo::Situacao) {
                m_saidas.Saida(EmLinhas(TextoSituacao(desfecho.situacao, QDateTime::currentDateTime(), DoUsuario())));
            } else {
                // Read back after a lost answer, the state is what is known; the counts are not.
                m_saidas.Saida(EmLinhas(desfecho.conferido ? desfecho.conferencia
                                                           : TextoContagem(desfecho.linhasMsaut, desfecho.linhasPadrao)));
                m_saidas.Saida(EmLinhas(desfecho.desativar ? kStatusDesativado
                                                           : TextoStatusAtivado(desfecho.fim, DoUsuario())));
                m_saidas.Saida(EmLinhas(TextoSucesso(desfecho.desativar)));
            }
            m_saidas.Saida(EmLinhas(TextoDaLoja(desfecho)));
            break;
        case Desfecho::Tipo::Erro:
            m_saidas.Erros(EmLinhas(kStatusFalha));
            m_saidas.Erros(EmLinhas(modo == Modo::Situacao
                                        ? desfecho.mensagem + kCrLf + kCrLf + DicaDoErro(desfecho.cliente)
                                        : TextoErro(desfecho.desativar, desfecho.mensagem, DicaDoErro(desfecho.cliente))));
            if (lida)
                m_saidas.Erros(EmLinhas(TextoDaLoja(desfecho)));
            break;
        case Desfecho::Tipo::Parcial:
        case Desfecho::Tipo::Incerto:
            m_saidas.Erros(EmLinhas(desfecho.tipo == Desfecho::Tipo::Parcial ? kStatusIncompleta : kStatusNaoConfirmado));
            m_saidas.Erros(EmLinhas(TextoIncompleto(desfecho)));
            m_saidas.Erros(EmLinhas(TextoDaLoja(desfecho)));
            break;
        case Desfecho::Tipo::AvisoDeConfiguracao:
        case Desfecho::Tipo::FimNaoFuturo:
            m_saidas.Erros(EmLinhas(kStatusAtencao));
            m_saidas.Erros(EmLinhas(desfecho.mensagem));
            if (modo != Modo::Situacao)
                m_saidas.Erros(EmLinhas(kNadaAlterado));
            if (lida)
                m_saidas.Erros(EmLinhas(TextoDaLoja(desfecho)));
            break;
        }
        return status;
    }

    int ErroDeUso(const QString &erro)
    {
        if (m_json) {
            m_objeto.insert(QStringLiteral("mensagem"), erro);
            return Terminar(QStringLiteral("uso"), kSaidaUso);
        }
        m_saidas.Erros(erro + QStringLiteral(" Para ver o uso: RedevUzerurovodivZozuroRAV --ajuda\n"));
        return kSaidaUso;
    }

    int SemConfirmacao()
    {
        const QString falta = QStringLiteral("Confirmação ausente: nada foi alterado. Para desativar, repita o comando "
                                             "com --sim.");
        if (m_json) {
            m_objeto.insert(QStringLiteral("mensagem"), falta);
            return Terminar(QStringLiteral("sem_confirmacao"), kSaidaUso);
        }
        m_saidas.Erros(EmLinhas(kPerguntaDesativar));
        m_saidas.Erros(EmLinhas(kExplicacaoDesativar));
        m_saidas.Erros(EmLinhas(falta));
        return kSaidaUso;
    }

    int Texto(const QString &chave, const QString &texto)
    {
        if (m_json) {
            m_objeto.insert(chave, texto);
            return Terminar(QStringLiteral("sucesso"), kSaidaSucesso);
        }
        m_saidas.Saida(texto);
        return kSaidaSucesso;
    }

private:
    void Anotar(const Desfecho &desfecho, Modo modo)
    {
        if (!desfecho.iniUsado.isEmpty()) {
            m_objeto.insert(QStringLiteral("configuracao"), desfecho.iniUsado);
            m_objeto.insert(QStringLiteral("servidor"), desfecho.servidor);
            m_objeto.insert(QStringLiteral("banco"), desfecho.caminho);
        }
        if (modo == Modo::Ativar)
            m_objeto.insert(QStringLiteral("fim"), Iso(desfecho.fim));
        if (modo == Modo::Situacao) {
            const QJsonObject situacao = SituacaoEmJson(desfecho.situacao);
            for (auto it = situacao.begin(); desfecho.tipo == Desfecho::Tipo::Sucesso && it != situacao.end(); ++it)
                m_objeto.insert(it.key(), it.value());
        } else {
            AnotarGravacao(desfecho);
        }
        if (desfecho.tipo == Desfecho::Tipo::Sucesso)
            return;
        m_objeto.insert(QStringLiteral("mensagem"), desfecho.mensagem);
        if (desfecho.tipo == Desfecho::Tipo::Erro || desfecho.tipo == Desfecho::Tipo::Incerto)
            m_objeto.insert(QStringLiteral("dica"), DicaDoErro(desfecho.cliente));
    }

    // What an activation or a deactivation committed: the rows each statement changed (a count whose
    // commit's answer was lost is left out), each half's state when it is not plain success, and what
    // was read back after a lost answer.
    void AnotarGravacao(const Desfecho &desfecho)
    {
        const bool falhou = desfecho.tipo != Desfecho::Tipo::Sucesso;
        if (falhou && desfecho.tipo != Desfecho::Tipo::Parcial && desfecho.tipo != Desfecho::Tipo::Incerto
            && !desfecho.conferido)
            return;
        if (desfecho.linhasMsaut >= 0)
            m_objeto.insert(QStringLiteral("caixas_alterados"), desfecho.linhasMsaut);
        if (desfecho.linhasPadrao >= 0)
            m_objeto.insert(QStringLiteral("padroes_alterados"), desfecho.linhasPadrao);
        if (falhou || desfecho.conferido) {
            m_objeto.insert(QStringLiteral("caixas_gravados"), NomeDoGravado(desfecho.caixasGravados));
            m_objeto.insert(QStringLiteral("fim_gravado"), NomeDoGravado(desfecho.fimGravado));
        }
        if (desfecho.conferido)
            m_objeto.insert(QStringLiteral("conferido"), SituacaoEmJson(desfecho.situacao));
        else if (!desfecho.conferencia.isEmpty())
            m_objeto.insert(QStringLiteral("conferencia"), desfecho.conferencia);
    }

    int Terminar(const QString &desfecho, int status)
    {
        m_objeto.insert(QStringLiteral("desfecho"), desfecho);
        m_objeto.insert(QStringLiteral("status"), status);
        m_saidas.Saida(JsonEmAscii(QJsonDocument(m_objeto).toJson(QJsonDocument::Compact)) + u'\n');
        return status;
    }

    SaidasDaLinha &m_saidas;
    bool m_json;
    QJsonObject m_objeto;
};

class RelatorioDaLinha : public RelatorioDaOperacao
{
public:
    explicit RelatorioDaLinha(Apresentacao &apresentacao) : m_apresentacao(apresentacao) {}

    void Progresso(const QString &texto) override { m_apresentacao.Andamento(texto); }
    void Detalhe(const QString &texto) override
    {
        if (!texto.isEmpty())
            m_apresentacao.Andamento(texto);
    }

private:
    Apresentacao &m_apresentacao;
};

int Rodar(const ArgumentosDaLinha &pedido, const LocaisDeBusca &locais, Executavel executavel, Apresentacao &apresentacao,
          SaidasDaLinha &saidas)
{
    switch (pedido.modo) {
    case Modo::Ajuda:
        return apresentacao.Texto(QStringLiteral("uso"), TextoDeUso(executavel == Executavel::Console));
    case Modo::Versao:
        return apresentacao.Texto(QStringLiteral("versao"),
                                  QStringLiteral("RedevUzerurovodivZozuroRAV ") + VersaoDoPrograma() + u'\n');
    case Modo::Desativar:
        if (!pedido.confirmado)
            return apresentacao.SemConfirmacao();
        break;
    case Modo::Ativar:
    case Modo::Situacao:
    case Modo::Nenhum:
        break;
    }
    OperacaoDeContingencia operacao(locais);
    int status = kSaidaErro;
    if (pedido.modo == Modo::Situacao) {
        status = apresentacao.Mostrar(operacao.LerSituacao(), pedido.modo);
    } else {
        RelatorioDaLinha relatorio(apresentacao);
        status = apresentacao.Mostrar(operacao.Executar(pedido.modo == Modo::Desativar, pedido.fim, relatorio),
                                      pedido.modo);
    }
    return saidas.Concluida(status); // the operation, and the client it loaded, are still here
}

class SaidasPadrao : public SaidasDaLinha
{
public:
    // `encerrarAoConcluir`: nothing follows the outcome, so the process may end right after it.
    explicit SaidasPadrao(bool encerrarAoConcluir) : m_encerrarAoConcluir(encerrarAoConcluir) {}

    // A failed write never stops the run: the database work goes on to its end, and the failure is
    // told once the outcome has been tried.
    void Saida(const QString &texto) override
    {
        QString motivo;
        if (!plataforma::Escrever(plataforma::Fluxo::Saida, texto, &motivo) && m_falhaNaSaida.isEmpty())
            m_falhaNaSaida = motivo.isEmpty() ? QStringLiteral("?") : motivo;
    }
    void Erros(const QString &texto) override { plataforma::Escrever(plataforma::Fluxo::Erros, texto); }
    // The connection is closed and the outcome written: what is left is freeing memory, which the
    // process's end does, and the client library's shutdown, which can take as long as the whole command.
    int Concluida(int status) override
    {
        status = ConferirEscrita(status);
        if (m_encerrarAoConcluir)
            plataforma::EncerrarOProcesso(status);
        return status;
    }

    // Standard output that lost part of what was written: said on standard error (once), and no success.
    int ConferirEscrita(int status)
    {
        if (m_falhaNaSaida.isEmpty())
            return status;
        if (!m_falhaDita) {
            m_falhaDita = true;
            Erros(QStringLiteral("ERRO: o desfecho não pôde ser escrito por inteiro na saída padrão (") + m_falhaNaSaida
                  + QStringLiteral(").\n"));
        }
        return status == kSaidaSucesso ? kSaidaErro : status;
    }

private:
    bool m_encerrarAoConcluir;
    QString m_falhaNaSaida; // why standard output first failed
    bool m_falhaDita = false;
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

bool PedeLinhaDeComando(int argc, char **argv)
{
    return PedeALinhaDeComando(plataforma::ArgumentosDoPrograma(argc, argv).mid(1));
}

int ComRedeDeSeguranca(SaidasDaLinha &saidas, const std::function<int()> &rodar)
{
    try {
        return rodar();
    } catch (const std::exception &erro) {
        saidas.Erros(QStringLiteral("ERRO INESPERADO: ") + QString::fromLocal8Bit(erro.what()) + u'\n');
    } catch (...) {
        saidas.Erros(QStringLiteral("ERRO INESPERADO.\n"));
    }
    return kSaidaErro;
}

int RodarLinhaDeComando(const QStringList &argumentos, const QString &pastaDoExecutavel, const QString &pastaPadrao,
                        Executavel executavel, SaidasDaLinha &saidas)
{
    return ComRedeDeSeguranca(saidas, [&] {
        const QStringList efetivos = argumentos.isEmpty() && executavel == Executavel::Console
                                         ? QStringList {QStringLiteral("--ajuda")}
                                         : argumentos;
        const ArgumentosDaLinha pedido = InterpretarArgumentos(efetivos, QDate::currentDate());
        Apresentacao apresentacao(saidas, pedido.json, pedido.modo);
        if (!pedido.erro.isEmpty())
            return apresentacao.ErroDeUso(pedido.erro);
        LocaisDeBusca locais {pedido.alvo, pastaDoExecutavel, pastaPadrao};
        locais.soOArgumento = pedido.temAlvo;
        return Rodar(pedido, locais, executavel, apresentacao, saidas);
    });
}

int ExecutarLinhaDeComando(int argc, char **argv, Executavel executavel)
{
    // Between the two statements, an interruption would leave the shop half-switched.
    std::optional<plataforma::InterrupcoesAdiadas> interrupcoes;
    interrupcoes.emplace(kAvisoDeInterrupcao);
    const bool comConsole = plataforma::PrepararConsole();
    QCoreApplication app(argc, argv);
    const QStringList argumentos = plataforma::ArgumentosDoPrograma(argc, argv, plataforma::Vazios::Manter).mid(1);
    if (!comConsole) {
        SaidasGuardadas guardadas;
        const int status = RodarLinhaDeComando(argumentos, plataforma::PastaDoExecutavel(), kPastaPadrao, executavel,
                                               guardadas);
        plataforma::MostrarNumaCaixa(kTituloAplicacao, guardadas.texto, status != kSaidaSucesso);
        return status;
    }
    // Started alone from Explorer, the console would close before anyone could read it.
    const bool esperarEnter = executavel == Executavel::Console && plataforma::SozinhoNoConsole();
    SaidasPadrao padrao(!esperarEnter);
    const int status = padrao.ConferirEscrita(
        RodarLinhaDeComando(argumentos, plataforma::PastaDoExecutavel(), kPastaPadrao, executavel, padrao));
    if (esperarEnter) {
        interrupcoes.reset(); // the work is done: Ctrl+C may close the console now
        padrao.Saida(QStringLiteral("\nPressione Enter para fechar.\n"));
        plataforma::EsperarEnter();
    }
    return status;
}
