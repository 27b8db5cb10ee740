// Masking a text before a person sees it: every password that libpq would read from a connection
// string or URI found in the text, wherever it stands, and the rest of the text left readable.
#include "platform/db/Database.h"
#include "platform/text/SafeText.h"

#include <gtest/gtest.h>

namespace {

struct MaskCase {
    const char* text;
    const char* secret;    // never in the masked text
    const char* readable;  // still in the masked text
};

const MaskCase kCases[] = {
    // keyword/value: the value runs to the first blank that no backslash escapes
    {"host=db password=ab&TAIL dbname=erp", "TAIL", "host=db password=**** dbname=erp"},
    {"host=db password=ab\\ cd dbname=erp", "cd", "password=**** dbname=erp"},
    {"host=db password = 'se gr\\'edo' dbname=erp", "gr", "password = **** dbname=erp"},
    {"host=db password='sem fim", "fim", "host=db password=****"},
    {"PGPASSWORD=segredo psql", "segredo", "PGPASSWORD=**** psql"},
    // blanks are those of the C locale, as libpq skips them: a vertical tab or form feed before the
    // value is skipped, a Unicode blank (U+00A0) is part of it
    {"host=db password=\vsegredo dbname=erp", "segredo", "dbname=erp"},
    {"host=db password=\f\rsegredo dbname=erp", "segredo", "dbname=erp"},
    {"host=db password=se\u00a0gredo dbname=erp", "gredo", "password=**** dbname=erp"},
    // URI query: the value runs to the next '&', the key as libpq decodes it
    {"postgresql://erp@db/erp?pass%77ord=SECRET&sslmode=require", "SECRET",
     "postgresql://erp@db/erp?pass%77ord=****&sslmode=require"},
    {"postgresql://erp@db/erp?%70%61%73%73%77%6F%72%64=SECRET", "SECRET", "postgresql://erp@db/erp?"},
    {"postgresql://erp@db/erp?sslmode=require&password=SE CRET&x=1", "CRET", "sslmode=require&password=****&x=1"},
    // URI user information: everything between the first ':' and the '@', blanks included
    {"postgresql://u:SE CRET@h/erp", "CRET", "postgresql://u:****@h/erp"},
    {"postgres://user:password@host/db", "password", "postgres://user:****@host/db"},
    {"POSTGRES://user:p4ss@host/db", "p4ss", "POSTGRES://user:****@host/db"},
    {"falhou: postgresql://erp:s3gr:edo@db:5432/erp (timeout)", "s3gr",
     "falhou: postgresql://erp:****@db:5432/erp (timeout)"},
    // "senha" as Brazilians write it
    {"usuario=joao senha=minha123 empresa=1", "minha123", "usuario=joao senha=**** empresa=1"},
    {"Senha: minha123 (conferir)", "minha123", "Senha: **** (conferir)"},
    {"SENHA = 'minha 123'", "123", "SENHA = ****"},
};

TEST(Masking, NoPasswordLibpqWouldReadIsShownAndTheRestStaysReadable) {
    for (const MaskCase& c : kCases) {
        SCOPED_TRACE(c.text);
        const QString masked = vorka::maskConnectionSecrets(QString::fromUtf8(c.text));
        EXPECT_FALSE(masked.contains(QString::fromUtf8(c.secret))) << masked.toStdString();
        EXPECT_TRUE(masked.contains(QString::fromUtf8(c.readable))) << masked.toStdString();
    }
}

TEST(Masking, TextsWithoutPasswordsAreLeftAsTheyAre) {
    for (const char* text :
         {"Senha inválida para o papel VORKA_USER.", "FATAL:  password authentication failed for user \"erp\"",
          "postgresql://erp@db/erp", "postgres://db/erp?sslmode=require", "COM IGUAL=a=b", "x:y:z",
          "invalid input syntax for type numeric: \"CTB_ONLINE\""}) {
        EXPECT_EQ(vorka::maskConnectionSecrets(QString::fromUtf8(text)), QString::fromUtf8(text));
    }
}

// The forms above are what libpq itself reads as the password.
TEST(Masking, LibpqReadsThePasswordsTheTableMasks) {
    const struct {
        const char* conninfo;
        const char* password;
    } cases[] = {
        {"host=db password=ab&TAIL dbname=erp", "ab&TAIL"},
        {"postgresql://erp@db/erp?pass%77ord=SECRET", "SECRET"},
        {"postgresql://u:SE CRET@h", "SE CRET"},
        {"postgres://user:password@host/db", "password"},
        {"host=db password=\vsegredo dbname=erp", "segredo"},
        {"host=db password=se\u00a0gredo dbname=erp", "se\u00a0gredo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.conninfo);
        EXPECT_EQ(vorka::db::passwordsLibpqReads(QString::fromUtf8(c.conninfo)),
                  QStringList{QString::fromUtf8(c.password)});
        EXPECT_FALSE(
            vorka::maskConnectionSecrets(QString::fromUtf8(c.conninfo)).contains(QString::fromUtf8(c.password)));
    }
    EXPECT_TRUE(vorka::db::passwordsLibpqReads(QStringLiteral("localhost")).isEmpty());
}

// The library's own secrets are masked by their values, with no keyword to announce them.
TEST(Masking, TheLibrarysSecretValuesAreMaskedWhereverTheyStand) {
    const vorka::SecretValuesSource saved = vorka::secretValuesSource();
    vorka::secretValuesSource() = [] { return QStringList{QStringLiteral("Papel#42"), QStringLiteral("Host$9")}; };
    const QString masked = vorka::maskSecrets(QStringLiteral("papel recusou Papel#42; usuario erp/Host$9 em db"));
    vorka::secretValuesSource() = saved;
    EXPECT_EQ(masked, QStringLiteral("papel recusou ****; usuario erp/**** em db"));
}

// Long messages (a server error repeating a big statement) are masked whole and correctly.
TEST(Masking, LongTextsAreMaskedWhole) {
    const QString filler(1'000'000, u'x');
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {filler + QStringLiteral(" password=segredo"), filler + QStringLiteral(" password=****")},
        {QStringLiteral("password=") + filler + QStringLiteral(" fim"), QStringLiteral("password=**** fim")},
        {QStringLiteral("postgresql://u:") + filler + QStringLiteral("@h"), QStringLiteral("postgresql://u:****@h")},
        {QString(QStringLiteral("postgres://")).repeated(100'000),
         QString(QStringLiteral("postgres://")).repeated(100'000)},
        {QString(QStringLiteral("password ")).repeated(100'000) + QStringLiteral("=v"),
         QString(QStringLiteral("password ")).repeated(100'000) + QStringLiteral("=****")},
        {QString(QStringLiteral("=:")).repeated(300'000), QString(QStringLiteral("=:")).repeated(300'000)},
    };
    for (const auto& c : cases) {
        const QString masked = vorka::maskConnectionSecrets(c.text);
        EXPECT_EQ(masked.size(), c.expected.size());
        EXPECT_TRUE(masked == c.expected) << masked.left(80).toStdString();
    }
}

}  // namespace
