#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#ifdef _WIN32
#include <windows.h>
#endif

// What a reader of the program's captured output gets: on Windows, a pipe or file in the OEM code page
// (the program's console has no other), with CR LF line ends; elsewhere UTF-8. Lines end in '\n' here.
inline QString SaidaDoPrograma(const QByteArray &bytes)
{
#ifdef _WIN32
    const int tamanho = MultiByteToWideChar(CP_OEMCP, 0, bytes.constData(), static_cast<int>(bytes.size()), nullptr, 0);
    QString texto(tamanho, Qt::Uninitialized);
    MultiByteToWideChar(CP_OEMCP, 0, bytes.constData(), static_cast<int>(bytes.size()),
                        reinterpret_cast<wchar_t *>(texto.data()), tamanho);
    return texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
#else
    return QString::fromUtf8(bytes);
#endif
}

// That output line by line, without the empty piece after the last line's end.
inline QStringList Linhas(const QByteArray &bytes)
{
    QStringList linhas = SaidaDoPrograma(bytes).split(u'\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

// A run of the program: its exit status and what it wrote on each stream, line by line.
struct Resultado
{
    int status = -1;
    QStringList saida;
    QStringList erros;
};

// The program run as a script would run it: no display, no windowing platform; given up on after a minute
// (status -1, nothing read).
inline Resultado RodarComoScript(const QString &programa, const QStringList &argumentos)
{
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char *nome : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        ambiente.remove(QString::fromLatin1(nome));
    processo.setProcessEnvironment(ambiente);
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(60000))
        return {};
    return {processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1,
            Linhas(processo.readAllStandardOutput()), Linhas(processo.readAllStandardError())};
}
