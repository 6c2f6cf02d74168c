#include "ClienteFirebird.h"

#include "Ambiente.h"
#include "ErroFirebird.h"
#include "TextosDoBanco.h"

#include <QStringList>
#ifdef _WIN32
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <mutex>
#include <windows.h>
#endif
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
#include <QStringDecoder>
#else
#include <QTextCodec>
#endif

namespace {

QStringList BibliotecasPadrao()
{
#ifdef _WIN32
    return {QStringLiteral("fbclient.dll"), QStringLiteral("fbembed.dll")};
#else
    return {QStringLiteral("libfbclient.so.2"), QStringLiteral("libfbclient.so")};
#endif
}

// The server quotes the database path as it got it, in UTF-8; the client's own words are ASCII. Text that
// is not UTF-8 came from elsewhere and is read in the system's code page.
QString TextoDoCliente(const char *texto)
{
    const QByteArray bytes(texto);
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    auto decodificador = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString utf8 = decodificador.decode(bytes);
    if (!decodificador.hasError())
        return utf8;
#else
    QTextCodec::ConverterState estado;
    const QString utf8 = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), int(bytes.size()), &estado);
    if (estado.invalidChars == 0)
        return utf8;
#endif
    return QString::fromLocal8Bit(bytes);
}

#ifdef _WIN32
// The Windows client takes one root folder for its settings (firebird.conf), its messages and its log
// (firebird.log, which it appends to on a network error as common as a closed port): FIREBIRD, else the
// installation the registry names, else the folder above the library's, which at a shop is the one holding
// the management system's folder. A root without a firebird.conf configures nothing, so it is moved under
// the executable file itself, where no file can ever be created: the client's texts are built into it,
// and it writes nothing. A root with a firebird.conf is a configuration someone made: kept, log and all.
// Once per process, before the library is first loaded (it takes its root once).
void RaizDoClienteSemArquivos(const QString &biblioteca)
{
    static std::once_flag umaVez;
    std::call_once(umaVez, [&biblioteca] {
        if (!plataforma::VariavelDeAmbiente(QStringLiteral("FIREBIRD")).isEmpty())
            return;
        const QSettings registro(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Firebird Project\\Firebird Server\\Instances"),
                                 QSettings::NativeFormat);
        const QString instalacao = registro.value(QStringLiteral("DefaultInstance")).toString();
        const QString raiz = !instalacao.isEmpty() ? instalacao
                             : biblioteca.isEmpty() ? QString()
                                                    : QFileInfo(biblioteca).absoluteDir().absoluteFilePath(QStringLiteral(".."));
        if (!raiz.isEmpty() && QFileInfo::exists(QDir(raiz).filePath(QStringLiteral("firebird.conf"))))
            return;
        wchar_t executavel[MAX_PATH + 2] = {};
        const DWORD tamanho = GetModuleFileNameW(nullptr, executavel, MAX_PATH);
        if (tamanho == 0 || tamanho >= MAX_PATH)
            return;
        executavel[tamanho] = L'\\';
        SetEnvironmentVariableW(L"FIREBIRD", executavel);
    });
}
#endif

} // namespace

ClienteFirebird::ClienteFirebird(const QString &caminho)
{
    Carregar(caminho);
    Resolver(attachDatabase, "isc_attach_database");
    Resolver(detachDatabase, "isc_detach_database");
    Resolver(startMultiple, "isc_start_multiple");
    Resolver(commitTransaction, "isc_commit_transaction");
    Resolver(rollbackTransaction, "isc_rollback_transaction");
    Resolver(dsqlAllocateStatement, "isc_dsql_allocate_statement");
    Resolver(dsqlPrepare, "isc_dsql_prepare");
    Resolver(dsqlExecute, "isc_dsql_execute");
    Resolver(dsqlExecImmed2, "isc_dsql_exec_immed2");
    Resolver(dsqlFreeStatement, "isc_dsql_free_statement");
    Resolver(dsqlFetch, "isc_dsql_fetch");
    Resolver(databaseInfo, "isc_database_info");
    Resolver(interpret, "fb_interpret");
    // Since the 2.5 client; without it a call that never ends cannot be cut short.
    cancelOperation = reinterpret_cast<fb::CancelOperation>(m_biblioteca.Funcao("fb_cancel_operation"));
}

void ClienteFirebird::Carregar(const QString &caminho)
{
#ifdef _WIN32
    RaizDoClienteSemArquivos(caminho);
#endif
    if (!caminho.isEmpty()) {
        m_nome = caminho;
        if (m_biblioteca.Carregar(caminho))
            return;
        throw EFirebird(TextoBibliotecaNaoCarregada(caminho, m_biblioteca.Erro()));
    }
    QStringList erros;
    for (const QString &nome : BibliotecasPadrao()) {
        m_nome = nome;
        if (m_biblioteca.Carregar(nome))
            return;
        erros << m_biblioteca.Erro();
    }
    throw EFirebird(TextoNenhumaBibliotecaCarregada(BibliotecasPadrao(), erros));
}

ClienteFirebird::~ClienteFirebird()
{
    if (m_manterCarregada)
        m_biblioteca.ManterAteOFimDoProcesso();
}

template<typename F>
void ClienteFirebird::Resolver(F &funcao, const char *nome)
{
    funcao = reinterpret_cast<F>(m_biblioteca.Funcao(nome));
    if (funcao)
        return;
    throw EFirebird(TextoNaoEhCliente(m_nome, QString::fromLatin1(nome)));
}

QString ClienteFirebird::ArquivoCarregado() const
{
    return m_biblioteca.ArquivoCarregado("isc_attach_database");
}

QString ClienteFirebird::Interpretar(const fb::Status *status) const
{
    QStringList linhas;
    const fb::Status *cursor = status;
    char buffer[1024];
    while (interpret(buffer, sizeof buffer, &cursor) > 0)
        linhas << TextoDoCliente(buffer);
    return linhas.join(QStringLiteral("\r\n"));
}

