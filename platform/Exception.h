#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The general error type: carries a message for the operator, and nothing else.
class Exception : public std::exception
{
public:
    explicit Exception(QString mensagem) : m_mensagem(std::move(mensagem)), m_utf8(m_mensagem.toUtf8()) {}
    const QString &Message() const noexcept { return m_mensagem; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_mensagem;
    QByteArray m_utf8;
};
