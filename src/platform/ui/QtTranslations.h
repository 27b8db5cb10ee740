#pragma once

#include <QString>

namespace vorka::ui {

// Qt's own texts (the print and file dialogs, the message boxes' buttons) in the library's language,
// from Qt's translations (qtbase_<locale>.qm, Debian's qt6-translations-l10n), but only while the
// host has no translator of its own: a host that translates keeps its choice. Replaces the one the
// library installed before; an empty or unknown locale name (English) leaves Qt's texts as written.
void useQtTranslations(const QString& locale);

// Removes the translator the library installed, if any (at unload).
void releaseQtTranslations();

// Whether the library's translator is installed.
bool qtTranslationsInstalled();

}  // namespace vorka::ui
