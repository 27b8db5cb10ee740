#pragma once

#include "platform/values/DateTime.h"

#include <QImage>
#include <QString>
#include <QVariant>
#include <memory>

namespace vorka {

// Questions about the current database session. Each call runs one statement on "Data_Base";
// nothing is cached.

// The server's clock to the second, on the same scale as the local clock.
values::DateTime DataHoraServidor();
// The session's current company as a 32-bit signed integer (0 when none is set).
QVariant EmpresaAtual();
// The database user of the session.
QString UsuarioAtual();
// The current company's logo, or nullptr; never raises.
std::unique_ptr<QImage> LogotipoEmpresa();
// The company's name with a-z in upper case; "<Todas>" for a code <= 0, empty when unknown.
QString NomeEmpresaPorCodigo(double codigo);
// Whether the session's user holds the right on the window, as the database says.
bool TemPermissao(const QString& direito, const QString& janela);

}  // namespace vorka
