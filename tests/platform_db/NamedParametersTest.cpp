#include "platform/db/NamedParameters.h"

#include <gtest/gtest.h>

using vorka::db::parseNamedParameters;

namespace {

// A name's place in names gives its number: the first is $1, the second $2. A repeated name keeps
// its first spelling, so :Ano, :ANO and :ano leave the single entry "Ano".
struct Case {
    const char* sql;
    const char* expected;
    QStringList names;
};

class NamedParameters : public ::testing::TestWithParam<Case> {};

TEST_P(NamedParameters, RewritesOnlyRealParameters) {
    const Case& c = GetParam();
    const auto parsed = parseNamedParameters(QString::fromUtf8(c.sql));
    EXPECT_EQ(parsed.text, QString::fromUtf8(c.expected));
    EXPECT_EQ(parsed.names, c.names);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NamedParameters,
    ::testing::Values(
        Case{"select * from t where a = :a and b = :b", "select * from t where a = $1 and b = $2", {"a", "b"}},
        // One value per name, matched without regard to case.
        Case{"select :Ano, :ANO + 1, :ano", "select $1, $1 + 1, $1", {"Ano"}},
        Case{"select x::numeric, :p::text", "select x::numeric, $1::text", {"p"}},
        Case{"select ':nao', \":nem\" from t where c = :sim", "select ':nao', \":nem\" from t where c = $1", {"sim"}},
        Case{"select 'it''s :x' || :y", "select 'it''s :x' || $1", {"y"}},
        Case{"select E'a\\' :x' , :z", "select E'a\\' :x' , $1", {"z"}},
        // The escape-string prefix in either case; an identifier ending in e is no prefix.
        Case{"select e'a\\' :x' , :z", "select e'a\\' :x' , $1", {"z"}},
        Case{"select nome'a\\' , :x", "select nome'a\\' , $1", {"x"}},
        Case{"select 1 -- :comentario\n, :depois", "select 1 -- :comentario\n, $1", {"depois"}},
        Case{"select /* :a /* :b */ :c */ :d", "select /* :a /* :b */ :c */ $1", {"d"}},
        Case{"select $$ :dentro $$, $tag$ :x $tag$, :fora", "select $$ :dentro $$, $tag$ :x $tag$, $1", {"fora"}},
        Case{"v := :valor", "v := $1", {"valor"}},
        Case{"select mensagem_erro(:1) from dual", "select mensagem_erro($1) from dual", {"1"}},
        Case{"select 'sem parâmetros'", "select 'sem parâmetros'", {}},
        Case{"select :a,:b", "select $1,$2", {"a", "b"}}));

}  // namespace
