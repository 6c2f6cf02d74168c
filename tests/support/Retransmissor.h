#pragma once

#include <QtGlobal>
#include <chrono>
#include <memory>

// A TCP relay on a loopback port to the tests' Firebird server (or the one on `portaDoServidor`), on a thread of its own, that can be told
// to go silent: connections stay open, nothing flows either way, until it is told to forward again.
class Retransmissor
{
public:
    explicit Retransmissor(quint16 portaDoServidor = 0);
    ~Retransmissor();
    Retransmissor(const Retransmissor &) = delete;
    Retransmissor &operator=(const Retransmissor &) = delete;

    quint16 Porta() const;
    void Silenciar();
    // Goes silent once the server has sent `respostas` more replies (the first: its answer to the connect).
    void SilenciarDepoisDe(int respostas);
    void Retomar();
    // The network back after a cut: the connections open now are gone, both ends closed and what they held
    // lost (a commit sent into the silence never arrives late); connections made from now on are forwarded.
    void RetomarSemAsConexoesDoSilencio();
    // From now on, the connections open now lose every reply of the server (what the client sends still
    // reaches it); connections made later are forwarded both ways.
    void PerderRespostas();
    // The connections open now stay open and carry nothing more either way, as behind a cable pulled out
    // (the server keeps their transactions); connections made later are forwarded both ways.
    void CongelarAsConexoesAbertas();
    // New connections are refused from now on (the port closed); those open now stay as they are.
    void Recusar();
    // From now on every reply of the server reaches the client `atraso` late (in order); 0: at once.
    void AtrasarRespostas(std::chrono::milliseconds atraso);

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};
