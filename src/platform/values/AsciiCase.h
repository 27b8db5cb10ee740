#pragma once

#include <QString>

namespace vorka::values {

// The ERP's case change: only the letters a to z (A to Z) change; an accented letter stays as typed.
inline QString upperAscii(QString text) {
    for (QChar& c : text) {
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
    }
    return text;
}

inline QString lowerAscii(QString text) {
    for (QChar& c : text) {
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() - u'A' + u'a');
    }
    return text;
}

}  // namespace vorka::values
