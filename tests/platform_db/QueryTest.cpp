#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform_db/AdoptedConnection.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cmath>
#include <cstdlib>
#include <optional>

using vorka::db::Database;
using vorka::db::DatabaseError;
using vorka::db::Query;
using vorka::db::ServerError;
using vorka::db::UsageError;
using vorka::test::QueryOnAdoptedConnection;
using vorka::test::TestDatabase;
using vorka::values::DateTime;

namespace {

TEST_F(QueryOnAdoptedConnection, BindsEveryKindOfValueAndReadsColumnsByName) {
    Query query;
    // The list entries are the lines of one statement, so a parameter may recur across them.
    // :numero and :NUMERO take the one value set below: 0.1 gives 0.2 for dobro and 0.1 for mesmo.
    query.setSql({QStringLiteral("select :numero::numeric * 2 as dobro,"),
                  QStringLiteral("       :texto || '!' as texto, length(:bytes) as tamanho, :bytes as bytes,"),
                  QStringLiteral("       :nulo::text is null as nulo, :NUMERO + 0 as mesmo")});
    query.paramByName(QStringLiteral("numero")).setDouble(0.1);
    query.paramByName(QStringLiteral("texto")).setText(QStringLiteral("Olá, São João"));
    // The length is given because the first byte is zero, and a constructor reading up to the
    // terminator would yield an empty array. The quote, the backslash and the byte 0xff would be
    // damaged by careless quoting or by treating the value as UTF-8 text.
    const QByteArray bytes("\x00\x01'\\\xff", 5);
    query.paramByName(QStringLiteral("bytes")).setBytes(bytes);
    query.paramByName(QStringLiteral("nulo")).setNull();
    query.open();
    ASSERT_FALSE(query.eof());
    // The column is named dobro, so this lookup also shows that field names match without regard
    // to case.
    EXPECT_DOUBLE_EQ(query.fieldByName(QStringLiteral("DOBRO")).asFloat(), 0.2);
    EXPECT_EQ(query.fieldByName(QStringLiteral("texto")).asString(), QStringLiteral("Olá, São João!"));
    // The server counted the five bytes itself, which shows that nothing was cut at the zero byte
    // on the way there.
    EXPECT_EQ(query.fieldByName(QStringLiteral("tamanho")).asFloat(), 5.0);
    EXPECT_EQ(query.fieldByName(QStringLiteral("bytes")).asBytes(), bytes);
    EXPECT_TRUE(query.fieldByName(QStringLiteral("nulo")).asBoolean());
    EXPECT_DOUBLE_EQ(query.fieldByName(QStringLiteral("mesmo")).asFloat(), 0.1);
}

TEST_F(QueryOnAdoptedConnection, ReadsNumbersAsFloatingPointAndNullsAsNothing) {
    Query query;
    // menor and maior are the two ends of the 32-bit range and must both be accepted by asInteger;
    // one step beyond, 2147483648, is a conversion error.
    query.setSql({QStringLiteral("select 7::integer i, 12345678901::bigint b, 1.005::numeric(10,3) n,"
                                 " 2.5::float8 f, null::numeric z, 'x' t, -2147483648::bigint menor,"
                                 " 2147483647::bigint maior")});
    query.open();
    EXPECT_EQ(query.fieldByName(QStringLiteral("i")).type(), vorka::db::Field::Type::Number);
    // The value is too large for 32 bits but well below 2^53, so a double holds it exactly and
    // plain equality is sound.
    EXPECT_EQ(query.fieldByName(QStringLiteral("b")).asFloat(), 12345678901.0);
    EXPECT_EQ(query.fieldByName(QStringLiteral("n")).asFloat(), 1.005);
    EXPECT_EQ(query.fieldByName(QStringLiteral("f")).asInteger(), 3);  // rounded, half away from zero
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not give an int.
    EXPECT_EQ(query.fieldByName(QStringLiteral("menor")).asInteger(), -2147483647 - 1);
    EXPECT_EQ(query.fieldByName(QStringLiteral("maior")).asInteger(), 2147483647);
    EXPECT_TRUE(query.fieldByName(QStringLiteral("z")).isNull());
    // A null reads as 0.0, the same as a real zero. Code that must tell them apart has to ask
    // isNull, or look for an invalid value().
    EXPECT_EQ(query.fieldByName(QStringLiteral("z")).asFloat(), 0.0);
    EXPECT_FALSE(query.fieldByName(QStringLiteral("z")).value().isValid());
    EXPECT_THROW(query.fieldByName(QStringLiteral("nao_existe")), UsageError);
}

TEST_F(QueryOnAdoptedConnection, ReadsDatesWhateverTheSessionDateStyle) {
    // Day 31 cannot be a month, so a reader that swaps day and month cannot arrive at this date.
    const DateTime expected = DateTime::fromDate(QDate(2024, 1, 31), QTime(10, 30, 15));
    for (const char* style : {"ISO, DMY", "SQL, DMY", "SQL, MDY", "German", "Postgres, DMY", "ISO, MDY"}) {
        // The style changes how the server writes dates as text: 31/01/2024 under SQL, DMY,
        // 01/31/2024 under SQL, MDY and 31.01.2024 under German. It is set on conn, the session
        // the query then uses, and holds until the next round replaces it.
        TestDatabase::exec(conn, QStringLiteral("set datestyle = '%1'").arg(QString::fromLatin1(style)));
        Query query;
        query.setSql({QStringLiteral("select timestamp '2024-01-31 10:30:15' ts, date '2024-01-31' d,"
                                     " timestamptz '2024-01-31 10:30:15' tz")});
        query.open();
        EXPECT_EQ(query.fieldByName(QStringLiteral("ts")).asDateTime(), expected) << style;
        EXPECT_EQ(query.fieldByName(QStringLiteral("d")).asDateTime(), DateTime::fromDate(QDate(2024, 1, 31))) << style;
        // The literal is read and written in the same session time zone, so the clock time comes
        // back as 10:30:15 whatever that zone is.
        EXPECT_EQ(query.fieldByName(QStringLiteral("tz")).asDateTime(), expected) << style;
    }
}

// Dates and times as the ISO style writes them, and texts that only begin like them: each read to the
// date, the time of day (to the millisecond) or the refusal it always was.
TEST_F(QueryOnAdoptedConnection, ReadsEveryShapeOfAnIsoDateTime) {
    TestDatabase::exec(conn, QStringLiteral("set datestyle = 'ISO, DMY'"));
    const auto at = [](int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
        return DateTime::fromDate(QDate(y, mo, d), QTime(h, mi, s, ms));
    };
    struct Case {
        const char* sql;
        std::optional<DateTime> expected;  // none: refused
    } const cases[] = {
        {"date '2024-02-29'", at(2024, 2, 29)},
        {"timestamp '2024-01-31 10:30:15'", at(2024, 1, 31, 10, 30, 15)},
        {"timestamp(0) '2024-03-31 23:59:59.6'", at(2024, 4, 1)},
        {"timestamp '2024-01-31 10:30:15.5'", at(2024, 1, 31, 10, 30, 15, 500)},
        {"timestamp '2024-01-31 10:30:15.123456'", at(2024, 1, 31, 10, 30, 15, 123)},
        {"timestamp '2024-01-31 10:30:15.0005'", at(2024, 1, 31, 10, 30, 15, 1)},
        {"timestamp '2024-01-31 10:30:15.0015'", at(2024, 1, 31, 10, 30, 15, 2)},
        {"timestamp '1999-12-31 23:59:59.9996'", at(1999, 12, 31)},  // the milliseconds wrap round the day
        {"timestamp '0044-03-15 12:00:00 BC'", at(44, 3, 15, 12)},
        {"timestamp '12345-06-07 01:02:03'", at(12345, 6, 7, 1, 2, 3)},
        {"timestamptz '2024-01-31 10:30:15.25+00' at time zone 'UTC'", at(2024, 1, 31, 10, 30, 15, 250)},
        {"'2024-01-31T08:09:10.75'::text", at(2024, 1, 31, 8, 9, 10, 750)},
        {"'2024-01-31 08:09'::text", at(2024, 1, 31)},
        {"'2024-01-31 08:09:10.'::text", at(2024, 1, 31, 8, 9, 10)},
        {"'2024-01-31 08:09:10.5+03'::text", at(2024, 1, 31, 8, 9, 10, 500)},
        {"'2024-01-31 08:09:10.' || repeat('9', 60)", at(2024, 1, 31, 8, 9, 11)},
        {"'1234567-01-02'::text", at(1234567, 1, 2)},
        {"'Wed Jan 31 10:30:15 2024'::text", at(2024, 1, 31, 10, 30, 15)},
        {"'2024-1-31'::text", std::nullopt},
        {"'24-01-31'::text", std::nullopt},
        {"'2024-01-3'::text", std::nullopt},
        {"'infinity'::timestamp", std::nullopt},
    };
    for (const Case& c : cases) {
        Query query;
        query.setSql({QStringLiteral("select %1 as v").arg(QString::fromUtf8(c.sql))});
        query.open();
        const vorka::db::Field field = query.field(0);
        if (c.expected) {
            EXPECT_EQ(field.asDateTime(), *c.expected) << c.sql << ": " << field.asString().toStdString();
        } else {
            EXPECT_THROW(field.asDateTime(), vorka::db::ConversionError) << c.sql;
        }
    }
}

TEST_F(QueryOnAdoptedConnection, BindsDateTimes) {
    Query query;
    query.setSql({QStringLiteral("select :quando::timestamp + interval '1 day' as depois")});
    // 2024 is a leap year, so one day after 28 February is the 29th, and the hour of 23:00 must
    // survive the trip.
    query.paramByName(QStringLiteral("quando")).setDateTime(DateTime::fromDate(QDate(2024, 2, 28), QTime(23, 0)));
    query.open();
    EXPECT_EQ(query.fieldByName(QStringLiteral("depois")).asDateTime(),
              DateTime::fromDate(QDate(2024, 2, 29), QTime(23, 0)));
}

TEST_F(QueryOnAdoptedConnection, RaisesTheServerMessageUnchanged) {
    Query query;
    query.setSql({QStringLiteral("select * from tabela_que_nao_existe")});
    try {
        query.open();
        FAIL() << "no error";
    } catch (const ServerError& error) {
        // Compared in full: the text carries no severity prefix and nothing added by the layer.
        EXPECT_EQ(error.message(), QStringLiteral("relation \"tabela_que_nao_existe\" does not exist"));
        EXPECT_EQ(error.sqlState(), QStringLiteral("42P01"));
    }
    query.setSql({QStringLiteral("do $$ begin raise exception 'Mensagem com acentuação: ação'; end $$")});
    try {
        query.execSql();
        FAIL() << "no error";
    } catch (const ServerError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Mensagem com acentuação: ação"));
        // P0001 is the code PostgreSQL gives to a RAISE EXCEPTION that names none.
        EXPECT_EQ(error.sqlState(), QStringLiteral("P0001"));
    }
    // The connection is still usable.
    query.setSql({QStringLiteral("select 1 um")});
    query.open();
    EXPECT_EQ(query.fieldByName(QStringLiteral("um")).asFloat(), 1.0);
}

TEST_F(QueryOnAdoptedConnection, RefusesUnknownAndUnboundParameters) {
    Query query;
    query.setSql({QStringLiteral("select :a + :b")});
    EXPECT_THROW(query.paramByName(QStringLiteral("c")), UsageError);
    query.paramByName(QStringLiteral("a")).setDouble(1);
    // One bound parameter out of two is not enough: :b still has no value, so the statement is
    // refused.
    EXPECT_THROW(query.open(), UsageError);
    // Naming a database that does not exist is accepted by the constructor; the refusal comes when
    // the query is opened.
    Query elsewhere(QStringLiteral("Outro_Banco"));
    elsewhere.setSql({QStringLiteral("select 1")});
    EXPECT_THROW(elsewhere.open(), UsageError);
}

TEST_F(QueryOnAdoptedConnection, WalksRowsAndCountsAffectedRows) {
    TestDatabase::exec(conn, QStringLiteral("create temp table n (v integer)"));
    Query insert;
    // The count comes from the command itself: a series from 1 to 5 inserts five rows. The cast
    // turns the bound double into the integer that the series is asked for.
    insert.setSql({QStringLiteral("insert into n select generate_series(1, :quantos::integer)")});
    insert.paramByName(QStringLiteral("quantos")).setDouble(5);
    insert.execSql();
    EXPECT_EQ(insert.rowsAffected(), 5);

    Query query;
    query.setSql({QStringLiteral("select v from n order by v")});
    query.open();
    EXPECT_EQ(query.recordCount(), 5);
    double sum = 0;
    // eof is tested before each read, so an empty result would skip the loop. The rows 1 to 5 add
    // up to 15.
    for (; !query.eof(); query.next()) sum += query.fieldByName(QStringLiteral("v")).asFloat();
    EXPECT_EQ(sum, 15.0);
    // A buffered result can be rewound after its end without opening the query again.
    query.first();
    EXPECT_EQ(query.fieldByName(QStringLiteral("v")).asFloat(), 1.0);
}

TEST_F(QueryOnAdoptedConnection, StreamsRowsOneByOneInUnidirectionalMode) {
    Query query;
    query.setUnidirectional(true);
    query.setSql({QStringLiteral("select g from generate_series(1, 1000) g order by g")});
    query.open();
    double sum = 0;
    int rows = 0;
    // The rows 1 to 1000 add up to 1000 * 1001 / 2 = 500500, so a row lost or read twice would
    // show in the count or the sum.
    for (; !query.eof(); query.next()) {
        sum += query.fieldByName(QStringLiteral("g")).asFloat();
        ++rows;
    }
    EXPECT_EQ(rows, 1000);
    EXPECT_EQ(sum, 500500.0);

    // While a stream is open the connection is busy; closing it mid-way frees it.
    query.open();
    // One step leaves most of the 1000 rows unread, so the close below has to deal with a result
    // still on its way.
    query.next();
    Query other;
    other.setSql({QStringLiteral("select 2 dois")});
    // The layer refuses this itself, as a usage error. The refused query keeps its SQL and opens
    // normally once the stream is closed.
    EXPECT_THROW(other.open(), UsageError);
    query.close();
    other.open();
    EXPECT_EQ(other.fieldByName(QStringLiteral("dois")).asFloat(), 2.0);

    Query failing;
    failing.setUnidirectional(true);
    // Rows 1 and 2 divide by -2 and -1 and succeed; row 3 divides by zero. The error may therefore
    // surface in open or in a later next, which is why the assertion covers both.
    failing.setSql({QStringLiteral("select 1 / (g - 3) from generate_series(1, 5) g")});
    EXPECT_THROW(
        {
            failing.open();
            while (!failing.eof()) failing.next();
        },
        ServerError);
    // Opening again shows that the failed stream released the connection, although nobody closed
    // it.
    other.open();
}

// How many statements the session of conn holds prepared.
int preparedOn(PGconn* conn) {
    PGresult* result = PQexec(conn, "select count(*) from pg_prepared_statements");
    const int count = PQresultStatus(result) == PGRES_TUPLES_OK ? std::atoi(PQgetvalue(result, 0, 0)) : -1;
    PQclear(result);
    return count;
}

// A report asked again runs the statement prepared the first time, buffered or streamed, by the
// same query or another of the same text; a statement the host deallocated is prepared again; and
// the connection goes back to the host with none left and no transaction open. Closing alone
// never touches the connection: a host may free its handle before the next DBSync.
TEST_F(QueryOnAdoptedConnection, AKeptStatementIsPreparedOnceAndDeallocatedWhenTheConnectionIsGivenUp) {
    const QStringList sql{QStringLiteral("select g * :fator::numeric as v from generate_series(1, 3) g order by g")};
    struct Run {
        bool sameQuery;
        bool unidirectional;
        double fator;
        bool hostDeallocatesFirst;
    } const runs[] = {
        {true, false, 1, false},  {true, true, 2, false}, {false, true, 3, false},
        {false, false, 4, false}, {true, true, 5, true},  {false, false, 6, true},
    };
    Query first;
    first.setKeepPrepared(true);
    first.setSql(sql);
    for (const Run& run : runs) {
        if (run.hostDeallocatesFirst) PQclear(PQexec(conn, "deallocate all"));
        Query other;
        other.setKeepPrepared(true);
        other.setSql(sql);
        Query& query = run.sameQuery ? first : other;
        query.setUnidirectional(run.unidirectional);
        query.paramByName(QStringLiteral("fator")).setDouble(run.fator);
        query.open();
        double sum = 0;
        for (; !query.eof(); query.next()) sum += query.fieldByName(QStringLiteral("v")).asFloat();
        query.close();
        EXPECT_EQ(sum, 6 * run.fator) << "fator " << run.fator;
        EXPECT_EQ(preparedOn(conn), 1) << "fator " << run.fator;
    }
    database.deallocatePrepared();
    database.close();
    EXPECT_EQ(PQstatus(conn), CONNECTION_OK);
    EXPECT_EQ(preparedOn(conn), 0);
    EXPECT_EQ(PQtransactionStatus(conn), PQTRANS_IDLE);
}

// The server may settle on one plan for any values after a prepared statement's fifth run; the
// reports' statements run many times slower that way. A kept statement is planned for its values on
// every run, in the host's transaction or out of it, and what it gives up leaves the connection once
// no transaction is open.
TEST_F(QueryOnAdoptedConnection, AKeptStatementIsPlannedForItsValuesOnEveryRun) {
    const auto plansOf = [&](const char* kind) {
        return TestDatabase::column(conn,
                                    QStringLiteral("select coalesce(sum(%1), 0) from pg_prepared_statements").arg(kind))
            .value(0)
            .toInt();
    };
    for (const bool inTransaction : {false, true}) {
        if (inTransaction) PQclear(PQexec(conn, "begin"));
        Query query;
        query.setKeepPrepared(true);
        query.setSql({QStringLiteral("select g * :fator::numeric as v from generate_series(1, 3) g")});
        for (int run = 1; run <= 12; ++run) {
            query.paramByName(QStringLiteral("fator")).setDouble(run);
            query.open();
            double sum = 0;
            for (; !query.eof(); query.next()) sum += query.fieldByName(QStringLiteral("v")).asFloat();
            query.close();
            EXPECT_EQ(sum, 6 * run) << "run " << run << (inTransaction ? " in a transaction" : "");
        }
        EXPECT_EQ(plansOf("generic_plans"), 0) << (inTransaction ? "in a transaction" : "");
        EXPECT_GT(plansOf("custom_plans"), 0);
        if (inTransaction) {
            EXPECT_EQ(PQtransactionStatus(conn), PQTRANS_INTRANS);
            PQclear(PQexec(conn, "commit"));
            query.open();  // the first run out of the transaction lets the given-up names go
            query.close();
        }
        EXPECT_EQ(preparedOn(conn), 1) << (inTransaction ? "after the transaction" : "");
    }
    database.deallocatePrepared();
    EXPECT_EQ(preparedOn(conn), 0);
    EXPECT_EQ(PQtransactionStatus(conn), PQTRANS_IDLE);
}

TEST_F(QueryOnAdoptedConnection, ClosingTheDatabaseClosesItsDataSetsAndNeverTheAdoptedHandle) {
    Query first;
    first.setSql({QStringLiteral("select 1 x")});
    first.open();
    Query second;
    second.setSql({QStringLiteral("select 2 x")});
    second.open();
    // Two buffered results can be open together on one connection, unlike a stream, and both are
    // counted.
    EXPECT_EQ(database.dataSetCount(), 2);
    database.closeDataSets();
    EXPECT_FALSE(first.active());
    EXPECT_FALSE(second.active());
    // closeDataSets leaves the database usable: a query it closed can be opened again.
    first.open();
    database.close();
    EXPECT_FALSE(first.active());
    EXPECT_EQ(database.state(), Database::State::Unconnected);
    // The database forgets the adopted handle but does not finish it, because the handle belongs
    // to whoever opened it.
    EXPECT_EQ(PQstatus(conn), CONNECTION_OK);
    // PQstatus reports only what libpq last knew, so a real statement is run to prove that the
    // session still answers.
    EXPECT_EQ(TestDatabase::column(conn, QStringLiteral("select 'vivo'")), QStringList{QStringLiteral("vivo")});
}

TEST(DatabaseParameters, FirstLineOfAKeyWinsWithoutRegardToCase) {
    Database database(QStringLiteral("Parametros"));
    // Covers a repeated key, an empty value, a value that itself contains "=" and a line without
    // any "=". Splitting at the first sign gives "a=b" for COM IGUAL.
    database.setParamsText(QStringLiteral("LANGUAGE=2\r\nlanguage=3\r\nVAZIO=\r\nCOM IGUAL=a=b\r\nSEM SINAL"));
    bool found = false;
    EXPECT_EQ(database.paramValue(QStringLiteral("Language"), &found), QStringLiteral("2"));
    EXPECT_TRUE(found);
    // An empty value and a missing key both read as empty text; the found flag is what tells them
    // apart.
    EXPECT_EQ(database.paramValue(QStringLiteral("vazio"), &found), QString());
    EXPECT_TRUE(found);
    EXPECT_EQ(database.paramValue(QStringLiteral("COM IGUAL")), QStringLiteral("a=b"));
    database.paramValue(QStringLiteral("FALTANDO"), &found);
    EXPECT_FALSE(found);
    // All five lines are kept in the list, the duplicate and the one without a sign included; the
    // first-wins rule applies on lookup.
    EXPECT_EQ(database.params().size(), 5);
}

TEST(DatabaseSelfConnect, NamesTheMissingParameterAndNeverThePassword) {
    Database database(QStringLiteral("Self_Connect"));
    const QString secret = QStringLiteral("segredo-muito-secreto");
    struct Case {
        QStringList params;
        QString missing;
    };
    const Case cases[] = {
        {{QStringLiteral("USER NAME=u"), QStringLiteral("PASSWORD=") + secret}, QStringLiteral("SERVER NAME")},
        {{QStringLiteral("SERVER NAME=x"), QStringLiteral("PASSWORD=") + secret}, QStringLiteral("USER NAME")},
        {{QStringLiteral("SERVER NAME=x"), QStringLiteral("USER NAME=u"), QStringLiteral("PASSWORD=")},
         QStringLiteral("PASSWORD")},
    };
    for (const Case& c : cases) {
        database.setParams(c.params);
        try {
            database.open();
            FAIL() << "connected without " << c.missing.toStdString();
        } catch (const DatabaseError& error) {
            EXPECT_TRUE(error.message().contains(QLatin1Char('"') + c.missing + QLatin1Char('"')))
                << error.message().toStdString();
            EXPECT_FALSE(error.message().contains(secret));
        }
        EXPECT_EQ(database.state(), Database::State::Unconnected);
    }
    // A wrong password: the server's refusal, without the password.
    database.setParams({QStringLiteral("SERVER NAME=") + qEnvironmentVariable("PGDATABASE", QStringLiteral("postgres")),
                        QStringLiteral("USER NAME=") + qEnvironmentVariable("PGUSER"),
                        QStringLiteral("PASSWORD=") + secret});
    try {
        database.open();
    } catch (const DatabaseError& error) {
        EXPECT_FALSE(error.message().contains(secret));
    }
}

TEST(DatabaseSelfConnect, AServerNameLibpqCannotReadIsRefusedWithoutItsPieces) {
    Database database(QStringLiteral("Self_Connect"));
    const struct {
        const char* server;
        const char* reason;
    } cases[] = {
        {"host=/tmp password='segredo", "unterminated quoted string"},
        {"host=/tmp segredo", "missing \"=\" after \"…\""},
        {"host=/tmp password segredo", "missing \"=\" after \"password\""},
        {"host=/tmp senha=segredo", "invalid connection option \"…\""},
        {"postgresql://u:seg%zzredo@h/db", "invalid percent-encoded token: \"…\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        database.setParams({QStringLiteral("SERVER NAME=") + QString::fromUtf8(c.server), QStringLiteral("USER NAME=u"),
                            QStringLiteral("PASSWORD=segredo")});
        try {
            database.open();
            ADD_FAILURE() << "connected";
        } catch (const DatabaseError& error) {
            EXPECT_TRUE(error.message().contains(
                QStringLiteral("o parâmetro \"SERVER NAME\" não é uma cadeia de conexão válida")))
                << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.reason))) << error.message().toStdString();
            EXPECT_FALSE(error.message().contains(QStringLiteral("segredo"))) << error.message().toStdString();
            EXPECT_FALSE(error.message().contains(QStringLiteral("zzredo"))) << error.message().toStdString();
        }
        EXPECT_EQ(database.state(), Database::State::Unconnected);
    }
}

TEST(DatabaseSelfConnect, ConnectsOnTheFirstQueryAndRunsTheAfterConnectHook) {
    TestDatabase db;
    Database database(QStringLiteral("Data_Base"));
    database.setParams({QStringLiteral("SERVER NAME=") + db.name(),
                        QStringLiteral("USER NAME=") + qEnvironmentVariable("PGUSER"),
                        QStringLiteral("PASSWORD=") + qEnvironmentVariable("PGPASSWORD")});
    int hookRuns = 0;
    database.afterConnect = [&hookRuns](Database& connected) {
        ++hookRuns;
        Query query(connected.databaseName());
        query.setSql({QStringLiteral("select set_config('vorka.teste', 'sim', false)")});
        query.execSql();
    };
    Query query;
    query.setSql({QStringLiteral("select current_setting('vorka.teste') v, current_database() d")});
    query.open();
    EXPECT_EQ(database.state(), Database::State::SelfConnected);
    EXPECT_EQ(hookRuns, 1);
    EXPECT_EQ(query.fieldByName(QStringLiteral("v")).asString(), QStringLiteral("sim"));
    EXPECT_EQ(query.fieldByName(QStringLiteral("d")).asString(), db.name());
    database.close();
    EXPECT_EQ(database.state(), Database::State::Unconnected);
}

// A hook that fails closes the connection it ran on; the next statement connects and runs it again.
TEST(DatabaseSelfConnect, AFailingAfterConnectHookLeavesNoConnection) {
    TestDatabase db;
    Database database(QStringLiteral("Data_Base"));
    database.setParams({QStringLiteral("SERVER NAME=") + db.name(),
                        QStringLiteral("USER NAME=") + qEnvironmentVariable("PGUSER"),
                        QStringLiteral("PASSWORD=") + qEnvironmentVariable("PGPASSWORD")});
    int hookRuns = 0;
    database.afterConnect = [&hookRuns](Database& connected) {
        ++hookRuns;
        Query query(connected.databaseName());
        query.setSql({QStringLiteral("select set_config('vorka.teste', 'sim', false)")});
        query.execSql();
        if (hookRuns == 1) throw UsageError(QStringLiteral("falhou"));
    };
    Query query;
    query.setSql({QStringLiteral("select current_setting('vorka.teste', true) v")});
    EXPECT_THROW(query.open(), UsageError);
    EXPECT_EQ(database.state(), Database::State::Unconnected);
    EXPECT_EQ(database.handle(), nullptr);
    query.open();
    EXPECT_EQ(hookRuns, 2);
    EXPECT_EQ(query.fieldByName(QStringLiteral("v")).asString(), QStringLiteral("sim"));
    EXPECT_EQ(database.state(), Database::State::SelfConnected);
}

}  // namespace
