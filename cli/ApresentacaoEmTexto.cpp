/*
 * Turns a command-line outcome into plain text. Success, progress and requested texts go to
 * standard output; the other outcome kinds, usage errors and a missing confirmation go to standard
 * error. EmTexto implements Apresentacao. Its Mostrar picks the lines by the outcome's kind and
 * returns the exit status that StatusDoTipo gives for that kind. Dates and numbers follow the
 * system locale's separators, read again at each use.
 */
#include "Apresentacao.h"

#include "ApresentacaoDasConexoes.h"
#include "LinhaDeComando.h"
#include "Textos.h"
#include "TextosDoDesfecho.h"

#include <QLocale>

namespace {

Separadores DoUsuario()
{
    return Separadores::DoLocal(QLocale::system());
}

// The line that says which shop an outcome is about (never the password).
QString TextoDaLoja(const Desfecho &desfecho)
{
    // The labels are written even when a field is empty, so the line keeps the same shape.
    return QStringLiteral("Loja: ") + desfecho.iniUsado + QStringLiteral("   |   Servidor: ") + desfecho.servidor
           + QStringLiteral("   |   Banco: ") + desfecho.caminho;
}

class EmTexto : public Apresentacao
{
public:
    explicit EmTexto(SaidasDaLinha &saidas) : m_saidas(saidas) {}

    // Progress shares standard output with the results, so nothing here is kept apart for a script
    // to parse.
    void Andamento(const QString &texto) override { m_saidas.Saida(EmLinhas(texto)); }

    int Mostrar(const Desfecho &desfecho) override
    {
        switch (desfecho.tipo) {
        case Desfecho::Tipo::Sucesso:
            MostrarSucesso(desfecho);
            break;
        case Desfecho::Tipo::Erro:
            m_saidas.Erros(EmLinhas(TextoDoStatus(desfecho, DoUsuario())));
            // For a status query, the message and its hint are separated by a blank line (two
            // kCrLf). Activation and deactivation show their result text instead.
            m_saidas.Erros(EmLinhas(desfecho.operacao == Desfecho::Operacao::Situacao
                                        ? desfecho.mensagem + kCrLf + kCrLf + DicaDoDesfecho(desfecho)
                                        : TextoDoResultado(desfecho)));
            MostrarLojaEmErros(desfecho);
            break;
        case Desfecho::Tipo::Parcial:
        case Desfecho::Tipo::Incerto:
            m_saidas.Erros(EmLinhas(TextoDoStatus(desfecho, DoUsuario())));
            m_saidas.Erros(EmLinhas(TextoIncompleto(desfecho)));
            MostrarConexoes(desfecho, &SaidasDaLinha::Erros);
            MostrarLojaEmErros(desfecho);
            break;
        case Desfecho::Tipo::AvisoDeConfiguracao:
        case Desfecho::Tipo::FimNaoFuturo:
            m_saidas.Erros(EmLinhas(TextoDoStatus(desfecho, DoUsuario())));
            m_saidas.Erros(EmLinhas(desfecho.mensagem));
            // Only activation and deactivation add the notice that nothing was altered, since a
            // status query changes nothing anyway.
            if (desfecho.operacao != Desfecho::Operacao::Situacao)
                m_saidas.Erros(EmLinhas(kNadaAlterado));
            MostrarLojaEmErros(desfecho);
            break;
        }
        return StatusDoTipo(desfecho.tipo);
    }

    int ErroDeUso(const QString &erro) override
    {
        // This is not passed through EmLinhas: the usage hint ends the line itself with its own
        // '\n'.
        m_saidas.Erros(erro + QStringLiteral(" Para ver o uso: RedevUzerurovodivZozuroRAV --ajuda\n"));
        return kSaidaUso;
    }

    int SemConfirmacao() override
    {
        m_saidas.Erros(EmLinhas(kPerguntaDesativar));
        m_saidas.Erros(EmLinhas(kExplicacaoDesativar));
        m_saidas.Erros(EmLinhas(TextoSemConfirmacao()));
        return kSaidaUso;
    }

    // The key matters only to the JSON form. The text is written as given, with no line end added.
    int Texto(const QString &, const QString &texto) override
    {
        m_saidas.Saida(texto);
        return kSaidaSucesso;
    }

private:
    void MostrarSucesso(const Desfecho &desfecho)
    {
        // A status query shows only the boxes' state. The other operations show the result line,
        // the status and the success text, in that order.
        if (desfecho.operacao == Desfecho::Operacao::Situacao) {
            m_saidas.Saida(EmLinhas(TextoSituacao(desfecho.situacao, desfecho.agora, DoUsuario())));
        } else {
            m_saidas.Saida(EmLinhas(LinhaDoResultado(desfecho)));
            m_saidas.Saida(EmLinhas(TextoDoStatus(desfecho, DoUsuario())));
            m_saidas.Saida(EmLinhas(TextoSucesso(desfecho.Desativacao())));
        }
        MostrarConexoes(desfecho, &SaidasDaLinha::Saida);
        m_saidas.Saida(EmLinhas(TextoDaLoja(desfecho)));
    }

    // The other connections, on the stream the outcome went to.
    void MostrarConexoes(const Desfecho &desfecho, void (SaidasDaLinha::*saida)(const QString &))
    {
        // The member-function pointer picks the stream, so the connection lines follow the
        // outcome: standard output on success, standard error for a partial or uncertain outcome.
        for (const QString &linha : LinhasDasConexoesDoDesfecho(desfecho))
            (m_saidas.*saida)(linha + u'\n');
    }

    // Once the settings were read, the shop the outcome is about.
    void MostrarLojaEmErros(const Desfecho &desfecho)
    {
        // An empty iniUsado means the settings were never read, so there is no shop to name.
        if (!desfecho.iniUsado.isEmpty())
            m_saidas.Erros(EmLinhas(TextoDaLoja(desfecho)));
    }

    SaidasDaLinha &m_saidas;
};

} // namespace

std::unique_ptr<Apresentacao> ApresentacaoEmTexto(SaidasDaLinha &saidas)
{
    return std::make_unique<EmTexto>(saidas);
}
