/*
 * Applies a requested language number, kept within the list's range.
 */
#include "session/LanguageDispatcher.h"

namespace vorka {

// With three languages, 3 is kept, while 0 and 4 both give 1.
void LanguageDispatcher::setActiveLanguage(int language) {
    active_ = (language >= 1 && language <= languages_.size()) ? language : 1;
}

}  // namespace vorka
