// vorka-host: stands for the ERP's main program. It opens its own database connection, sets its
// session's current company, writes the hand-over rows for the library, loads the library, calls
// its exports in the host's order, unloads it, and goes on using its connection. It talks to the
// library only through vorka_estornos.h, as an integrator's host does.
#include "HostSecrets.h"
#include "HostSession.h"
#include "LoadedLibrary.h"
#include "TargetFile.h"
#include "vorka_estornos.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// This stream has a buffer of its own above stdout's, so it must be flushed before something
// writes to stdout directly, or the pieces come out in the wrong order.
QTextStream out(stdout);
QTextStream err(stderr);
// Where the host's progress lines go: standard error when standard output carries report rows.
QTextStream* progress = &out;

HostSession::Row parseRow(const QString& written, double nextOrder) {
    // [N:]NAME=VALUE; the value is everything after the first "=", line breaks included.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
                                                QStringLiteral(R"((?:(-?\d+(?:\.\d+)?):)?([^=]*)=(.*))")),
                                            QRegularExpression::DotMatchesEverythingOption);
    const auto match = pattern.match(written);
    // The text is not repeated: it may be a secret written without its key.
    if (!match.hasMatch()) throw HostError("a --row is written [N:]NAME=VALUE, and this one has no \"=\"");
    const double order = match.captured(1).isEmpty() ? nextOrder : match.captured(1).toDouble();
    return {match.captured(2), match.captured(3), order};
}

// The session's company as the ERP's company lists hold it: a whole number from 1 to 2147483647,
// the library's range, so that the host sets no company the library would refuse.
double companyCode(const QCommandLineParser& parser) {
    bool ok = false;
    const double code = parser.value(QStringLiteral("company")).toDouble(&ok);
    if (!ok) throw HostError("--company takes a company code");
    if (!(code >= 1 && code <= 2147483647.0) || code != std::trunc(code)) {
        throw HostError(QStringLiteral("Código de empresa inválido: %1. Informe um número inteiro de 1 a 2147483647.")
                            .arg(QLocale::c().toString(code, 'g', QLocale::FloatingPointShortest))
                            .toStdString());
    }
    return code;
}

// The report asked for with --rows, --pdf or --xlsx.
struct ReportChoice {
    double company = 0;
    int year = 0;
    // These own the UTF-8 bytes whose pointers go to the library, so the choice must live until
    // the export returns.
    QByteArray month;
    QByteArray kind;
    QByteArray detail;
};

// Where the report goes: standard output as CSV rows, or a file (a stream) of this format.
struct ReportOutput {
    const char* format = nullptr;  // nullptr: no report
    QString file;                  // pdf, xlsx
    unsigned int options = 0;      // VORKA_EXPORT_PDF_A1B (--pdfa)
};

// The run the options ask for, checked before anything connects.
struct HostRun {
    QString conninfo;
    double company = 0;
    int dbSyncCalls = 0;
    ReportOutput output;
    ReportChoice report;
    bool search = false;
    std::optional<QString> searchField;
};

// The path names what standard output is (as /dev/stdout does): the host's lines go elsewhere.
bool isStandardOutput(const QString& path) {
    struct stat target {};
    struct stat output {};
    // Device and inode identify the file whatever path leads to it, so an output name that the
    // shell also redirected standard output to is recognized as well. A file that does not exist
    // yet fails stat and gives false.
    return ::stat(QFile::encodeName(path).constData(), &target) == 0 && ::fstat(STDOUT_FILENO, &output) == 0 &&
           target.st_dev == output.st_dev && target.st_ino == output.st_ino;
}

HostRun readRun(const QCommandLineParser& parser) {
    HostRun run;
    run.conninfo = parser.value(QStringLiteral("conninfo"));
    run.company = companyCode(parser);
    bool ok = false;
    run.dbSyncCalls = parser.value(QStringLiteral("dbsync-calls")).toInt(&ok);
    if (!ok || run.dbSyncCalls < 0) throw HostError("--dbsync-calls takes a whole number");

    // A window on the offscreen platform can be neither seen nor closed: the run would never end.
    if (parser.isSet(QStringLiteral("archive")) && QGuiApplication::platformName() == QStringLiteral("offscreen"))
        throw HostError(
            "--archive shows a window that the user closes: it needs a display, not the offscreen platform");
    if ((parser.isSet(QStringLiteral("raise")) || parser.isSet(QStringLiteral("raise-accounting"))) &&
        QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        throw HostError("--raise and --raise-accounting show a window that the user closes: they need a display "
                        "(DISPLAY or WAYLAND_DISPLAY), not the offscreen platform");
    }

    const bool rows = parser.isSet(QStringLiteral("rows"));
    const bool pdf = parser.isSet(QStringLiteral("pdf"));
    const bool xlsx = parser.isSet(QStringLiteral("xlsx"));
    if (rows + pdf + xlsx > 1) throw HostError("--rows, --pdf and --xlsx are one or the other");
    if (rows) run.output = {"csv", {}};
    if (pdf) run.output = {"pdf", parser.value(QStringLiteral("pdf"))};
    if (xlsx) run.output = {"xlsx", parser.value(QStringLiteral("xlsx"))};
    if (pdf && run.output.file.isEmpty()) throw HostError("--pdf takes the name of the file to write");
    if (xlsx && run.output.file.isEmpty()) throw HostError("--xlsx takes the name of the file to write");
    if (parser.isSet(QStringLiteral("pdfa"))) {
        if (!pdf) throw HostError("--pdfa goes with --pdf");
        run.output.options = VORKA_EXPORT_PDF_A1B;
    }
    run.search = parser.isSet(QStringLiteral("search"));
    if (run.search && run.output.format) throw HostError("--search goes alone, without --rows, --pdf or --xlsx");
    if (parser.isSet(QStringLiteral("search-field"))) {
        if (run.output.format || run.search) {
            throw HostError("--search-field goes alone, without --search, --rows, --pdf or --xlsx");
        }
        run.searchField = parser.value(QStringLiteral("search-field"));
    }
    if (rows || run.search || run.searchField || ((pdf || xlsx) && isStandardOutput(run.output.file))) {
        progress = &err;
    }
    if (run.output.format) {
        run.report.company = run.company;
        run.report.year = parser.value(QStringLiteral("year")).toInt(&ok);
        if (!ok) throw HostError("--rows, --pdf and --xlsx need --year YYYY");
        run.report.month = parser.value(QStringLiteral("month")).toUtf8();
        run.report.kind = parser.value(QStringLiteral("kind")).toUtf8();
        run.report.detail = parser.value(QStringLiteral("detail")).toUtf8();
    }
    return run;
}

int writeToStandardOutput(void* /*context*/, const char* data, unsigned long length) {
    // Goes through stdio and so past the buffer of out. A short write returns 1, which tells the
    // library that the bytes were refused.
    return std::fwrite(data, 1, length, stdout) == length ? 0 : 1;
}

int writeToFile(void* context, const char* data, unsigned long length) {
    return static_cast<TargetFile*>(context)->write(data, static_cast<qint64>(length)) ? 0 : 1;
}

// The demo companies as a report window offers them: none ticked at first, the state filter on
// their active flag; the company code comes back.
const char* const kCompanySearch = "select 0 as sel, e.codigo_empresa, e.razao_social, trim(e.cgc) as cgc, e.ativo "
                                   "from vorka_fis.empresa e order by e.codigo_empresa";

// The demo companies for the field search dialogs: F_PesquisaGlobal takes its statement whole.
const char* const kCompanyFieldSearch =
    "select e.codigo_empresa, e.razao_social, trim(e.cgc) as cgc from vorka_fis.empresa e order by e.codigo_empresa";
const char* const kCompanyWordSearch = "select e.codigo_empresa, e.razao_social from vorka_fis.empresa e "
                                       "where upper(e.razao_social) like :WordSearch escape '' order by 1";

void printKey(void* /*context*/, const char* key) { out << QString::fromUtf8(key) << "\n"; }

QString libraryPath(const QCommandLineParser& parser) {
    if (!parser.value(QStringLiteral("library")).isEmpty()) return parser.value(QStringLiteral("library"));
    const QString fromEnvironment = qEnvironmentVariable("VORKA_LIBRARY");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    const QDir here(QCoreApplication::applicationDirPath());
    const QString beside = here.filePath(QStringLiteral("libvorka_estornos.so"));
    // Installed, the library lies in the library folder of the same prefix.
    const QString installed = here.filePath(QStringLiteral(VORKA_INSTALLED_LIBRARY));
    return QFileInfo::exists(beside) || !QFileInfo::exists(installed) ? beside : installed;
}

// --list-reports: the library's reports, as it lists them; no database is needed.
int listReports(const QString& path) {
    LoadedLibrary library(path);
    library.check("loading the library");
    out << QString::fromUtf8(library.reportList());
    out.flush();
    return 0;
}

// --wsdl DIR: the WSDL document of every registered interface; no database is needed.
int writeWsdl(const QString& path, const QString& directory) {
    LoadedLibrary library(path);
    library.check("loading the library");
    if (!QDir().mkpath(directory)) throw HostError("cannot create the folder " + directory.toStdString());
    const int written = library.writeWsdl(QFile::encodeName(directory).constData());
    library.check("vorka_write_wsdl");
    out << written << " WSDL documents written to " << directory << "\n";
    out.flush();
    return 0;
}

// The hand-over rows: the five the ERP writes (unless --no-default-rows), then those of --row.
void writeHandOverRows(const QCommandLineParser& parser, HostSession& session, double company, HostSecrets& secrets) {
    std::vector<HostSession::Row> rows;
    if (!parser.isSet(QStringLiteral("no-default-rows"))) {
        rows.push_back({QStringLiteral("*BDE*SERVER NAME"), session.databaseName(), 1});
        rows.push_back({QStringLiteral("*BDE*USER NAME"), session.userName(), 2});
        rows.push_back({QStringLiteral("*BDE*SQLPASSTHRU MODE"), QStringLiteral("SHARED AUTOCOMMIT"), 3});
        rows.push_back({QStringLiteral("*BDE*LANGUAGE"), parser.value(QStringLiteral("language")), 4});
        rows.push_back({QStringLiteral("*BDE*DEFAULT COMPANY"), QString::number(company), 5});
    }
    for (const QString& written : parser.values(QStringLiteral("row"))) {
        rows.push_back(parseRow(written, static_cast<double>(rows.size() + 1)));
    }
    for (const HostSession::Row& row : rows) {
        const QString shown = secrets.shownRow(row.name, row.value);
        session.writeRow(row);
        *progress << "host: wrote session row " << shown << " (n_value " << row.order << ")\n";
    }
}

void showParameters(const LoadedLibrary& library) {
    for (const QString& line : QString::fromUtf8(library.parameters()).split(u'\n', Qt::SkipEmptyParts)) {
        *progress << "  " << line << "\n";
    }
}

void dbSync(const LoadedLibrary& library, HostSession& session, int call) {
    library.dbSync(nullptr, session.handle(), nullptr);
    library.check("DBSync");
    *progress << "library: DBSync " << call << " done\n";
    *progress << "library: parameters:\n";
    showParameters(library);
    *progress << "library: active language " << library.language() << "\n";
    *progress << "host: session rows left: " << session.sessionRowNames().join(QStringLiteral(", ")) << "\n";
}

// The error road, as a user meets it in a window: the dialog (or the inconsistency window) is
// shown modally and the host goes on when it is closed.
void raiseError(const LoadedLibrary& library, const QString& message) {
    library.raiseError(message.toUtf8().constData());
    library.check("vorka_raise_error");
    *progress << "library: the error was shown\n";
}

void raiseAccounting(const LoadedLibrary& library) {
    const int raised = library.raiseAccounting();
    library.check("vorka_raise_accounting");
    *progress << (raised ? "library: the accounting check raised CTB_ONLINE; its inconsistencies were shown\n"
                         : "library: the accounting check found no inconsistency\n");
}

// --archive FILE: a report archive in the library's preview, shown modally.
void openArchive(const LoadedLibrary& library, const QString& path) {
    library.openArchive(path.toUtf8().constData());
    library.check("vorka_open_archive");
    *progress << "library: the archive was shown\n";
}

int exportReport(const LoadedLibrary& library, const ReportChoice& report, const char* format, vorka_write_fn write,
                 void* context, unsigned int options = 0) {
    if (options != 0) {
        return library.exportReportOptions(report.company, report.year, report.month.constData(),
                                           report.kind.constData(), report.detail.constData(), format, options, write,
                                           context);
    }
    return library.exportReport(report.company, report.year, report.month.constData(), report.kind.constData(),
                                report.detail.constData(), format, write, context);
}

[[noreturn]] void reportFailed(int status, const QString& message) {
    throw HostError(QStringLiteral("the report failed (code %1): %2").arg(status).arg(message).toStdString());
}

// --rows: the report's rows as CSV on standard output.
void writeRows(const LoadedLibrary& library, const ReportChoice& report) {
    out.flush();
    const int status = exportReport(library, report, "csv", writeToStandardOutput, nullptr);
    std::fflush(stdout);
    if (status != VORKA_EXPORT_OK) reportFailed(status, QString::fromUtf8(library.lastError()));
    *progress << "library: report written\n";
}

// --pdf, --xlsx: a regular file appears (or is replaced) only when the whole report was written;
// a character device or a FIFO gets the report as a stream; anything else is refused.
void writeReportFile(const LoadedLibrary& library, const ReportChoice& report, const ReportOutput& output) {
    TargetFile file(output.file);
    if (!file.open()) throw HostError(file.errorString().toStdString());
    const int status = exportReport(library, report, output.format, writeToFile, &file, output.options);
    if (status != VORKA_EXPORT_OK) {
        file.cancel();
        QString message = QString::fromUtf8(library.lastError());
        // The library knows only that the host refused the bytes; the file says why.
        if (status == VORKA_EXPORT_OUTPUT_ERROR && !file.errorString().isEmpty()) {
            message += QStringLiteral(" (%1)").arg(file.errorString());
        }
        reportFailed(status, message);
    }
    if (!file.commit()) throw HostError(file.errorString().toStdString());
    *progress << "library: report written to " << QFileInfo(output.file).absoluteFilePath() << "\n";
}

// --window: the report window, modal; or modeless, driven by the host's loop until it is closed.
void openWindow(const LoadedLibrary& library, bool modeless) {
    *progress << "host: opening the report window" << (modeless ? " (modeless)" : "") << "\n";
    progress->flush();
    library.openWindow(nullptr, modeless ? 0 : 1);
    library.check("Ex_F_REstornoConsumoProprio");
    if (modeless) {
        // The window only hides when closed: the host's loop runs until nothing is on screen.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [] {
            const QWidgetList windows = QApplication::topLevelWidgets();
            if (std::none_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); })) {
                QApplication::quit();
            }
        });
        watch.start(200);
        QApplication::exec();
    }
    *progress << "host: the report window was closed\n";
}

void searchOutcome(const LoadedLibrary& library, int outcome) {
    out.flush();
    if (outcome < 0) library.check("the search");
    *progress << (outcome == 1 ? "library: search accepted\n" : "library: search cancelled\n");
}

// --search: the search dialog for report parameters over the demo companies, several to tick.
void searchReport(const LoadedLibrary& library) {
    progress->flush();
    searchOutcome(library, library.searchReport(kCompanySearch, 1, 1, printKey, nullptr));
}

// --search-field DIALOG: one of the field search dialogs over the demo companies.
void searchField(const LoadedLibrary& library, const QString& dialog) {
    progress->flush();
    const char* const sql = dialog == QStringLiteral("F_PesquisaGlobal") ? kCompanyWordSearch : kCompanyFieldSearch;
    searchOutcome(library, library.searchField(dialog.toUtf8().constData(), sql, 1, printKey, nullptr));
}

// The library from load to LibExit, in the host's order; it is unloaded when this returns, or
// released and unloaded when anything fails on the way.
void useLibrary(const QCommandLineParser& parser, const HostRun& run, HostSession& session, const QString& path) {
    LoadedLibrary library(path);
    *progress << "host: loaded " << QFileInfo(path).absoluteFilePath() << "\n";
    library.check("loading the library");
    // What the library would connect with by itself, shown as the library shows it.
    *progress << "library: configured parameters:\n";
    showParameters(library);
    for (int call = 1; call <= run.dbSyncCalls; ++call) dbSync(library, session, call);
    if (parser.isSet(QStringLiteral("raise"))) raiseError(library, parser.value(QStringLiteral("raise")));
    if (parser.isSet(QStringLiteral("raise-accounting"))) raiseAccounting(library);
    if (parser.isSet(QStringLiteral("archive"))) openArchive(library, parser.value(QStringLiteral("archive")));
    if (run.output.format) {
        if (run.output.file.isEmpty()) writeRows(library, run.report);
        else writeReportFile(library, run.report, run.output);
    }
    if (parser.isSet(QStringLiteral("window"))) openWindow(library, parser.isSet(QStringLiteral("modeless")));
    if (run.search) searchReport(library);
    if (run.searchField) searchField(library, *run.searchField);
    library.exit();
    *progress << "library: LibExit done\n";
}

int run(const QCommandLineParser& parser, HostSecrets& secrets) {
    const QString path = libraryPath(parser);
    if (parser.isSet(QStringLiteral("list-reports"))) return listReports(path);
    if (parser.isSet(QStringLiteral("wsdl"))) return writeWsdl(path, parser.value(QStringLiteral("wsdl")));

    const HostRun run = readRun(parser);
    secrets.addConnectionString(run.conninfo);
    HostSession session(run.conninfo);
    *progress << "host: connected to database \"" << session.databaseName() << "\" as \"" << session.userName()
              << "\"\n";
    session.setCurrentCompany(run.company);
    *progress << "host: current company " << run.company << "\n";
    writeHandOverRows(parser, session, run.company, secrets);
    useLibrary(parser, run, session, path);
    *progress << "host: library unloaded\n";
    *progress << "host: connection still usable: " << (session.alive() ? "yes" : "no") << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vorka-host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Loads the VORKA report library the way the ERP does."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("conninfo"), QStringLiteral("libpq connection string (default: the PG* variables)."),
         QStringLiteral("conninfo"), QString()},
        {QStringLiteral("library"),
         QStringLiteral("The library to load (default: beside this program, or installed with it)."),
         QStringLiteral("path"), QString()},
        {QStringLiteral("company"), QStringLiteral("The session's current company (default 1)."),
         QStringLiteral("code"), QStringLiteral("1")},
        {QStringLiteral("language"), QStringLiteral("The LANGUAGE hand-over value (default 1)."),
         QStringLiteral("value"), QStringLiteral("1")},
        {QStringLiteral("no-default-rows"), QStringLiteral("Write no hand-over rows but those of --row.")},
        {QStringLiteral("row"), QStringLiteral("Write one more session row, [N:]NAME=VALUE (N: its n_value)."),
         QStringLiteral("row")},
        {QStringLiteral("dbsync-calls"), QStringLiteral("How many times to call DBSync (default 1)."),
         QStringLiteral("count"), QStringLiteral("1")},
        {QStringLiteral("rows"), QStringLiteral("After DBSync, write the rows of the report chosen with --company, "
                                                "--year, --month, --kind and --detail to standard output as CSV; "
                                                "the host's own lines go to standard error.")},
        {QStringLiteral("pdf"),
         QStringLiteral("After DBSync, print the report chosen with --company, --year, --month, "
                        "--kind and --detail into this PDF file, as the window prints it."),
         QStringLiteral("file")},
        {QStringLiteral("pdfa"), QStringLiteral("With --pdf: write the PDF as PDF/A-1b, for keeping.")},
        {QStringLiteral("xlsx"),
         QStringLiteral("After DBSync, write the report chosen with --company, --year, --month, "
                        "--kind and --detail into this .xlsx workbook, laid out as it prints."),
         QStringLiteral("file")},
        {QStringLiteral("window"),
         QStringLiteral("After DBSync, open the \"Relatório de Estornos\" window modally "
                        "(it opens only when the server's clock and this computer's agree).")},
        {QStringLiteral("modeless"), QStringLiteral("With --window: open it without waiting; the host runs its event "
                                                    "loop until the window is closed.")},
        {QStringLiteral("search"),
         QStringLiteral("After DBSync, open the library's search dialog for report parameters over the demo "
                        "companies, several rows to tick, and write the company codes it returns to standard "
                        "output, one a line; the host's own lines go to standard error.")},
        {QStringLiteral("search-field"),
         QStringLiteral("After DBSync, open one of the library's field search dialogs (F_PesquisaGlobal5, "
                        "F_PesquisaGlobal2 or F_PesquisaGlobal) over the demo companies and write the code of "
                        "the company accepted to standard output; the host's own lines go to standard error."),
         QStringLiteral("dialog")},
        {QStringLiteral("list-reports"),
         QStringLiteral("Load the library and list its reports, one line each: kind, detail, PDF file name and "
                        "title, separated by tabs; connects to no database.")},
        {QStringLiteral("raise"),
         QStringLiteral("After DBSync, make the library raise an error with this message inside one of its "
                        "actions, so that its error dialog shows it."),
         QStringLiteral("text")},
        {QStringLiteral("raise-accounting"),
         QStringLiteral("After DBSync, run the online accounting's check of the current company inside an action "
                        "of the library: an inconsistent accounting raises CTB_ONLINE and the library lists the "
                        "inconsistencies in their window.")},
        {QStringLiteral("archive"),
         QStringLiteral("Open a report archive (.raf, saved from the preview) in the library's preview, to page "
                        "through, print or write as PDF; needs a display."),
         QStringLiteral("file")},
        {QStringLiteral("wsdl"),
         QStringLiteral("Load the library and write the WSDL document of each web-service interface it registers "
                        "into this folder (created if missing); connects to no database."),
         QStringLiteral("dir")},
        {QStringLiteral("year"), QStringLiteral("Calendar year of the report (--rows, --pdf, --xlsx)."),
         QStringLiteral("YYYY")},
        {QStringLiteral("month"),
         QStringLiteral("00 for every month, or 01 to 12 (--rows, --pdf, --xlsx; default 00)."), QStringLiteral("MM"),
         QStringLiteral("00")},
        {QStringLiteral("kind"),
         QStringLiteral("own-consumption or benefited (--rows, --pdf, --xlsx; default own-consumption)."),
         QStringLiteral("kind"), QStringLiteral("own-consumption")},
        {QStringLiteral("detail"), QStringLiteral("synthetic or analytic (--rows, --pdf, --xlsx; default synthetic)."),
         QStringLiteral("detail"), QStringLiteral("synthetic")},
    });
    parser.process(app);

    HostSecrets secrets;
    try {
        refuseTargetPathsNotInUtf8(argc, argv);
        return run(parser, secrets);
    } catch (const std::exception& error) {
        out.flush();
        progress->flush();
        err << "vorka-host: " << secrets.masked(QString::fromUtf8(error.what()).trimmed()) << "\n";
        return 1;
    }
}
