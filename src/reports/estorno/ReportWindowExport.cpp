/*
 * Opens the report window, either modeless at once or modally after comparing the server's clock
 * with the local one, and remembers the latest window opened.
 */
#include "reports/estorno/ReportWindowExport.h"

#include "platform/ui/Platform.h"
#include "reports/estorno/TF_REstornoConsumoProprio.h"
#include "session/SessionQueries.h"

#include <memory>
#include <optional>

namespace vorka::reports::estorno {

QPointer<TF_REstornoConsumoProprio> F_REstornoConsumoProprio;

Clocks Clocks::real() { return {&DataHoraServidor, &values::DateTime::now}; }

bool clocksAgree(values::DateTime server, values::DateTime local) {
    constexpr double tolerance = 0.125;
    // Works in days: with the server at 10.0, a local 10.125 still agrees and 10.2 does not.
    return !(server.days() - tolerance > local.days() || server.days() + tolerance < local.days());
}

void openReportWindow(bool modal, const Clocks& clocks) {
    auto* window = new TF_REstornoConsumoProprio(ui::ownerWindow());
    F_REstornoConsumoProprio = window;
    std::optional<ui::HourglassCursor> hourglass(std::in_place);
    const values::DateTime server = clocks.server();
    const values::DateTime local = clocks.local();
    // Ends the wait cursor before a window or warning box appears.
    hourglass.reset();
    if (!modal) {
        window->setModal(false);
        window->show();
        return;
    }
    // Takes ownership here, so both the warning path and the normal return delete the window.
    const std::unique_ptr<TF_REstornoConsumoProprio> destroyed(window);
    if (!clocksAgree(server, local)) {
        ui::showWarning(kRelogiosDiferentes);
        return;
    }
    window->exec();
}

}  // namespace vorka::reports::estorno
