#pragma once

#include <QLocale>

namespace vorka::locale {

// The locale of what the library prints and shows (report pages, the preview, its windows'
// numbers): the user's, or Brazilian Portuguese when the process is left in the C or POSIX locale
// (LANG unset, C, C.UTF-8, POSIX), as the ERP's users are Brazilian. Follows QLocale(), so a host
// that sets a default locale of its own gets it; the host's own formatting is never changed.
QLocale displayLocale();

}  // namespace vorka::locale
