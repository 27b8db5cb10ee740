#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace vorka::report {

// Bytes of a report archive and of a recorded page, big-endian; what reads them trusts nothing.

// Reads big-endian fields from a span, every read bounded by the bytes left; the first short read
// sets failed() and every later one gives zero.
class Span {
public:
    Span(const char* data, qint64 size) : p_(data), left_(size) {}
    bool failed() const { return failed_; }
    qint64 left() const { return left_; }
    const char* here() const { return p_; }
    bool take(qint64 n, const char** out = nullptr) {
        if (failed_ || n < 0 || n > left_) {
            failed_ = true;
            return false;
        }
        if (out) *out = p_;
        p_ += n;
        left_ -= n;
        return true;
    }
    template <typename T>
    T get() {
        const char* at = nullptr;
        if (!take(sizeof(T), &at)) return T{};
        return qFromBigEndian<T>(at);
    }
    double real() {
        const quint64 bits = get<quint64>();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // A QDataStream string: a byte length (0xFFFFFFFF for null) and UTF-16.
    bool string(QString* out = nullptr, int maxChars = -1) {
        const quint32 bytes = get<quint32>();
        if (failed_) return false;
        if (bytes == 0xFFFFFFFFu) {
            if (out) *out = QString();
            return true;
        }
        if (bytes % 2 != 0 || bytes > left_ || (maxChars >= 0 && bytes / 2 > quint32(maxChars))) {
            failed_ = true;
            return false;
        }
        const char* at = nullptr;
        take(bytes, &at);
        if (out) {
            QString text(int(bytes / 2), Qt::Uninitialized);
            for (quint32 i = 0; i < bytes / 2; ++i) text[i] = QChar(qFromBigEndian<quint16>(at + 2 * std::size_t{i}));
            *out = text;
        }
        return true;
    }
    bool fail() {
        failed_ = true;
        return false;
    }

private:
    const char* p_;
    qint64 left_;
    bool failed_ = false;
};

class Writer {
public:
    template <typename T>
    void put(T value) {
        char bytes[sizeof(T)];
        qToBigEndian<T>(value, bytes);
        data_.append(bytes, sizeof(T));
    }
    void real(double value) {
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        put<quint64>(bits);
    }
    void string(const QString& text) {
        put<quint32>(quint32(text.size() * 2));
        for (QChar c : text) put<quint16>(c.unicode());
    }
    void raw(const char* data, qint64 size) { data_.append(data, size); }
    QByteArray& data() { return data_; }
    const QByteArray& data() const { return data_; }

private:
    QByteArray data_;
};

// Sizes and scales a page of paper has: beyond them the player would draw (and cache) glyphs and
// shapes of any size it is told.
inline bool bounded(double value, double most) { return std::isfinite(value) && std::abs(value) <= most; }

constexpr int maxImageSide = 8192;

// A PNG the image reader would decode: its signature, a first IHDR of bounded size, chunks
// each within the bytes up to IEND; the span is left just past it.
inline bool png(Span& s) {
    static const char signature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    const char* at = nullptr;
    if (!s.take(8, &at) || std::memcmp(at, signature, 8) != 0) return s.fail();
    bool first = true;
    for (;;) {
        const quint32 length = s.get<quint32>();
        const char* type = nullptr;
        if (!s.take(4, &type) || length > quint32(s.left())) return s.fail();
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return s.fail();
            Span header(s.here(), 8);
            const quint32 width = header.get<quint32>();
            const quint32 height = header.get<quint32>();
            if (width == 0 || height == 0 || width > maxImageSide || height > maxImageSide) return s.fail();
            first = false;
        }
        s.take(length);
        s.take(4);  // CRC
        if (s.failed()) return false;
        if (std::memcmp(type, "IEND", 4) == 0) return true;
    }
}

}  // namespace vorka::report
