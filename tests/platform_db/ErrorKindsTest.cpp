// Each failure of the layer comes as its own kind, so that callers (the export's codes, the error
// dialog) can tell a server's refusal from a misused query and from a value that cannot be read.
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform_db/AdoptedConnection.h"

#include <libpq-fe.h>

#include <functional>

using vorka::db::BrokenConnection;
using vorka::db::ConversionError;
using vorka::db::Database;
using vorka::db::DatabaseError;
using vorka::db::Query;
using vorka::db::ServerError;
using vorka::db::UsageError;
using vorka::test::QueryOnAdoptedConnection;
using vorka::test::TestDatabase;

namespace {

// Naming the kinds as values lets one table of cases state which C++ exception type it expects,
// since a type itself cannot be stored in a row.
enum class Kind { Server, Usage, Conversion };

// Gives the kind as text so that a mismatch prints "UsageError" and not a bare enumerator number.
// The return after the switch is reached only by a value outside the three enumerators.
const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Server: return "ServerError";
    case Kind::Usage: return "UsageError";
    case Kind::Conversion: return "ConversionError";
    }
    return "";
}

// sqlState stays a null QString for usage and conversion errors. Qt compares a null string equal
// to an empty one, so the "" in the table matches it.
struct Raised {
    Kind kind;
    QString message;
    QString sqlState;
};

// Runs the action and tells which kind of error it raised; fails the test when it raised none.
Raised raisedBy(const std::function<void()>& action) {
    // An exception of some other type passes through these handlers and ends the whole test body,
    // so the cases after it do not run.
    try {
        action();
    } catch (const ServerError& error) {
        return {Kind::Server, error.message(), error.sqlState()};
    } catch (const UsageError& error) {
        return {Kind::Usage, error.message(), {}};
    } catch (const ConversionError& error) {
        return {Kind::Conversion, error.message(), {}};
    }
    ADD_FAILURE() << "no error";
    // The empty result has kind Server, the first enumerator, so on its own it would look like a
    // server error. The ADD_FAILURE before it is what marks the case as failed.
    return {};
}

TEST_F(QueryOnAdoptedConnection, EachFailureComesAsItsOwnKind) {
    auto opened = [](const char* sql) {
        auto query = std::make_shared<Query>();
        query->setSql({QString::fromUtf8(sql)});
        query->open();
        return query;
    };
    struct Case {
        const char* name;
        std::function<void()> action;
        Kind kind;
        const char* sqlState;  // for a server error
        const char* inMessage;
    };
    const Case cases[] = {
        {"division by zero", [&] { opened("select 1 / 0 as x"); }, Kind::Server, "22012", "division by zero"},
        {"a table that does not exist", [&] { opened("select * from nao_existe"); }, Kind::Server, "42P01",
         "nao_existe"},
        {"a value the column refuses", [&] { opened("select 'x'::integer as x"); }, Kind::Server, "22P02",
         "invalid input syntax"},
        {"unknown parameter",
         [] {
             Query query;
             query.setSql({QStringLiteral("select :a as a")});
             query.paramByName(QStringLiteral("b"));
         },
         Kind::Usage, "", "\"b\""},
        {"unbound parameter",
         [] {
             Query query;
             query.setSql({QStringLiteral("select :a as a")});
             query.open();
         },
         Kind::Usage, "", "\"a\""},
        {"unknown field", [&] { opened("select 1 as a")->fieldByName(QStringLiteral("b")); }, Kind::Usage, "", "\"b\""},
        {"a closed query read",
         [] {
             Query query;
             query.field(0).asString();
         },
         Kind::Usage, "", "não está aberta"},
        {"rows asked of a command",
         [] {
             Query query;
             query.setSql({QStringLiteral("set work_mem to default")});
             query.open();
         },
         Kind::Usage, "", "não retornou registros"},
        {"text read as a number", [&] { opened("select 'doze'::text as t")->field(0).asFloat(); }, Kind::Conversion, "",
         "\"doze\""},
        {"text read as a date", [&] { opened("select 'ontem'::text as t")->field(0).asDateTime(); }, Kind::Conversion,
         "", "\"ontem\""},
        {"a number beyond 32 bits read as an integer",
         [&] { opened("select 2147483648::bigint as n")->field(0).asInteger(); }, Kind::Conversion, "", "2147483648"},
        {"NaN read as an integer", [&] { opened("select 'NaN'::numeric as n")->field(0).asInteger(); },
         Kind::Conversion, "", "NaN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Raised raised = raisedBy(c.action);
        EXPECT_EQ(kindName(raised.kind), std::string(kindName(c.kind)));
        EXPECT_EQ(raised.sqlState, QString::fromLatin1(c.sqlState));
        EXPECT_TRUE(raised.message.contains(QString::fromUtf8(c.inMessage))) << raised.message.toStdString();
    }
    // None of them leaves the connection unusable.
    EXPECT_EQ(opened("select 'ok' as x")->field(0).asString(), QStringLiteral("ok"));
}

TEST_F(QueryOnAdoptedConnection, AServerErrorCarriesTheServersFields) {
    TestDatabase::exec(conn, QStringLiteral("create temp table conta (id integer constraint conta_pk primary key)"));
    TestDatabase::exec(conn, QStringLiteral("insert into conta values (1)"));
    Query query;
    query.setSql({QStringLiteral("insert into conta values (:id)")});
    query.paramByName(QStringLiteral("id")).setDouble(1);
    try {
        query.execSql();
        FAIL() << "no error";
    } catch (const ServerError& error) {
        EXPECT_EQ(error.sqlState(), QStringLiteral("23505"));
        EXPECT_EQ(error.fields().constraint, QStringLiteral("conta_pk"));
        EXPECT_EQ(error.fields().table, QStringLiteral("conta"));
        EXPECT_EQ(error.detail(), QStringLiteral("Key (id)=(1) already exists."));
        // A refusal is no lost connection (that would be a BrokenConnection, not caught here). The
        // statement travels beside the message, which never shows it: it may hold literal values.
        EXPECT_EQ(error.statement(), QStringLiteral("insert into conta values ($1)"));
        EXPECT_FALSE(error.message().contains(QStringLiteral("insert"))) << error.message().toStdString();
        EXPECT_FALSE(QString::fromUtf8(error.what()).contains(QStringLiteral("insert"))) << error.what();
    }
    query.setSql(
        {QStringLiteral("do $$ begin raise exception 'Recusado' using detail = 'Por quê', hint = 'Faça assim'; "
                        "end $$")});
    try {
        query.execSql();
        FAIL() << "no error";
    } catch (const ServerError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Recusado"));
        EXPECT_EQ(error.detail(), QStringLiteral("Por quê"));
        EXPECT_EQ(error.hint(), QStringLiteral("Faça assim"));
        EXPECT_TRUE(error.fields().context.contains(QStringLiteral("PL/pgSQL")))
            << error.fields().context.toStdString();
    }
}

// The server ends the host's session (an administrator, a restart, a network failure): every later
// statement, buffered or streamed, fails as a BrokenConnection (no ServerError: the statement was
// not refused, it never ran or its outcome is unknown), and nothing crashes.
TEST_F(QueryOnAdoptedConnection, ABrokenConnectionFailsEveryStatementCleanly) {
    PGconn* administrator = db.connect();
    TestDatabase::exec(administrator, QStringLiteral("select pg_terminate_backend(%1, 10000)").arg(PQbackendPID(conn)));
    // The first statement finds the break; the later ones are refused before anything is sent.
    for (const bool unidirectional : {false, true, false}) {
        Query query;
        query.setUnidirectional(unidirectional);
        query.setSql({QStringLiteral("select 1 as um")});
        try {
            query.open();
            ADD_FAILURE() << "ran on a broken connection";
        } catch (const BrokenConnection& error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("A conexão com o banco de dados foi perdida: ")))
                << error.message().toStdString();
            EXPECT_EQ(error.sqlState().size(), 5) << error.sqlState().toStdString();
        } catch (const ServerError& error) {
            ADD_FAILURE() << "a lost connection raised a ServerError: " << error.what();
        }
        EXPECT_FALSE(query.active());
    }
    EXPECT_EQ(PQstatus(conn), CONNECTION_BAD);
    EXPECT_EQ(database.dataSetCount(), 0);
}

// The break comes while a unidirectional query is still reading its rows: the rows already received
// are read, then the read fails as a BrokenConnection and the query is closed.
TEST_F(QueryOnAdoptedConnection, ABreakWhileRowsStreamFailsTheReadAsABrokenConnection) {
    Query query;
    query.setUnidirectional(true);
    // Rows made one at a time (a set-returning function in the select list), far more than the
    // socket holds: the server is still sending when it is ended.
    query.setSql({QStringLiteral("select generate_series(1, 5000000) as n")});
    query.open();
    ASSERT_FALSE(query.eof());
    PGconn* administrator = db.connect();
    TestDatabase::exec(administrator, QStringLiteral("select pg_terminate_backend(%1, 10000)").arg(PQbackendPID(conn)));
    bool broken = false;
    try {
        while (!query.eof()) query.next();
    } catch (const BrokenConnection& error) {
        broken = true;
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("A conexão com o banco de dados foi perdida: ")))
            << error.message().toStdString();
    }
    EXPECT_TRUE(broken) << "read every row of an ended session";
    EXPECT_FALSE(query.active());
    EXPECT_EQ(database.dataSetCount(), 0);
}

// A connection the layer cannot make is a broken connection too, named by libpq's reason.
TEST(BrokenConnections, AConnectionThatCannotBeMadeIsABrokenConnection) {
    Database database(QStringLiteral("Sem_Banco"));
    database.setParams({QStringLiteral("SERVER NAME=banco_que_nao_existe"),
                        QStringLiteral("USER NAME=") + qEnvironmentVariable("PGUSER"),
                        QStringLiteral("PASSWORD=") + qEnvironmentVariable("PGPASSWORD")});
    Query query(QStringLiteral("Sem_Banco"));
    query.setSql({QStringLiteral("select 1 as um")});
    try {
        query.open();
        FAIL() << "connected to a database that does not exist";
    } catch (const BrokenConnection& error) {
        EXPECT_EQ(error.sqlState(), QStringLiteral("08001"));
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Não foi possível conectar ao banco \"Sem_Banco\": ")))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("banco_que_nao_existe"))) << error.message().toStdString();
    }
    EXPECT_FALSE(database.connected());
}

}  // namespace
