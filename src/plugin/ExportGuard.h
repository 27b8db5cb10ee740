#pragma once

#include "platform/text/SafeText.h"

#include <QByteArray>
#include <exception>

// Marks a function of the library's C boundary.
#define VORKA_EXPORT extern "C" __attribute__((visibility("default")))

namespace vorka::plugin {

// The message of the last failed export call (UTF-8), "" after a call that succeeded.
QByteArray& lastError();

// Runs an export's body so that no exception crosses the C boundary: a failure is kept for
// vorka_last_error(). Returns whether the body succeeded.
template <typename Action>
bool guarded(Action&& action) {
    lastError().clear();
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        lastError() = maskSecrets(QString::fromUtf8(error.what())).toUtf8();
        if (lastError().isEmpty()) lastError() = "Erro sem mensagem.";
    } catch (...) {
        lastError() = "Erro desconhecido.";
    }
    return false;
}

}  // namespace vorka::plugin
