#pragma once

#include <QApplication>

// The application object. An error that escapes an event handler is shown in the error box instead of
// ending the program.
class TAplicacao : public QApplication
{
    Q_OBJECT

public:
    TAplicacao(int &argc, char **argv);
    bool notify(QObject *receptor, QEvent *evento) override;

    // Our own scaling stands in for Qt's: call before the application object exists.
    static void DesligarEscalaDoQt();
};
