// A statement kept prepared gets its rows in the server's binary form when every column is of a type
// read exactly in it; every accessor then gives what it gives for the same value in text, whatever
// the session's DateStyle, TimeZone and client encoding.
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform_db/AdoptedConnection.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <charconv>
#include <functional>

using vorka::db::BrokenConnection;
using vorka::db::DatabaseError;
using vorka::db::Query;
using vorka::db::ServerError;
using vorka::test::QueryOnAdoptedConnection;
using vorka::test::TestDatabase;

namespace {

// std::to_chars without a precision writes the shortest digits that read back as the same double,
// so two results match as strings only when the doubles match to the last bit: 0.1 and its upper
// neighbour 0.10000000000000002 stay apart. Such a form takes at most 24 characters, well within
// the buffer. No terminating zero is written, hence the explicit length.
QString exact(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, end - buffer);
}

// What an accessor gave: its value written out, or the error it raised.
QString outcome(const std::function<QString()>& read) {
    try {
        return read();
    } catch (const DatabaseError& error) {
        // The prefix keeps an error from comparing equal to a text value with the same words. An
        // exception of another type isn't caught here and fails the test.
        return QStringLiteral("raised: ") + error.message();
    }
}

// Every accessor of the query's first column.
QStringList everyAccessor(const Query& query) {
    // The lists are compared position by position, so both reads must go through this same order.
    // An accessor that raises fills its own place and the ones after it still run.
    const vorka::db::Field field = query.field(0);
    return {
        outcome([&] { return QString::number(static_cast<int>(field.type())); }),
        outcome([&] { return field.isNull() ? QStringLiteral("null") : QStringLiteral("value"); }),
        outcome([&] { return field.asString(); }),
        outcome([&] { return exact(field.asFloat()); }),
        outcome([&] { return QString::number(field.asInteger()); }),
        outcome([&] { return exact(field.asDateTime().days()); }),
        outcome([&] { return QString::fromLatin1(field.asBytes().toHex()); }),
        outcome([&] { return field.asBoolean() ? QStringLiteral("true") : QStringLiteral("false"); }),
        outcome([&] {
            // The type name goes in front so that a number and a text with the same digits differ,
            // and a double goes through exact() so that no digit is lost in the comparison.
            const QVariant value = field.value();
            return QString::fromLatin1(value.typeName()) + u':' +
                   (value.typeId() == QMetaType::Double ? exact(value.toDouble()) : value.toString());
        }),
    };
}

// The values of every column type the statements and the search dialogs read, and a few no
// statement does; whether each comes in binary.
struct Value {
    const char* sql;
    // Holds only for a kept statement; one that isn't kept is expected in text whatever this says.
    bool binary;
};
// Chosen at the edges of each type. 9007199254740993 is 2^53 + 1, which no double holds; 1
// followed by 400 zeros is beyond a double's range and its tiny counterpart below it;
// 23:59:59.9996 rounded to milliseconds would carry into 1 February. PostgreSQL counts binary
// dates from 2000-01-01, so 1999-12-31 travels as -1. The negative integers need their
// parentheses: a cast binds tighter than the minus, and 32768::int2 alone is out of range.
const Value kValues[] = {
    {"null::numeric", true},
    {"null::text", true},
    {"null::timestamp", true},
    {"null::bytea", true},
    {"null::boolean", true},
    {"0::numeric", true},
    {"1.005::numeric(10,3)", true},
    {"-0.000001::numeric", true},
    {"123.45::numeric(15,2)", true},
    {"9876543210123.45::numeric(15,2)", true},
    {"-1234.5678::numeric(8,4)", true},
    {"12345678901234567890::numeric", true},
    {"9007199254740993::numeric", true},
    {"2.5::numeric", true},
    {"-2.5::numeric", true},
    {"1e300::numeric", true},
    {"1e-300::numeric", true},
    {"1e-310::numeric", true},
    {"('1' || repeat('0', 400))::numeric", true},
    {"('0.' || repeat('0', 400) || '1')::numeric", true},
    {"'NaN'::numeric", true},
    {"'Infinity'::numeric", true},
    {"'-Infinity'::numeric", true},
    {"2147483647.5::numeric", true},
    {"-2147483648.5::numeric", true},
    {"cast(1 as numeric(1000, 30)) / 3", true},
    {"cast(2 as numeric(1000, 30)) / 3", true},
    {"cast(-5 as numeric(1000, 30)) / 7", true},
    {"cast(0.18 as numeric(1000, 30))", true},
    {"(-32768)::int2", true},
    {"32767::int2", true},
    {"(-2147483648)::int4", true},
    {"2147483647::int4", true},
    {"(-9223372036854775808)::int8", true},
    {"9223372036854775807::int8", true},
    {"12345678901::int8", true},
    {"4294967295::oid", true},
    {"true", true},
    {"false", true},
    {"date '2024-01-31'", true},
    {"date '2024-02-29'", true},
    {"date '1899-12-30'", true},
    {"date '1999-12-31'", true},
    {"date '0001-01-01'", true},
    {"date '0044-03-15 BC'", true},
    {"date '0001-02-29 BC'", true},
    {"date '12345-06-07'", true},
    {"'infinity'::date", true},
    {"'-infinity'::date", true},
    {"timestamp '2024-01-31 10:30:15'", true},
    {"timestamp(0) '2024-03-31 23:59:59'", true},
    {"timestamp '2024-01-31 10:30:15.5'", true},
    {"timestamp '2024-01-31 10:30:15.123456'", true},
    {"timestamp '2024-01-31 10:30:15.0005'", true},
    {"timestamp '2024-01-31 10:30:15.0015'", true},
    {"timestamp '2024-01-31 23:59:59.9996'", true},
    {"timestamp '1960-06-15 01:02:03.25'", true},
    {"timestamp '1999-12-31 23:59:59.999999'", true},
    {"timestamp '0044-03-15 12:00:00 BC'", true},
    {"'infinity'::timestamp", true},
    {"'-infinity'::timestamp", true},
    {"'Olá, São João: ação'::text", true},
    {"''::text", true},
    {"'Descrição'::varchar(20)", true},
    {"'ab'::char(5)", true},
    {"'pg_class'::name", true},
    {"'12,5'::text", true},
    {"' 7.25 '::varchar", true},
    {"'2024-05-06 07:08:09'::text", true},
    {"'\\x00ff27'::bytea", true},
    {"''::bytea", true},
    // Never binary: their text follows settings the server does not report.
    {"0.1::float4", false},
    {"1e300::float8", false},
    {"'NaN'::float8", false},
    {"timestamptz '2024-01-31 10:30:15.25+00'", false},
    {"'{\"a\": \"Olá\"}'::json", false},
    {"interval '1 day'", false},
};

struct Session {
    const char* dateStyle;
    const char* clientEncoding;
};
// The styles write the same day differently: 31 January 2024 is 31/01/2024 in SQL, DMY and
// 01/31/2024 in SQL, MDY. A text added to kValues must stay within Latin-1 characters, or the
// server refuses to deliver it in the LATIN1 sessions.
const Session kSessions[] = {
    {"ISO, DMY", "UTF8"},      {"SQL, DMY", "UTF8"},   {"SQL, MDY", "LATIN1"},  {"Postgres, DMY", "UTF8"},
    {"Postgres, MDY", "UTF8"}, {"German", "WIN1252"},  {"German, MDY", "UTF8"}, {"SQL, YMD", "UTF8"},
    {"Postgres, YMD", "UTF8"}, {"ISO, YMD", "LATIN1"},
};

TEST_F(QueryOnAdoptedConnection, RowsInBinaryReadAsTheSameRowsInText) {
    // Away from UTC the zone shows in the timestamptz value, whose 10:30:15.25+00 is written as
    // 07:30:15.25-03.
    TestDatabase::exec(conn, QStringLiteral("set timezone = 'America/Sao_Paulo'"));
    for (const Session& session : kSessions) {
        TestDatabase::exec(conn, QStringLiteral("set datestyle = '%1'").arg(QString::fromLatin1(session.dateStyle)));
        // Set by plain SQL on the adopted connection, not through the layer, and all sessions
        // share that connection, so each round overwrites the settings of the one before.
        TestDatabase::exec(conn, QStringLiteral("set client_encoding = '%1'")
                                     .arg(QString::fromLatin1(session.clientEncoding)));
        for (const Value& value : kValues) {
            const QString sql = QStringLiteral("select %1 as v").arg(QString::fromUtf8(value.sql));
            const std::string where = std::string(session.dateStyle) + ", " + session.clientEncoding + ": " + value.sql;
            // Index 0 holds the read of the statement that isn't kept, which is the text
            // reference, and index 1 that of the kept one.
            QStringList read[2];
            for (const bool kept : {false, true}) {
                // Buffered has to come first: its result is what the streamed read of the same
                // kind is compared with.
                for (const bool unidirectional : {false, true}) {
                    Query query;
                    query.setKeepPrepared(kept);
                    query.setUnidirectional(unidirectional);
                    query.setSql({sql});
                    query.open();
                    // Without this check a kept statement that fell back to text would pass the
                    // comparison below without testing binary at all.
                    EXPECT_EQ(query.binaryRows(), kept && value.binary) << where;
                    const QStringList accessors = everyAccessor(query);
                    if (!unidirectional) read[kept ? 1 : 0] = accessors;
                    else EXPECT_EQ(accessors, read[kept ? 1 : 0]) << where << ", streamed";
                }
            }
            EXPECT_EQ(read[1], read[0]) << where;
        }
    }
    // The last session leaves the connection in LATIN1.
    TestDatabase::exec(conn, QStringLiteral("set client_encoding = 'UTF8'"));
}

// Several rows, nulls among them, read front to back by a kept statement in binary, buffered and
// streamed; then one error after some rows, which the streamed read raises as today.
TEST_F(QueryOnAdoptedConnection, BinaryRowsStreamAndFailMidStreamAsTextRowsDo) {
    for (const bool unidirectional : {false, true}) {
        Query query;
        query.setKeepPrepared(true);
        query.setUnidirectional(unidirectional);
        // Quarters are exact in a double, so the sum below can be compared without a tolerance.
        // Every third t is null, 1000 of 3000, and the last quando is 3000 hours, or 125 days,
        // after 1 January 2024: 5 May.
        query.setSql(
            {QStringLiteral("select g::numeric / 4 as n, case when g % 3 = 0 then null else 'r' || g end as t,"),
             QStringLiteral("       timestamp '2024-01-01' + g * interval '1 hour' as quando"),
             QStringLiteral("from generate_series(1, 3000) g order by g")});
        query.open();
        // Stops here if the rows are text, since the loop would then prove nothing about binary.
        ASSERT_TRUE(query.binaryRows());
        double sum = 0;
        int nulls = 0;
        int rows = 0;
        for (; !query.eof(); query.next(), ++rows) {
            sum += query.fieldByName(QStringLiteral("n")).asFloat();
            nulls += query.fieldByName(QStringLiteral("t")).isNull() ? 1 : 0;
            // Rows count from 0, so this is g = 2999, the last row whose t isn't null.
            if (rows == 2998) {
                EXPECT_EQ(query.fieldByName(QStringLiteral("t")).asString(), QStringLiteral("r2999"));
            }
            if (rows == 2999) {
                EXPECT_EQ(query.fieldByName(QStringLiteral("quando")).asDateTime(),
                          vorka::values::DateTime::fromDate(QDate(2024, 5, 5), QTime(0, 0)));
            }
        }
        EXPECT_EQ(rows, 3000);
        // (1 + 2 + ... + 3000) / 4 = 4501500 / 4 = 1125375.
        EXPECT_EQ(sum, 3000.0 * 3001 / 2 / 4);
        EXPECT_EQ(nulls, 1000);
    }
    Query failing;
    failing.setKeepPrepared(true);
    failing.setUnidirectional(true);
    // Divides by zero at g = 2000, so 1999 good rows come before the error.
    failing.setSql({QStringLiteral("select 1 / (g - 2000) as v from generate_series(1, 3000) g")});
    int rows = 0;
    try {
        failing.open();
        ASSERT_TRUE(failing.binaryRows());
        for (; !failing.eof(); failing.next()) ++rows;
        ADD_FAILURE() << "no error";
    } catch (const ServerError& error) {
        // 22012 is the SQLSTATE of a division by zero.
        EXPECT_EQ(error.sqlState(), QStringLiteral("22012"));
    }
    // Shows that the error came after rows had been read and not from open(), which the try block
    // covers as well.
    EXPECT_GT(rows, 0);
    EXPECT_FALSE(failing.active());
    // libpq takes no new command until the results of the last one are used up, so this query
    // works only if the failed stream left nothing pending on the connection.
    Query after;
    after.setSql({QStringLiteral("select 2 as dois")});
    after.open();
    EXPECT_EQ(after.field(0).asFloat(), 2.0);
}

// The session ends while a kept statement's binary rows stream: the read fails as a
// BrokenConnection, as a text stream's does.
TEST_F(QueryOnAdoptedConnection, ABreakWhileBinaryRowsStreamFailsTheReadAsABrokenConnection) {
    Query query;
    query.setKeepPrepared(true);
    query.setUnidirectional(true);
    // Far more rows than the network buffers hold, so the server is still sending when its session
    // is ended.
    query.setSql({QStringLiteral("select generate_series(1, 5000000)::numeric as n")});
    query.open();
    ASSERT_TRUE(query.binaryRows());
    ASSERT_FALSE(query.eof());
    // A second connection is needed because the first is busy with the stream and can't carry
    // another command.
    PGconn* administrator = db.connect();
    // PQbackendPID answers from the client's own memory, so it can be asked in mid-stream. The
    // second argument makes the server wait up to 10000 milliseconds for the process to be gone
    // before the loop reads on.
    TestDatabase::exec(administrator, QStringLiteral("select pg_terminate_backend(%1, 10000)").arg(PQbackendPID(conn)));
    bool broken = false;
    try {
        while (!query.eof()) query.next();
    } catch (const BrokenConnection& error) {
        broken = true;
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("A conexão com o banco de dados foi perdida: ")))
            << error.message().toStdString();
    }
    // Catches a stream cut short that reports eof() as if it were complete; the loop would then
    // end without an exception.
    EXPECT_TRUE(broken) << "read every row of an ended session";
    EXPECT_FALSE(query.active());
    // The query object still exists here, so the failed read itself must have taken it off the
    // database's count.
    EXPECT_EQ(database.dataSetCount(), 0);
}

}  // namespace
