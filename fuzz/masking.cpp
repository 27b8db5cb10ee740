// The masking of connection secrets over any text. A password libpq reads from the text, when the
// text holds it once, never survives the masking; and the masking stays linear: the input is also
// masked repeated to half a million characters, which a quadratic masking cannot finish
// within the harness's timeout (fuzz/masking.timeout, in seconds). That costs a long masking, so
// only about one input in 512 is repeated, chosen by a hash of its bytes the fuzzer cannot steer
// towards (a million runs then stay within the hour and still mask about 2,000 long texts).
#include "platform/db/Database.h"
#include "platform/text/SafeText.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString masked = vorka::maskConnectionSecrets(text);
    if (!text.contains(QChar(u'\0'))) {
        for (const QString& password : vorka::db::passwordsLibpqReads(text)) {
            if (password.size() < 4 || text.count(password) != 1 || vorka::kSenhaMascarada.contains(password)) continue;
            if (masked.contains(password)) std::abort();
        }
    }
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    if (size > 0 && hash % 512 == 0) {
        constexpr qsizetype kLong = 512 * 1024;
        const QString repeated = text.repeated(kLong / text.size() + 1);
        if (vorka::maskConnectionSecrets(repeated).isEmpty()) std::abort();
    }
    return 0;
}
