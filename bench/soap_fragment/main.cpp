// Copying an XML fragment field out of a message: a deep fragment whose elements all carry a
// prefix declared once on its root, against a bare pass of QXmlStreamReader over the same text
// measured in the same run. The ratio stays flat as the depth grows when each prefix lookup
// costs the same at any depth.
// Usage: bench_soap_fragment [levels...]   (default 20000 200000)
#include "platform/soap/XsValues.h"

#include <QString>
#include <QXmlStreamReader>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

template <typename Work>
double bestMilliseconds(int rounds, Work&& work) {
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

QString deepFragment(int levels) {
    QString text;
    text.reserve(levels * 13);
    for (int i = 0; i < levels; ++i)
        text += i == 0 ? QStringLiteral("<p:e xmlns:p=\"urn:p\">") : QStringLiteral("<p:e>");
    for (int i = 0; i < levels; ++i) text += QStringLiteral("</p:e>");
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> depths;
    for (int i = 1; i < argc; ++i) depths.push_back(std::atoi(argv[i]));
    if (depths.empty()) depths = {20000, 200000};

    std::printf("%10s %10s %12s %12s %8s\n", "levels", "bytes", "baseline ms", "copy ms", "ratio");
    for (const int levels : depths) {
        const QString fragment = deepFragment(levels);
        volatile qsizetype sink = 0;
        const double baseline = bestMilliseconds(5, [&] {
            QXmlStreamReader reader(fragment);
            qsizetype tokens = 0;
            while (!reader.atEnd()) {
                reader.readNext();
                tokens += reader.qualifiedName().size();
            }
            sink = tokens;
        });
        const double copy = bestMilliseconds(5, [&] {
            sink = vorka::soap::XmlDocument::parse(fragment).toString().size();
        });
        std::printf("%10d %10lld %12.2f %12.2f %8.2f\n", levels, static_cast<long long>(fragment.size()), baseline,
                    copy, copy / baseline);
    }
    return 0;
}
