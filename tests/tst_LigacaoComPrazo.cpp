#include "LigacaoComPrazo.h"

#include <QElapsedTimer>
#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

// The attach on a thread of its own, with the attach played by the test: what comes back when it ends in
// time, when it fails, and when the deadline comes first (the late attachment is let go of, not lost).
class tst_LigacaoComPrazo : public QObject
{
    Q_OBJECT

private slots:
    void ligaNoPrazo();
    void falhaLidaNaThreadDaLigacao();
    void prazoPassaELigacaoTardiaEhLargada();
};

namespace {

const fb::Handle kBanco = fb::Handle(42);

QString TextoDaFalha(const fb::Status *status)
{
    return QStringLiteral("falhou: %1").arg(status[1]);
}

} // namespace

void tst_LigacaoComPrazo::ligaNoPrazo()
{
    std::atomic<int> largadas {0};
    const FimDaLigacao fim = LigarComPrazo([](fb::Status *) { return kBanco; }, TextoDaFalha,
                                           [&](fb::Handle) { ++largadas; }, 5s);
    QVERIFY(fim.terminou);
    QVERIFY(!fim.falhou);
    QCOMPARE(fim.banco, kBanco);
    QCOMPARE(largadas.load(), 0);
}

void tst_LigacaoComPrazo::falhaLidaNaThreadDaLigacao()
{
    const std::thread::id daqui = std::this_thread::get_id();
    std::thread::id leitura;
    const FimDaLigacao fim = LigarComPrazo(
        [](fb::Status *status) {
            status[0] = fb::kArgGds;
            status[1] = fb::kIscLogin;
            return fb::Handle {};
        },
        [&](const fb::Status *status) {
            leitura = std::this_thread::get_id();
            return TextoDaFalha(status);
        },
        [](fb::Handle) {}, 5s);
    QVERIFY(fim.terminou);
    QVERIFY(fim.falhou);
    QCOMPARE(fim.codigo, fb::kIscLogin);
    QCOMPARE(fim.texto, QStringLiteral("falhou: %1").arg(fb::kIscLogin));
    QVERIFY(leitura != std::thread::id());
    QVERIFY(leitura != daqui);
}

void tst_LigacaoComPrazo::prazoPassaELigacaoTardiaEhLargada()
{
    auto largada = std::make_shared<std::atomic<fb::Handle>>(fb::Handle {});
    auto lida = std::make_shared<std::atomic<bool>>(false);
    QElapsedTimer relogio;
    relogio.start();
    const FimDaLigacao fim = LigarComPrazo(
        [](fb::Status *) {
            std::this_thread::sleep_for(1500ms);
            return kBanco;
        },
        [lida](const fb::Status *) {
            *lida = true;
            return QString();
        },
        [largada](fb::Handle banco) { *largada = banco; }, 100ms);
    QVERIFY2(relogio.elapsed() < 1500, qPrintable(QString::number(relogio.elapsed())));
    QVERIFY(!fim.terminou);
    QCOMPARE(fim.banco, fb::Handle {});
    // The attach ends on its own thread and hands over what it got.
    QTRY_COMPARE_WITH_TIMEOUT(largada->load(), kBanco, 5000);
    QVERIFY(!lida->load());
}

QTEST_GUILESS_MAIN(tst_LigacaoComPrazo)
#include "tst_LigacaoComPrazo.moc"
