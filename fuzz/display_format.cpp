// Display patterns: the first eight bytes are the value (a double's bytes), the rest the pattern.
// Only the pattern, number and date entry points: the report's own value types stay out.
#include "platform/report/DisplayFormat.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    double value = 0.0;
    if (size >= sizeof value) {
        std::memcpy(&value, data, sizeof value);
        data += sizeof value;
        size -= sizeof value;
    }
    const QString pattern = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    const vorka::report::DisplayFormat format(pattern);
    (void)format.formatNumber(value, brazil);
    (void)format.formatNumber(value, QLocale::c());
    (void)format.formatDateTime(vorka::values::DateTime(value), brazil);
    return 0;
}
