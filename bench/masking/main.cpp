// The masking's time on long messages: 100k and 1M characters of each kind, in the same run. A
// linear masking takes about ten times as long for the longer text; a quadratic one a hundred.
#include "platform/text/SafeText.h"

#include <QElapsedTimer>
#include <QString>
#include <cstdio>

namespace {

double millisecondsToMask(const QString& text) {
    QElapsedTimer timer;
    timer.start();
    const QString masked = vorka::maskConnectionSecrets(text);
    const double elapsed = timer.nsecsElapsed() / 1e6;
    if (masked.isEmpty()) std::puts("?");
    return elapsed;
}

QString filled(const QString& piece, qsizetype length) {
    return piece.repeated(length / piece.size() + 1).left(length);
}

}  // namespace

int main() {
    const struct {
        const char* name;
        QString piece;
    } kinds[] = {
        {"plain text", QStringLiteral("erro de sintaxe perto de ")},
        {"many passwords", QStringLiteral("password=segredo ")},
        {"many URIs", QStringLiteral("postgresql://u:s@h/db ")},
        {"schemes without '@'", QStringLiteral("postgres://")},
        {"URIs without '@'", QStringLiteral("postgresql://u:x")},
        {"delimiters", QStringLiteral("=:")},
    };
    bool linear = true;
    for (const auto& kind : kinds) {
        const double small = millisecondsToMask(filled(kind.piece, 100'000));
        const double large = millisecondsToMask(filled(kind.piece, 1'000'000));
        const double ratio = large / qMax(small, 0.001);
        std::printf("%-22s 100k: %8.2f ms   1M: %8.2f ms   ratio %5.1f\n", kind.name, small, large, ratio);
        linear = linear && ratio < 30;
    }
    std::printf(linear ? "linear: every ratio under 30\n" : "NOT LINEAR: a ratio of 30 or more\n");
    return linear ? 0 : 1;
}
