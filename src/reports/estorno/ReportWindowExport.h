#pragma once

#include "platform/values/DateTime.h"

#include <QPointer>
#include <QString>
#include <functional>

namespace vorka::reports::estorno {

class TF_REstornoConsumoProprio;

// The latest report window the host opened (null once it is gone).
extern QPointer<TF_REstornoConsumoProprio> F_REstornoConsumoProprio;

// The two clocks the window compares before it opens modally.
struct Clocks {
    std::function<values::DateTime()> server;  // the server's clock of the moment
    std::function<values::DateTime()> local;   // this computer's
    static Clocks real();
};

// Whether the clocks are within 0.125 day (3 hours) of each other, both ends allowed.
bool clocksAgree(values::DateTime server, values::DateTime local);

inline const QString kRelogiosDiferentes = QStringLiteral(
    "Data/hora do servidor é muito diferente do computador local.");

// Opens a new report window, owned by the library's owner window. Both clocks are read on every
// call. Modal: shown only when the clocks agree (a warning box otherwise), and destroyed before
// returning. Modeless: shown at once whatever the clocks say; closing it hides it, and it lives
// until the library unloads.
void openReportWindow(bool modal, const Clocks& clocks = Clocks::real());

}  // namespace vorka::reports::estorno
