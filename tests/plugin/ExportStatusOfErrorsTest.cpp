// The export's code is a function of the error it caught, one family at a time, whatever step of
// the export threw it.
#include "plugin/ExportStatus.h"

#include "platform/db/DatabaseError.h"
#include "platform/report/Report.h"
#include "platform/soap/SoapError.h"
#include "reports/common/LayoutWorkbook.h"
#include "reports/estorno/ReportExport.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using vorka::plugin::exportStatus;
using vorka::reports::estorno::ExportError;

// Throws the error, catches it as the export's guard does (a std::exception) and maps it; fails
// the test when nothing was thrown.
int statusOfThrown(const std::function<void()>& raise) {
    // Catching by reference keeps the thrown object's dynamic type, so exportStatus can still tell
    // the families apart; a copy into a plain std::exception would slice that away.
    try {
        raise();
    } catch (const std::exception& error) {
        return exportStatus(error);
    }
    // Reached when raise returned normally. ADD_FAILURE records the failure but does not leave the
    // function, so a value still has to be returned.
    ADD_FAILURE() << "nothing thrown";
    return -1;
}

// Each row throws one error, statusOfThrown catches and maps it, and the code is compared. The
// namespace does not decide the family: of the vorka::db errors, ServerError and BrokenConnection
// give the database code while UsageError and ConversionError give the general failure; of the
// vorka::report ones, ReportOutputError gives the output code and ReportError the general failure.
TEST(ExportStatus, EachErrorFamilyHasItsDocumentedCode) {
    struct Case {
        const char* name;
        std::function<void()> raise;
        int status;
    };
    // The lambdas below capture this text and divisionByZero by reference, so both must outlive
    // the loop that calls them.
    const QString text = QStringLiteral("mensagem");
    vorka::db::ServerError::Fields divisionByZero;
    // 22012 is PostgreSQL's SQLSTATE for a division by zero, in keeping with the statement given
    // in that row.
    divisionByZero.sqlState = QStringLiteral("22012");
    const Case cases[] = {
        {"a bad argument", [&] { throw ExportError(ExportError::Reason::InvalidArgument, text); },
         VORKA_EXPORT_INVALID_ARGUMENT},
        {"a right the user lacks", [&] { throw ExportError(ExportError::Reason::NotPermitted, text); },
         VORKA_EXPORT_NOT_PERMITTED},
        {"the output refused", [&] { throw ExportError(ExportError::Reason::Output, text); },
         VORKA_EXPORT_OUTPUT_ERROR},
        {"no rows to print", [&] { throw ExportError(ExportError::Reason::NoData, text); }, VORKA_EXPORT_NO_DATA},
        {"the server refused a statement",
         [&] { throw vorka::db::ServerError(text, divisionByZero, QStringLiteral("select 1/0")); },
         VORKA_EXPORT_DATABASE_ERROR},
        {"the connection broke", [&] { throw vorka::db::BrokenConnection(text, QStringLiteral("08006")); },
         VORKA_EXPORT_DATABASE_ERROR},
        {"a connection that could not be made",
         [&] { throw vorka::db::BrokenConnection(text, QStringLiteral("08001")); }, VORKA_EXPORT_DATABASE_ERROR},
        {"a misused query", [&] { throw vorka::db::UsageError(text); }, VORKA_EXPORT_FAILED},
        {"a value not of its type", [&] { throw vorka::db::ConversionError(text); }, VORKA_EXPORT_FAILED},
        {"a report that cannot be laid out", [&] { throw vorka::report::ReportError(text); }, VORKA_EXPORT_FAILED},
        {"pages the output did not take", [&] { throw vorka::report::ReportOutputError(text); },
         VORKA_EXPORT_OUTPUT_ERROR},
        {"a workbook that could not be written", [&] { throw vorka::reports::WorkbookError(text); },
         VORKA_EXPORT_OUTPUT_ERROR},
        {"an error of another part of the library", [] { throw vorka::soap::SoapError("mensagem"); },
         VORKA_EXPORT_FAILED},
        {"the library not loaded", [] { throw std::runtime_error("A biblioteca já foi liberada (LibExit)."); },
         VORKA_EXPORT_FAILED},
    };
    for (const Case& c : cases) {
        // The rows share one assertion, so the trace is what names the failing row.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(statusOfThrown(c.raise), c.status);
    }
}

// Every family comes from the one root, whose message is the user's text and what() the same in
// UTF-8.
TEST(ExportStatus, EveryFamilyIsCaughtAtTheRootWithItsMessage) {
    // The accented letters take two bytes each in UTF-8, so a pass through another encoding on the
    // way to message() or what() would change the text and fail the test.
    const QString text = QStringLiteral("Não foi possível: ação");
    // SoapError is built here from a std::string in UTF-8, the others from a QString; its
    // message() has to decode that UTF-8 to equal the same text.
    const std::function<void()> raises[] = {
        [&] { throw ExportError(ExportError::Reason::NoData, text); },
        [&] { throw vorka::db::ServerError(text, {}, QStringLiteral("select 1")); },
        [&] { throw vorka::db::BrokenConnection(text, QStringLiteral("08006")); },
        [&] { throw vorka::db::UsageError(text); },
        [&] { throw vorka::db::ConversionError(text); },
        [&] { throw vorka::report::ReportOutputError(text); },
        [&] { throw vorka::reports::WorkbookError(text); },
        [&] { throw vorka::soap::SoapError(text.toStdString()); },
    };
    for (const auto& raise : raises) {
        // An error outside vorka::Error passes this handler by, and gtest then fails the test for
        // an uncaught exception.
        try {
            raise();
            ADD_FAILURE() << "nothing thrown";
        } catch (const vorka::Error& error) {
            EXPECT_EQ(error.message(), text);
            EXPECT_STREQ(error.what(), text.toUtf8().constData());
        }
    }
}

}  // namespace
