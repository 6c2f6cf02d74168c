#pragma once

#include <QString>
#include <functional>

// "12 de 200 lojas concluídas, 3 aguardando o servidor".
QString TextoDoProgresso(int concluidas, int total, int aguardando);

// On a terminal, while several shops run: one line on how many ended and how many wait on their server,
// rewritten in place as that changes and cleared before anything else is written, as the single shop's
// wait line is (EsperaNoTerminal). Used from one thread.
class ProgressoDasLojas
{
public:
    // `escrever` puts text on the terminal; none (not a terminal): nothing is shown.
    explicit ProgressoDasLojas(std::function<void(const QString &)> escrever) : m_escrever(std::move(escrever)) {}
    ~ProgressoDasLojas() { Apagar(); }
    ProgressoDasLojas(const ProgressoDasLojas &) = delete;
    ProgressoDasLojas &operator=(const ProgressoDasLojas &) = delete;

    void Mostrar(int concluidas, int total, int aguardando);
    // Blanks the line, so that what is written next starts a clean one.
    void Apagar();

private:
    std::function<void(const QString &)> m_escrever;
    int m_larguraMostrada = 0; // characters of the line on the terminal; 0: none
    QString m_mostrado;
};
