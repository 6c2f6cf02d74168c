#include "FimSemDisplay.h"

#include "FimDoProcesso.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QString>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// What a message handler can reach: Qt takes a plain function. Set and cleared by the one object.
std::function<void()> *g_esperar = nullptr;
QtMessageHandler g_anterior = nullptr;

[[noreturn]] void TerminarDepoisDoTrabalho(int status)
{
    (*g_esperar)();
    plataforma::EncerrarOProcesso(status);
}

// Qt says so just before its exit(1), on the thread that found it (both Qt 5.15 and Qt 6).
void AoReceberMensagem(QtMsgType tipo, const QMessageLogContext &contexto, const QString &mensagem)
{
    if (g_anterior)
        g_anterior(tipo, contexto, mensagem);
    if (g_esperar && tipo == QtWarningMsg && mensagem.startsWith(QLatin1String("The X11 connection broke")))
        TerminarDepoisDoTrabalho(1);
}

} // namespace

// Windows: the session ends once WM_ENDSESSION returns, window or no window.
struct FimSemDisplay::Filtro : QAbstractNativeEventFilter
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    bool nativeEventFilter(const QByteArray &tipo, void *mensagem, qintptr *) override
#else
    bool nativeEventFilter(const QByteArray &tipo, void *mensagem, long *) override
#endif
    {
#ifdef _WIN32
        const MSG *msg = static_cast<const MSG *>(mensagem);
        if (g_esperar && tipo == "windows_generic_MSG" && msg->message == WM_ENDSESSION && msg->wParam)
            TerminarDepoisDoTrabalho(0);
#else
        Q_UNUSED(tipo);
        Q_UNUSED(mensagem);
#endif
        return false;
    }
};

FimSemDisplay::FimSemDisplay(std::function<void()> esperarOTrabalho)
{
    g_esperar = new std::function<void()>(std::move(esperarOTrabalho));
    g_anterior = qInstallMessageHandler(AoReceberMensagem);
    m_filtro = new Filtro;
    QCoreApplication::instance()->installNativeEventFilter(m_filtro);
}

FimSemDisplay::~FimSemDisplay()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(m_filtro);
    delete m_filtro;
    qInstallMessageHandler(g_anterior);
    g_anterior = nullptr;
    delete g_esperar;
    g_esperar = nullptr;
}
