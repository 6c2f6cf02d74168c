#pragma once

#include "Desfecho.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <set>

// What a run of several shops asks of each: the operation, an activation's end moment, how many shops at
// a time, and where the settings search looks besides each target (the target alone holds the settings,
// as a target given on the command line always must).
struct PedidoDasLojas
{
    Desfecho::Operacao operacao = Desfecho::Operacao::Ativacao;
    QDateTime fim;
    int paralelo = 1;
    QString pastaDoExecutavel;
    QString pastaPadrao;
};

// What a run tells as it goes, always on the thread that started it, in the order it happened.
class AcompanhamentoDasLojas
{
public:
    virtual ~AcompanhamentoDasLojas() = default;

    virtual void Comecou(int loja) = 0;
    virtual void Concluiu(int loja, const Desfecho &desfecho) = 0;
    // Its server said `loja` reached the database `primeira` runs on (or ran on): nothing was done, and
    // this comes once `primeira` has ended.
    virtual void Repetiu(int loja, int primeira) = 0;
};

class BancosDasLojas;
class OperacaoDeContingencia;
class TrabalhoDaOperacao;

// A run of several shops as one job: each shop is one TrabalhoDaOperacao (an operation and a connection
// of its own, on a thread of its own, with the bounds of a single shop, so a silent one holds up no
// other), at most `pedido.paralelo` at a time, begun in order. With more than one shop, each asks its
// server after attaching which database it reached; one already reached by an earlier shop is let go
// before anything is written, never runs beside it, and is told as its repetition once that one ends.
// `interrompida` is asked before each shop begins: once it answers true, no shop begins, and the ones
// under way end whole. A shop whose thread the system refuses ends in its own outcome and the run goes
// on. Every start ends in exactly one Terminou, with the shops never begun, in order.
class TrabalhoDasLojas : public QObject
{
    Q_OBJECT

public:
    TrabalhoDasLojas(QStringList alvos, QList<int> lojas, PedidoDasLojas pedido, std::function<bool()> interrompida,
                     AcompanhamentoDasLojas &acompanhamento, QObject *parent = nullptr);
    ~TrabalhoDasLojas() override;

    void Iniciar();

signals:
    void Terminou(const QList<int> &naoIniciadas);

private:
    struct Loja;
    void PreencherVagas();
    void AoTerminar(int loja, const Desfecho &desfecho);
    void Contar(int loja); // one shop's line is told
    void Largar(int loja); // sets a shop's job aside, freed once its signal is over

    QStringList m_alvos;
    QList<int> m_lojas;
    PedidoDasLojas m_pedido;
    std::function<bool()> m_interrompida;
    AcompanhamentoDasLojas &m_acompanhamento;
    std::unique_ptr<BancosDasLojas> m_bancos; // with more than one shop
    std::map<int, std::unique_ptr<Loja>> m_emCurso;
    std::unique_ptr<Loja> m_acabada; // the last shop ended
    int m_proxima = 0;
    bool m_parado = false; // no shop begins any more
    std::set<int> m_terminadas;
    std::multimap<int, int> m_repeticoesAEsperar; // the shop repeated -> its repetitions, told once it ends
};

// Runs the job above to its end in an event loop of its own, and returns the shops never begun.
QList<int> RodarLojas(const QStringList &alvos, const QList<int> &lojas, const PedidoDasLojas &pedido,
                      const std::function<bool()> &interrompida, AcompanhamentoDasLojas &acompanhamento);
