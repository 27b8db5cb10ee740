#include "platform/locale/DisplayLocale.h"

#include <mutex>
#include <optional>
#include <utility>

namespace vorka::locale {
namespace {

QLocale chooseFor(const QLocale& user) {
    // Numbers in another convention than C's (LANG=C with LC_NUMERIC=fr_FR.UTF-8) are the user's choice.
    const QLocale c = QLocale::c();
    if (user.language() != QLocale::C || user.decimalPoint() != c.decimalPoint() ||
        user.groupSeparator() != c.groupSeparator()) {
        return user;
    }
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

}  // namespace

QLocale displayLocale() {
    // Asked for every figure of a report: the choice is made again only when QLocale() changes.
    static std::mutex guard;
    static std::optional<std::pair<QLocale, QLocale>> chosen;  // QLocale() then, the locale chosen
    const QLocale user;
    const std::lock_guard lock(guard);
    if (!chosen || !(chosen->first == user)) chosen.emplace(user, chooseFor(user));
    return chosen->second;
}

}  // namespace vorka::locale
