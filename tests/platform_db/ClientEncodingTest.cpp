// A host may have set its connection to the client encoding of its Windows code page. The layer
// writes and reads every text in that encoding and leaves the setting as the host made it.
#include "platform/db/ClientEncoding.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform_db/AdoptedConnection.h"

#include <libpq-fe.h>

using vorka::db::ClientEncoding;
using vorka::db::ConversionError;
using vorka::db::Query;
using vorka::db::ServerError;
using vorka::db::UsageError;
using vorka::test::QueryOnAdoptedConnection;
using vorka::test::TestDatabase;

namespace {

// Works with two connections to one database. The tests change the encoding of conn, which the
// layer reads through, while reference keeps the encoding it was opened with and serves to store
// the texts and to check what reached the server. The base SetUp must run first, as it opens conn
// and hands it to the layer.
class HostClientEncoding : public QueryOnAdoptedConnection {
protected:
    void SetUp() override {
        QueryOnAdoptedConnection::SetUp();
        // Texts stored as a UTF-8 client writes them: what the server holds is known.
        reference = db.connect();
        // An ordinary table and not a temporary one, which only the connection that made it could
        // see.
        TestDatabase::exec(reference, QStringLiteral("create table texto (id integer, t text)"));
        for (int i = 0; i < texts.size(); ++i) {
            // The id is the text's index in the list, and the tests look rows up by it. The text
            // is pasted between quotes, so one with an apostrophe would break the statement.
            TestDatabase::exec(reference, QStringLiteral("insert into texto values (%1, '%2')").arg(i).arg(texts[i]));
        }
    }
    void setHostEncoding(const char* name) {
        TestDatabase::exec(conn, QStringLiteral("set client_encoding to '%1'").arg(QString::fromLatin1(name)));
    }
    // Asks the server itself, so a change made by the layer would show. With no row, value(0)
    // gives an empty string and the comparison fails.
    QString hostEncoding() { return TestDatabase::column(conn, QStringLiteral("show client_encoding")).value(0); }

    // The order matters: the texts LATIN1 can carry come first, so that a count is enough to
    // select them.
    const QStringList texts{QStringLiteral("ação"), QStringLiteral("CAIXA PAPELÃO"), QStringLiteral("€ 1.234,56"),
                            QStringLiteral("ÿ ß Œ")};
    PGconn* reference = nullptr;
};

TEST_F(HostClientEncoding, TextsRoundTripInEveryEncodingRead) {
    struct Case {
        const char* encoding;
        int textCount;  // LATIN1 has no euro sign and no Œ
    };
    for (const Case& c : {Case{"UTF8", 4}, Case{"LATIN1", 2}, Case{"WIN1252", 4}, Case{"SQL_ASCII", 4}}) {
        SCOPED_TRACE(c.encoding);
        setHostEncoding(c.encoding);
        for (int i = 0; i < c.textCount; ++i) {
            SCOPED_TRACE(texts[i].toStdString());
            Query query;
            // A literal of the SQL text, a bound value and a stored value, each compared on the server.
            query.setSql({QStringLiteral("select t as \"papelão\", :valor as valor, t = :valor as igual,"),
                          QStringLiteral("       length(:valor) as tamanho, t = '%1' as literal").arg(texts[i]),
                          QStringLiteral("from texto where id = :id")});
            query.paramByName(QStringLiteral("valor")).setText(texts[i]);
            query.paramByName(QStringLiteral("id")).setDouble(i);
            query.open();
            ASSERT_FALSE(query.eof());
            // Asked for in capitals while the column is in small letters: the lookup has to ignore
            // case for Ã as well as for plain letters.
            EXPECT_EQ(query.fieldByName(QStringLiteral("PAPELÃO")).asString(), texts[i]);
            EXPECT_EQ(query.fieldName(0), QStringLiteral("papelão"));
            EXPECT_EQ(query.fieldByName(QStringLiteral("valor")).asString(), texts[i]);
            // The bytes are UTF-8 whatever the connection uses: "ação" travels as 4 bytes in
            // LATIN1 and is still 6 here.
            EXPECT_EQ(query.fieldByName(QStringLiteral("valor")).asBytes(), texts[i].toUtf8());
            // Compared on the server because a wrong encoding on the way out and the same mistake
            // on the way back would cancel out and look right on the client.
            EXPECT_TRUE(query.fieldByName(QStringLiteral("igual")).asBoolean());
            // The server counts characters: 4 for "ação", but 6 if its UTF-8 bytes arrived
            // labelled as LATIN1. size() counts UTF-16 units, which agrees as long as no text here
            // has a character outside the basic plane.
            EXPECT_EQ(query.fieldByName(QStringLiteral("tamanho")).asInteger(), texts[i].size());
            EXPECT_TRUE(query.fieldByName(QStringLiteral("literal")).asBoolean());
        }
        // The server's messages too.
        Query failing;
        failing.setSql(
            {QStringLiteral("do $$ begin raise exception 'Sem ação para a caixa' using hint = 'Faça'; end $$")});
        try {
            failing.execSql();
            ADD_FAILURE() << "no error";
        } catch (const ServerError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Sem ação para a caixa"));
            EXPECT_EQ(error.hint(), QStringLiteral("Faça"));
        }
        EXPECT_EQ(hostEncoding(), QString::fromLatin1(c.encoding));
    }
}

TEST_F(HostClientEncoding, ATextTheEncodingCannotCarryFailsInsteadOfArrivingAltered) {
    struct Case {
        const char* encoding;
        QString text;
        QString character;
    };
    // Œ and € exist in WIN1252, so they fail only in LATIN1. 📦 takes two UTF-16 units, and the
    // message must quote it whole, not half of the pair.
    const Case cases[] = {
        {"LATIN1", QStringLiteral("Total € 10"), QStringLiteral("€")},
        {"LATIN1", QStringLiteral("Œuvre"), QStringLiteral("Œ")},
        {"WIN1252", QStringLiteral("caixa 📦"), QStringLiteral("📦")},
        {"WIN1252", QStringLiteral("Ωmega"), QStringLiteral("Ω")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding + (" " + c.text.toStdString()));
        setHostEncoding(c.encoding);
        const QString expected = QStringLiteral("caractere \"%1\"").arg(c.character);
        Query bound;
        // The fixture's ids run from 0 to 3, so a row with 99 could come only from one of these
        // inserts.
        bound.setSql({QStringLiteral("insert into texto values (99, :texto)")});
        bound.paramByName(QStringLiteral("texto")).setText(c.text);
        try {
            bound.execSql();
            ADD_FAILURE() << "sent";
        } catch (const ConversionError& error) {
            EXPECT_TRUE(error.message().contains(expected)) << error.message().toStdString();
            // For a bound value the error names the parameter; for a literal, below, it names the
            // SQL command.
            EXPECT_TRUE(error.message().contains(QStringLiteral("\"texto\""))) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QString::fromLatin1(c.encoding))) << error.message().toStdString();
        }
        Query literal;
        literal.setSql({QStringLiteral("insert into texto values (99, '%1')").arg(c.text)});
        try {
            literal.execSql();
            ADD_FAILURE() << "sent";
        } catch (const ConversionError& error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("O comando SQL"))) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(expected)) << error.message().toStdString();
        }
        // Counted once after both attempts, through the connection whose encoding wasn't touched:
        // neither may have stored the text, even with a substitute character.
        EXPECT_EQ(TestDatabase::column(reference, QStringLiteral("select count(*) from texto where id = 99")),
                  QStringList{"0"});
    }
    // A stored text the host's encoding cannot show: the server refuses to deliver it.
    setHostEncoding("LATIN1");
    // Row 2 is "€ 1.234,56". Here the server does the conversion, so the error is a ServerError
    // with its own SQLSTATE and not the layer's ConversionError.
    Query stored;
    stored.setSql({QStringLiteral("select t from texto where id = 2")});
    try {
        stored.open();
        ADD_FAILURE() << "delivered";
    } catch (const ServerError& error) {
        EXPECT_EQ(error.sqlState(), QStringLiteral("22P05"));
    }
}

TEST_F(HostClientEncoding, AnotherEncodingIsRefusedByNameAndLeftAsTheHostSetIt) {
    // LATIN2 and WIN1251 use one byte per character like the accepted encodings, so that alone
    // must not be enough to get through.
    for (const char* encoding : {"SJIS", "EUC_JP", "LATIN2", "WIN1251"}) {
        SCOPED_TRACE(encoding);
        setHostEncoding(encoding);
        Query query;
        // Plain ASCII would read the same in these encodings; the refusal has to come from the
        // encoding's name and not from a character that fails.
        query.setSql({QStringLiteral("select 1 as um")});
        try {
            query.open();
            ADD_FAILURE() << "read a connection in " << encoding;
        } catch (const UsageError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("A conexão usa a codificação de cliente %1, que a biblioteca não "
                                                      "lê: use UTF8, LATIN1 ou WIN1252.")
                                           .arg(QString::fromLatin1(encoding)));
        }
        EXPECT_EQ(hostEncoding(), QString::fromLatin1(encoding));
    }
}

// Needs no database. The second argument, the database's encoding, decides only when the client's
// is SQL_ASCII: WIN1252 over a UTF8 database stays Windows1252. When both are SQL_ASCII the text
// is taken as UTF-8.
TEST(ClientEncodingNames, SqlAsciiStandsForTheDatabasesOwnEncoding) {
    using Kind = ClientEncoding::Kind;
    EXPECT_EQ(ClientEncoding::named("SQL_ASCII", "LATIN1").kind(), Kind::Latin1);
    EXPECT_EQ(ClientEncoding::named("SQL_ASCII", "WIN1252").kind(), Kind::Windows1252);
    EXPECT_EQ(ClientEncoding::named("SQL_ASCII", "SQL_ASCII").kind(), Kind::Utf8);
    EXPECT_EQ(ClientEncoding::named("WIN1252", "UTF8").kind(), Kind::Windows1252);
    try {
        ClientEncoding::named("SQL_ASCII", "EUC_JP");
        ADD_FAILURE() << "accepted";
    } catch (const UsageError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("SQL_ASCII (banco em EUC_JP)")))
            << error.message().toStdString();
    }
}

TEST(ClientEncodingNames, EveryWindows1252ByteReadsAndWritesBack) {
    const ClientEncoding windows(ClientEncoding::Kind::Windows1252);
    QByteArray all;
    // Starts at 1, leaving out the zero byte, so byte b lands at index b - 1.
    for (int byte = 1; byte < 256; ++byte) all.append(static_cast<char>(byte));
    const QString text = windows.decode(all.constData(), all.size());
    // Windows-1252 assigns no character to 0x81, 0x8D, 0x8F, 0x90 and 0x9D. They must still decode
    // to distinct characters, since a shared replacement character couldn't be turned back into
    // the right byte.
    EXPECT_EQ(windows.encode(text, QStringLiteral("O texto")), all);
    // Bytes 0x80 to 0x9F are where Windows-1252 departs from Latin-1, which has control codes
    // there; 0xE7 is ç in both.
    EXPECT_EQ(text.mid(0x80 - 1, 1), QStringLiteral("€"));
    EXPECT_EQ(text.mid(0x9F - 1, 1), QStringLiteral("Ÿ"));
    EXPECT_EQ(text.mid(0xE7 - 1, 1), QStringLiteral("ç"));
}

}  // namespace
