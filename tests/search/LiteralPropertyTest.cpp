// Property: whatever a user types, the condition built from it is one string literal. For thousands
// of generated texts, under every string setting of the server, the condition matches exactly the
// rows whose value is that text, and nothing in the database changes.
#include "search/SearchFixture.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"
#include "search/SearchCondition.h"

#include <libpq-fe.h>
#include <QHash>
#include <QRandomGenerator>

using namespace vorka::search;
using vorka::test::SearchFixture;
using vorka::test::TestDatabase;

namespace {

// Pieces that end literals, comments or statements, escape, quote in other ways, or are not ASCII.
const QStringList kPieces{"'",
                          "''",
                          "\\",
                          "\\'",
                          "\\\\",
                          "E'",
                          "e'",
                          "$$",
                          "$x$",
                          "--",
                          "/*",
                          "*/",
                          ";",
                          "%",
                          "_",
                          "\"",
                          ":p",
                          "?",
                          "$1",
                          "ã",
                          "Ç",
                          "€",
                          "😀",
                          "\n",
                          "\t",
                          " ",
                          "a",
                          "Z",
                          "0",
                          "drop table vorka_fis.canario",
                          "') or ('1'='1",
                          "U&'\\0041'",
                          "\\x41",
                          "\\u0041",
                          "\r",
                          "N'",
                          "b'",
                          "x'"};

QString generated(QRandomGenerator& random) {
    // Now and then a very long one.
    const int pieces = random.bounded(40) == 0 ? 2000 + random.bounded(2000) : 1 + random.bounded(12);
    QString text;
    for (int i = 0; i < pieces; ++i) text += kPieces[random.bounded(static_cast<int>(kPieces.size()))];
    return text;
}

class LiteralProperty : public SearchFixture {};

TEST_F(LiteralProperty, AConditionMatchesExactlyTheTypedTextUnderEveryStringSetting) {
    QRandomGenerator random(20261215);
    QStringList texts;
    for (int i = 0; i < 2500; ++i) texts << generated(random);

    // A hash index: each search finds its rows without reading the table, whatever the text's length.
    db.exec(QStringLiteral("create table vorka_fis.literal (id integer primary key, valor text);"
                           "create index on vorka_fis.literal using hash (valor);"
                           "create table vorka_fis.canario (x integer); insert into vorka_fis.canario values (1);"));
    // The rows hold the texts as the condition compares them (trimmed), every third one left out, so
    // that some texts find no row; the values are bound, never pasted.
    {
        vorka::db::Query begin;
        begin.addSql(QStringLiteral("begin"));
        begin.execSql();
        vorka::db::Query insert;
        insert.addSql(QStringLiteral("insert into vorka_fis.literal values (:id, :valor)"));
        for (int i = 0; i < texts.size(); ++i) {
            if (i % 3 == 2) continue;
            insert.paramByName(QStringLiteral("id")).setDouble(i);
            insert.paramByName(QStringLiteral("valor")).setText(texts[i].trimmed());
            insert.execSql();
        }
        vorka::db::Query commit;
        commit.addSql(QStringLiteral("commit"));
        commit.execSql();
    }
    db.exec(QStringLiteral("analyze vorka_fis.literal"));
    const QString fingerprint = QStringLiteral(
        "select md5(string_agg(id || ':' || valor, ',' order by id)) || (select count(*) from vorka_fis.canario) "
        "from vorka_fis.literal");
    const QString before = db.value(fingerprint);

    // Equal texts (after trimming) share their rows.
    QHash<QString, std::vector<int>> rowsOf;
    for (int j = 0; j < texts.size(); ++j) {
        if (j % 3 != 2) rowsOf[texts[j].trimmed()].push_back(j);
    }

    const char* settings[] = {
        "set standard_conforming_strings = on; set backslash_quote = safe_encoding",
        "set standard_conforming_strings = off; set backslash_quote = on",
        "set standard_conforming_strings = off; set backslash_quote = off",
    };
    constexpr int kBatch = 100;
    for (const char* setting : settings) {
        SCOPED_TRACE(setting);
        TestDatabase::exec(conn, QString::fromLatin1(setting) + "; set escape_string_warning = off");
        int mismatches = 0;
        for (int start = 0; start < texts.size(); start += kBatch) {
            // One statement per batch: each text's wrapped search, told apart by its number.
            QStringList lines;
            for (int i = start; i < std::min<int>(start + kBatch, static_cast<int>(texts.size())); ++i) {
                QStringList search{"SELECT * FROM (", "select id, valor from vorka_fis.literal", ") T", kWhereMarker,
                                   kOrderByMarker};
                replaceCondition(search, conditionLine(QStringLiteral("valor"), CaseOption::Identico,
                                                       QStringLiteral("="), texts[i]));
                if (i > start) lines << QStringLiteral("UNION ALL");
                lines << QStringLiteral("SELECT %1 AS texto, id FROM (").arg(i) << search << QStringLiteral(") S");
            }
            vorka::db::Query query;
            query.setSql(lines);
            ASSERT_NO_THROW(query.open()) << "batch from " << start;

            std::vector<std::vector<int>> found(static_cast<size_t>(kBatch));
            for (; !query.eof(); query.next()) {
                found[static_cast<size_t>(query.field(0).asInteger() - start)].push_back(query.field(1).asInteger());
            }
            for (int i = start; i < std::min<int>(start + kBatch, static_cast<int>(texts.size())); ++i) {
                const std::vector<int> expected = rowsOf.value(texts[i].trimmed());
                std::vector<int> got = found[static_cast<size_t>(i - start)];
                std::sort(got.begin(), got.end());
                if (got != expected && ++mismatches <= 5) {
                    ADD_FAILURE() << "text " << i << " (" << texts[i].left(60).toStdString() << ") found " << got.size()
                                  << " rows, expected " << expected.size();
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_EQ(db.value(fingerprint), before) << "nothing changed";
    }
}

TEST(SqlText, TextsTheServerCannotHoldAreRefused) {
    const QString withNul = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("'; drop table x; --");
    EXPECT_THROW(vorka::db::sqlStringLiteral(withNul), vorka::db::ConversionError);
    EXPECT_THROW(vorka::db::quotedIdentifier(withNul), vorka::db::ConversionError);
    EXPECT_EQ(vorka::db::quotedIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    EXPECT_EQ(vorka::db::sqlStringLiteral(QStringLiteral("it's")), QStringLiteral("'it''s'"));
    EXPECT_EQ(vorka::db::sqlStringLiteral(QStringLiteral("a\\'b")), QStringLiteral("E'a\\\\''b'"));
}

}  // namespace
