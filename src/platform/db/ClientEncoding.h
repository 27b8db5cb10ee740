#pragma once

#include <QByteArray>
#include <QString>

using PGconn = struct pg_conn;

namespace vorka::db {

// The client encoding of a connection: every text the layer sends (SQL, bound values) is written
// in it, and every text it receives (values, field names, the server's messages) is read from it.
// The host's setting is only read, never changed.
class ClientEncoding {
public:
    enum class Kind { Utf8, Latin1, Windows1252 };

    ClientEncoding() = default;
    explicit ClientEncoding(Kind kind) : kind_(kind) {}

    // The encoding a connection is set to. UTF8, LATIN1 and WIN1252 are read; SQL_ASCII turns
    // conversion off, so the server's own encoding (UTF-8 for a SQL_ASCII database) stands for it.
    // Any other raises UsageError naming it.
    static ClientEncoding of(PGconn* conn);
    static ClientEncoding named(const QByteArray& clientEncoding, const QByteArray& serverEncoding);

    Kind kind() const { return kind_; }
    const char* name() const;

    QString decode(const char* text) const;
    QString decode(const char* text, qsizetype size) const;
    // Raises ConversionError for a character the encoding cannot carry, naming it and `what`
    // ("O comando SQL", "O valor do parâmetro \"x\""), rather than sending a stand-in for it.
    QByteArray encode(const QString& text, const QString& what) const;

private:
    Kind kind_ = Kind::Utf8;
};

}  // namespace vorka::db
