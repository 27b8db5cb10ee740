// vorka-host: stands for the ERP's main program. It opens its own database connection, sets its
// session's current company, writes the hand-over rows for the library, loads the library, calls
// its exports in the host's order, unloads it, and goes on using its connection.
#include "HostSession.h"
#include "session/CompanyCode.h"
#include "platform/db/SafeText.h"
#include "platform/files/OutputFile.h"
#include "vorka_estornos.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

QTextStream out(stdout);
QTextStream err(stderr);
// Where the host's progress lines go: standard error when standard output carries report rows.
QTextStream* progress = &out;

struct LibraryApi {
    void* handle = nullptr;
    decltype(&DBSync) dbSync = nullptr;
    decltype(&LibExit) libExit = nullptr;
    decltype(&vorka_last_error) lastError = nullptr;
    decltype(&vorka_connection_parameters) parameters = nullptr;
    decltype(&vorka_active_language) language = nullptr;
    decltype(&vorka_export_report) exportReport = nullptr;
    decltype(&vorka_report_list) reportList = nullptr;
    decltype(&Ex_F_REstornoConsumoProprio) openWindow = nullptr;
    decltype(&vorka_raise_error) raiseError = nullptr;
    decltype(&vorka_raise_accounting) raiseAccounting = nullptr;
    decltype(&vorka_search_report) searchReport = nullptr;
    decltype(&vorka_search_field) searchField = nullptr;
    decltype(&vorka_write_wsdl) writeWsdl = nullptr;
};

template <typename Function>
Function symbol(void* handle, const char* name) {
    void* address = dlsym(handle, name);
    if (!address) throw HostError(std::string("the library has no export ") + name);
    return reinterpret_cast<Function>(address);
}

LibraryApi loadLibrary(const QString& path) {
    LibraryApi api;
    api.handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!api.handle) throw HostError(std::string("cannot load the library: ") + dlerror());
    api.dbSync = symbol<decltype(&DBSync)>(api.handle, "DBSync");
    api.libExit = symbol<decltype(&LibExit)>(api.handle, "LibExit");
    api.lastError = symbol<decltype(&vorka_last_error)>(api.handle, "vorka_last_error");
    api.parameters = symbol<decltype(&vorka_connection_parameters)>(api.handle, "vorka_connection_parameters");
    api.language = symbol<decltype(&vorka_active_language)>(api.handle, "vorka_active_language");
    api.exportReport = symbol<decltype(&vorka_export_report)>(api.handle, "vorka_export_report");
    api.reportList = symbol<decltype(&vorka_report_list)>(api.handle, "vorka_report_list");
    api.openWindow = symbol<decltype(&Ex_F_REstornoConsumoProprio)>(api.handle, "Ex_F_REstornoConsumoProprio");
    api.raiseError = symbol<decltype(&vorka_raise_error)>(api.handle, "vorka_raise_error");
    api.raiseAccounting = symbol<decltype(&vorka_raise_accounting)>(api.handle, "vorka_raise_accounting");
    api.searchReport = symbol<decltype(&vorka_search_report)>(api.handle, "vorka_search_report");
    api.searchField = symbol<decltype(&vorka_search_field)>(api.handle, "vorka_search_field");
    api.writeWsdl = symbol<decltype(&vorka_write_wsdl)>(api.handle, "vorka_write_wsdl");
    return api;
}

// Raises the library's message when its last call failed.
void checkCall(const LibraryApi& api, const char* call) {
    const QString message = QString::fromUtf8(api.lastError());
    if (!message.isEmpty()) throw HostError(QStringLiteral("%1 failed: %2").arg(call, message).toStdString());
}

HostSession::Row parseRow(const QString& written, double nextOrder) {
    // [N:]NAME=VALUE; the value is everything after the first "=", line breaks included.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(R"((?:(-?\d+(?:\.\d+)?):)?([^=]*)=(.*))")),
        QRegularExpression::DotMatchesEverythingOption);
    const auto match = pattern.match(written);
    // The text is not repeated: it may be a secret written without its key.
    if (!match.hasMatch()) throw HostError("a --row is written [N:]NAME=VALUE, and this one has no \"=\"");
    const double order = match.captured(1).isEmpty() ? nextOrder : match.captured(1).toDouble();
    return {match.captured(2), match.captured(3), order};
}

// The report asked for with --rows.
struct ReportChoice {
    double company = 0;
    int year = 0;
    QByteArray month;
    QByteArray kind;
    QByteArray detail;
};

ReportChoice reportChoice(const QCommandLineParser& parser, double company) {
    ReportChoice choice;
    choice.company = company;
    bool ok = false;
    choice.year = parser.value(QStringLiteral("year")).toInt(&ok);
    if (!ok) throw HostError("--rows, --pdf and --xlsx need --year YYYY");
    choice.month = parser.value(QStringLiteral("month")).toUtf8();
    choice.kind = parser.value(QStringLiteral("kind")).toUtf8();
    choice.detail = parser.value(QStringLiteral("detail")).toUtf8();
    return choice;
}

// The path names what standard output is (as /dev/stdout does): the host's lines go elsewhere.
bool isStandardOutput(const QString& path) {
    struct stat target {};
    struct stat output {};
    return ::stat(QFile::encodeName(path).constData(), &target) == 0 && ::fstat(STDOUT_FILENO, &output) == 0 &&
           target.st_dev == output.st_dev && target.st_ino == output.st_ino;
}

int writeToStandardOutput(void* /*context*/, const char* data, unsigned long length) {
    return std::fwrite(data, 1, length, stdout) == length ? 0 : 1;
}

int writeToFile(void* context, const char* data, unsigned long length) {
    auto* file = static_cast<vorka::files::OutputFile*>(context);
    return file->write(data, static_cast<qint64>(length)) ? 0 : 1;
}

// The demo companies as a report window offers them: none ticked at first, the state filter on
// their active flag; the company code comes back.
const char* const kCompanySearch =
    "select 0 as sel, e.codigo_empresa, e.razao_social, trim(e.cgc) as cgc, e.ativo "
    "from vorka_fis.empresa e order by e.codigo_empresa";

// The demo companies for the field search dialogs: F_PesquisaGlobal takes its statement whole.
const char* const kCompanyFieldSearch =
    "select e.codigo_empresa, e.razao_social, trim(e.cgc) as cgc from vorka_fis.empresa e order by e.codigo_empresa";
const char* const kCompanyWordSearch =
    "select e.codigo_empresa, e.razao_social from vorka_fis.empresa e "
    "where upper(e.razao_social) like :WordSearch escape '' order by 1";

void printKey(void* /*context*/, const char* key) {
    out << QString::fromUtf8(key) << "\n";
}

QString defaultLibraryPath() {
    const QString fromEnvironment = qEnvironmentVariable("VORKA_LIBRARY");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libvorka_estornos.so"));
}

// --list-reports: the library's reports, as it lists them; no database is needed.
int listReports(const QString& libraryPath) {
    LibraryApi api = loadLibrary(libraryPath);
    checkCall(api, "loading the library");
    out << QString::fromUtf8(api.reportList());
    out.flush();
    api.libExit();
    dlclose(api.handle);
    return 0;
}

// --wsdl DIR: the WSDL document of every registered interface; no database is needed.
int writeWsdl(const QString& libraryPath, const QString& directory) {
    LibraryApi api = loadLibrary(libraryPath);
    checkCall(api, "loading the library");
    if (!QDir().mkpath(directory)) throw HostError("cannot create the folder " + directory.toStdString());
    const int written = api.writeWsdl(QFile::encodeName(directory).constData());
    checkCall(api, "vorka_write_wsdl");
    out << written << " WSDL documents written to " << directory << "\n";
    out.flush();
    api.libExit();
    dlclose(api.handle);
    return 0;
}

// Qt reads the arguments as UTF-8: a path holding another byte would come back as U+FFFD and
// name another file, which the run would then replace. Such a path is refused before anything runs.
void checkTargetPaths(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--") break;
        for (const char* option : {"--pdf", "--xlsx", "--wsdl"}) {
            QByteArray path;
            if (argument == option && i + 1 < argc) {
                path = argv[i + 1];
            } else if (argument.startsWith(QByteArray(option) + '=')) {
                path = argument.mid(qsizetype(std::strlen(option)) + 1);
            } else {
                continue;
            }
            QString error;
            if (vorka::files::faithfulPath(path, &error).isEmpty() && !path.isEmpty()) {
                throw HostError(error.toStdString());
            }
        }
    }
}

int run(QCommandLineParser& parser) {
    const QString libraryPath = parser.value(QStringLiteral("library")).isEmpty()
                                    ? defaultLibraryPath()
                                    : parser.value(QStringLiteral("library"));
    if (parser.isSet(QStringLiteral("list-reports"))) return listReports(libraryPath);
    if (parser.isSet(QStringLiteral("wsdl"))) return writeWsdl(libraryPath, parser.value(QStringLiteral("wsdl")));

    const QString conninfo = parser.value(QStringLiteral("conninfo"));
    bool ok = false;
    const double given = parser.value(QStringLiteral("company")).toDouble(&ok);
    if (!ok) throw HostError("--company takes a company code");
    // The library's own check: the host sets no company that the library would refuse.
    if (!vorka::codigoEmpresa(given)) throw HostError(vorka::codigoEmpresaInvalido(given).toStdString());
    const double company = given;
    const int dbSyncCalls = parser.value(QStringLiteral("dbsync-calls")).toInt(&ok);
    if (!ok || dbSyncCalls < 0) throw HostError("--dbsync-calls takes a whole number");

    // A window on the offscreen platform can be neither seen nor closed: the run would never end.
    if ((parser.isSet(QStringLiteral("raise")) || parser.isSet(QStringLiteral("raise-accounting"))) &&
        QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        throw HostError("--raise and --raise-accounting show a window that the user closes: they need a display "
                        "(DISPLAY or WAYLAND_DISPLAY), not the offscreen platform");
    }

    const bool rowsMode = parser.isSet(QStringLiteral("rows"));
    const QString pdfFile = parser.value(QStringLiteral("pdf"));
    const bool pdfMode = parser.isSet(QStringLiteral("pdf"));
    const QString xlsxFile = parser.value(QStringLiteral("xlsx"));
    const bool xlsxMode = parser.isSet(QStringLiteral("xlsx"));
    if (rowsMode + pdfMode + xlsxMode > 1) throw HostError("--rows, --pdf and --xlsx are one or the other");
    if (pdfMode && pdfFile.isEmpty()) throw HostError("--pdf takes the name of the file to write");
    if (xlsxMode && xlsxFile.isEmpty()) throw HostError("--xlsx takes the name of the file to write");
    ReportChoice report;
    const bool searchMode = parser.isSet(QStringLiteral("search"));
    if (searchMode && (rowsMode || pdfMode || xlsxMode)) throw HostError("--search goes alone, without --rows, --pdf or --xlsx");
    const QString searchField = parser.value(QStringLiteral("search-field"));
    const bool searchFieldMode = parser.isSet(QStringLiteral("search-field"));
    if (searchFieldMode && (rowsMode || pdfMode || xlsxMode || searchMode)) {
        throw HostError("--search-field goes alone, without --search, --rows, --pdf or --xlsx");
    }
    if (rowsMode || searchMode || searchFieldMode || (pdfMode && isStandardOutput(pdfFile)) || (xlsxMode && isStandardOutput(xlsxFile))) {
        progress = &err;
    }
    if (rowsMode || pdfMode || xlsxMode) report = reportChoice(parser, company);

    HostSession session(conninfo);
    *progress << "host: connected to database \"" << session.databaseName() << "\" as \"" << session.userName() << "\"\n";
    session.setCurrentCompany(company);
    *progress << "host: current company " << company << "\n";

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
        session.writeRow(row);
        *progress << "host: wrote session row " << vorka::shownParameter(row.name, row.value) << " (n_value " << row.order
                  << ")\n";
    }

    LibraryApi api = loadLibrary(libraryPath);
    *progress << "host: loaded " << QFileInfo(libraryPath).absoluteFilePath() << "\n";
    // Whatever happens inside, the library is released and unloaded before the host goes on.
    struct Unload {
        LibraryApi& api;
        bool done = false;
        ~Unload() {
            if (done) return;
            api.libExit();
            dlclose(api.handle);
        }
    } unload{api};

    checkCall(api, "loading the library");
    // What the library would connect with by itself, shown as the library shows it.
    *progress << "library: configured parameters:\n";
    for (const QString& line : QString::fromUtf8(api.parameters()).split(u'\n', Qt::SkipEmptyParts)) {
        *progress << "  " << line << "\n";
    }

    for (int call = 1; call <= dbSyncCalls; ++call) {
        api.dbSync(nullptr, session.handle(), nullptr);
        checkCall(api, "DBSync");
        *progress << "library: DBSync " << call << " done\n";
        *progress << "library: parameters:\n";
        const QString parameters = QString::fromUtf8(api.parameters());
        for (const QString& line : parameters.split(u'\n', Qt::SkipEmptyParts)) *progress << "  " << line << "\n";
        *progress << "library: active language " << api.language() << "\n";
        *progress << "host: session rows left: " << session.sessionRowNames().join(QStringLiteral(", ")) << "\n";
    }

    // The error road, as a user meets it in a window: the dialog (or the inconsistency window) is
    // shown modally and the host goes on when it is closed.
    if (parser.isSet(QStringLiteral("raise"))) {
        api.raiseError(parser.value(QStringLiteral("raise")).toUtf8().constData());
        checkCall(api, "vorka_raise_error");
        *progress << "library: the error was shown\n";
    }
    if (parser.isSet(QStringLiteral("raise-accounting"))) {
        const int raised = api.raiseAccounting();
        checkCall(api, "vorka_raise_accounting");
        *progress << (raised ? "library: the accounting check raised CTB_ONLINE; its inconsistencies were shown\n"
                             : "library: the accounting check found no inconsistency\n");
    }

    if (rowsMode) {
        out.flush();
        const int status = api.exportReport(report.company, report.year, report.month.constData(),
                                            report.kind.constData(), report.detail.constData(), "csv",
                                            writeToStandardOutput, nullptr);
        std::fflush(stdout);
        if (status != VORKA_EXPORT_OK) {
            const QString message = QString::fromUtf8(api.lastError());
            throw HostError(QStringLiteral("the report failed (code %1): %2").arg(status).arg(message).toStdString());
        }
        *progress << "library: report written\n";
    }

    // A regular file appears (or is replaced) only when the whole report was written; a character
    // device or a FIFO gets the report as a stream; anything else is refused.
    auto writeFile = [&](const QString& fileName, const char* format) {
        vorka::files::OutputFile file(fileName);
        if (!file.open()) throw HostError(file.errorString().toStdString());
        const int status = api.exportReport(report.company, report.year, report.month.constData(),
                                            report.kind.constData(), report.detail.constData(), format, writeToFile,
                                            &file);
        if (status != VORKA_EXPORT_OK) {
            file.cancel();
            QString message = QString::fromUtf8(api.lastError());
            // The library knows only that the host refused the bytes; the file says why.
            if (status == VORKA_EXPORT_OUTPUT_ERROR && !file.errorString().isEmpty()) {
                message += QStringLiteral(" (%1)").arg(file.errorString());
            }
            throw HostError(QStringLiteral("the report failed (code %1): %2").arg(status).arg(message).toStdString());
        }
        if (!file.commit()) throw HostError(file.errorString().toStdString());
        *progress << "library: report written to " << QFileInfo(fileName).absoluteFilePath() << "\n";
    };
    if (pdfMode) writeFile(pdfFile, "pdf");
    if (xlsxMode) writeFile(xlsxFile, "xlsx");

    if (parser.isSet(QStringLiteral("window"))) {
        const bool modeless = parser.isSet(QStringLiteral("modeless"));
        *progress << "host: opening the report window" << (modeless ? " (modeless)" : "") << "\n";
        progress->flush();
        api.openWindow(nullptr, modeless ? 0 : 1);
        checkCall(api, "Ex_F_REstornoConsumoProprio");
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

    if (searchMode) {
        progress->flush();
        const int outcome = api.searchReport(kCompanySearch, 1, 1, printKey, nullptr);
        out.flush();
        if (outcome < 0) checkCall(api, "the search");
        *progress << (outcome == 1 ? "library: search accepted\n" : "library: search cancelled\n");
    }

    if (searchFieldMode) {
        progress->flush();
        const QByteArray dialog = searchField.toUtf8();
        const int outcome = api.searchField(dialog.constData(),
                                            searchField == QStringLiteral("F_PesquisaGlobal") ? kCompanyWordSearch
                                                                                            : kCompanyFieldSearch,
                                            1, printKey, nullptr);
        out.flush();
        if (outcome < 0) checkCall(api, "the search");
        *progress << (outcome == 1 ? "library: search accepted\n" : "library: search cancelled\n");
    }

    unload.done = true;
    api.libExit();
    checkCall(api, "LibExit");
    *progress << "library: LibExit done\n";
    dlclose(api.handle);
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
        {QStringLiteral("library"), QStringLiteral("The library to load (default: beside this program)."),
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
        {QStringLiteral("pdf"), QStringLiteral("After DBSync, print the report chosen with --company, --year, --month, "
                                               "--kind and --detail into this PDF file, as the window prints it."),
         QStringLiteral("file")},
        {QStringLiteral("xlsx"), QStringLiteral("After DBSync, write the report chosen with --company, --year, --month, "
                                                "--kind and --detail into this .xlsx workbook, laid out as it prints."),
         QStringLiteral("file")},
        {QStringLiteral("window"), QStringLiteral("After DBSync, open the \"Relatório de Estornos\" window modally "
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
        {QStringLiteral("wsdl"),
         QStringLiteral("Load the library and write the WSDL document of each web-service interface it registers "
                        "into this folder (created if missing); connects to no database."),
         QStringLiteral("dir")},
        {QStringLiteral("year"), QStringLiteral("Calendar year of the report (--rows, --pdf, --xlsx)."), QStringLiteral("YYYY")},
        {QStringLiteral("month"), QStringLiteral("00 for every month, or 01 to 12 (--rows, --pdf, --xlsx; default 00)."),
         QStringLiteral("MM"), QStringLiteral("00")},
        {QStringLiteral("kind"), QStringLiteral("own-consumption or benefited (--rows, --pdf, --xlsx; default own-consumption)."),
         QStringLiteral("kind"), QStringLiteral("own-consumption")},
        {QStringLiteral("detail"), QStringLiteral("synthetic or analytic (--rows, --pdf, --xlsx; default synthetic)."),
         QStringLiteral("detail"), QStringLiteral("synthetic")},
    });
    parser.process(app);

    try {
        checkTargetPaths(argc, argv);
        return run(parser);
    } catch (const std::exception& error) {
        out.flush();
        progress->flush();
        err << "vorka-host: " << vorka::maskConnectionSecrets(QString::fromUtf8(error.what()).trimmed()) << "\n";
        return 1;
    }
}
