// Measures the window for the notes: start-up to first paint, resident memory when idle, and one
// activation as the operator sees it. Each beside the same for a minimal Qt window where that applies.
//   zozuro_medir_janela inicio|memoria [minima]
//   zozuro_medir_janela ativacao <pasta da loja> <vezes>
#include "JanelaEmTeste.h"
#include "Textos.h"
#include "uAplicacao.h"
#include "uBotaoModerno.h"
#include "uPrincipal.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace {

// Started first thing in main, so the time printed at first paint also covers building the
// application object and the window.
QElapsedTimer g_relogio;

// Reads the VmRSS line of /proc/self/status, given in kB. For "VmRSS:    12345 kB", mid(6) and
// trimmed give "12345 kB", and the first field gives 12345. Returns -1 when the file cannot be
// opened or has no such line.
long RssEmKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linha : status.readAll().split('\n')) {
        if (linha.startsWith("VmRSS:"))
            return linha.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Quits after the first paint of `janela` has finished, printing the time since main() began.
class AoPintar : public QObject
{
public:
    // The filter object has no parent. In main it lives on the stack for as long as app.exec()
    // runs.
    explicit AoPintar(QWidget *janela) { janela->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        // m_feito lets only the first Paint event count. Later paints pass through untouched.
        if (evento->type() == QEvent::Paint && !m_feito) {
            m_feito = true;
            // A zero timer fires only after control is back in the event loop, so the time is read
            // once the paint handler has finished, not when it starts.
            QTimer::singleShot(0, [] {
                QTextStream(stdout) << "primeira pintura: " << g_relogio.nsecsElapsed() / 1000 << " us" << Qt::endl;
                QCoreApplication::quit();
            });
        }
        // Returning false still delivers the event, so the window paints itself normally.
        return false;
    }

private:
    bool m_feito = false;
};

std::unique_ptr<QWidget> CriarJanela(bool minima)
{
    if (!minima)
        return std::make_unique<TfrmPrincipal>(LocaisDeBusca {}); // no operation runs here
    // The comparison window is an empty QWidget with a fixed size and nothing drawn in it.
    auto janela = std::make_unique<QWidget>();
    janela->resize(520, 512);
    return janela;
}

} // namespace

int main(int argc, char *argv[])
{
    g_relogio.start();
    TAplicacao::DesligarEscalaDoQt();
    TAplicacao app(argc, argv);
    // A missing argument gives an empty string, which matches no mode and ends at the usage line
    // with status 2.
    const QString modo = app.arguments().value(1);
    const bool minima = app.arguments().value(2) == QStringLiteral("minima");
    QTextStream saida(stdout);

    if (modo == QStringLiteral("inicio")) {
        auto janela = CriarJanela(minima);
        AoPintar ao(janela.get());
        janela->show();
        return app.exec();
    }
    if (modo == QStringLiteral("memoria")) {
        auto janela = CriarJanela(minima);
        janela->show();
        // Memory is read three seconds after show(), once start-up work is over and the window
        // sits idle.
        QTimer::singleShot(3000, [&] {
            saida << "memória residente ociosa: " << RssEmKb() << " kB" << Qt::endl;
            app.quit();
        });
        return app.exec();
    }
    if (modo == QStringLiteral("ativacao")) {
        TfrmPrincipal janela({app.arguments().value(2), QString(), QString()});
        janela.show();
        QList<qint64> tempos;
        // toInt() gives 0 for a missing or non-numeric count, and max raises it to 1. One
        // activation is always timed, so tempos is never empty below.
        const int vezes = std::max(1, app.arguments().value(3).toInt());
        for (int i = 0; i < vezes; ++i) {
            // Pending events from show() or the previous round are handled before the timer
            // starts, so they are not counted in the next activation.
            QCoreApplication::processEvents();
            QElapsedTimer relogio;
            relogio.start();
            // The time is taken until the emit returns. The title check right after it then sees
            // the window as the operator would.
            emit JanelaEmTeste(janela).btnAtivar()->OnClick();
            tempos << relogio.nsecsElapsed() / 1000;
            // Any title other than kTituloAtivado ends the run with status 1, printing the result
            // card's caption.
            if (JanelaEmTeste(janela).lblTitulo()->text() != kTituloAtivado) {
                saida << "a ativação não deu certo: " << JanelaEmTeste(janela).cardResultado()->Caption() << Qt::endl;
                return 1;
            }
        }
        std::sort(tempos.begin(), tempos.end());
        // The median is tempos[size / 2] after sorting. For five times this is index 2, the middle
        // one; for four it is index 2, the upper of the two middle ones.
        saida << "ativação vista pelo operador: mediana " << tempos[tempos.size() / 2] << " us, mín " << tempos.first()
              << " us, máx " << tempos.last() << " us (" << vezes << " vezes)" << Qt::endl;
        return 0;
    }
    saida << "uso: zozuro_medir_janela inicio|memoria [minima] | ativacao <pasta da loja> <vezes>" << Qt::endl;
    return 2;
}
