#pragma once

#include <exception>

class QWidget;

// Shows an error that escaped an event handler in the modal error box (application title as caption,
// error icon, OK); the program then goes on.
void MostrarErroInesperado(QWidget *pai, const std::exception &erro);
void MostrarErroDesconhecido(QWidget *pai);
