// The masking of connection secrets over any text. A password libpq reads from the text, when the
// text holds it once, never survives the masking; and the masking stays linear: the input is also
// masked repeated to half a million characters, which a quadratic masking cannot finish
// within the harness's timeout (fuzz/masking.timeout, in seconds). That costs a long masking, so
// only an input whose first byte is a multiple of 32 (a blank, '@', '`', ...) is repeated.
#include "platform/db/Database.h"
#include "platform/db/SafeText.h"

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
    if (size > 0 && data[0] % 32 == 0) {
        constexpr qsizetype kLong = 512 * 1024;
        const QString repeated = text.repeated(kLong / text.size() + 1);
        if (vorka::maskConnectionSecrets(repeated).isEmpty()) std::abort();
    }
    return 0;
}
