// The named-parameter scanner over any statement text.
#include "platform/db/NamedParameters.h"

#include <QSet>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const vorka::db::NamedParameterSql parsed = vorka::db::parseNamedParameters(sql);
    // One placeholder per name, whatever the case it is written in.
    QSet<QString> keys;
    for (const QString& name : parsed.names) {
        if (name.isEmpty() || !sql.contains(name)) std::abort();
        keys.insert(vorka::db::parameterKey(name));
    }
    if (keys.size() != parsed.names.size()) std::abort();
    if (parsed.names.isEmpty() && parsed.text != sql) std::abort();
    return 0;
}
