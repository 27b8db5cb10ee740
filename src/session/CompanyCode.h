#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>
#include <cmath>
#include <optional>

namespace vorka {

// A company code as the ERP's company lists hold it: a whole number from 1 to 2147483647, the
// range of the 32-bit key of the lookup boxes and of EmpresaAtual. 0 and below name no company
// (0 stands for "every company" where a name is asked for).
inline constexpr double kMaiorCodigoEmpresa = 2147483647.0;

// The code as an integer, or nothing when the value is no company code. The range is compared
// before the cast: a double outside the integer's range must never reach it.
inline std::optional<qint32> codigoEmpresa(double value) {
    if (!(value >= 1.0 && value <= kMaiorCodigoEmpresa)) return std::nullopt;  // NaN fails here too
    if (value != std::trunc(value)) return std::nullopt;
    return static_cast<qint32>(value);
}

// The refusal of a value that is no company code, quoting the value as given.
inline QString codigoEmpresaInvalido(double value) {
    return QStringLiteral("Código de empresa inválido: %1. Informe um número inteiro de 1 a 2147483647.")
        .arg(QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest));
}

}  // namespace vorka
