/*
 * Sets up the library's database connection, prepares each new session and collects the parameters
 * a host program leaves in the session table. The constructor fills Database1's parameters, hooks
 * the bootstrap to its connection event and then loads the grid translations. When Database1
 * connects by itself, the bootstrap sets the role, the NLS parameters and the default company, in
 * that order. LerParametrosSessao works on the host's connection instead and empties the rows it
 * has read. The queries find the connection by kDatabaseName, not through a pointer.
 */
#include "session/DataModuleLibrary.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "session/CompanyCode.h"
#include "session/ConnectionSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <libpq-fe.h>

namespace vorka {

TDataModule_Library* DataModule_Library = nullptr;

namespace {

// The session table's "*BDE*" rows: "*" is an ordinary character in a LIKE pattern.
const QString kHandOverCondition = QStringLiteral("where name like '*BDE*%'");

// Group separators are rejected so that a number is not misread: where the system locale groups
// with a dot, "1.000" falls back to company 1 instead of becoming 1000. A missing parameter also
// gives 1.
double defaultCompanyFrom(const db::Database& database) {
    bool found = false;
    const QString value = database.paramValue(QStringLiteral("DEFAULT COMPANY"), &found);
    if (!found) return 1.0;
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double company = locale.toDouble(value, &ok);
    // A value that names no company (a fraction, 0, beyond 32 bits, "inf") is not a number here.
    return ok && codigoEmpresa(company) ? company : 1.0;
}

}  // namespace

TDataModule_Library::TDataModule_Library(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1.setObjectName(QStringLiteral("Database1"));
    Database1.setParams(configuredParameters());
    // The hook captures this, which is sound because Database1 is a member and goes away with the
    // module.
    Database1.afterConnect = [this](db::Database& database) { Database1AfterConnect(&database); };
    DataModuleCreate(this);
}

TDataModule_Library::~TDataModule_Library() = default;

QStringList TDataModule_Library::configuredParameters() {
    // The environment is read here once, when the list is built; a variable changed later does not
    // reach parameters already set.
    return {
        QStringLiteral("SERVER NAME=") + ConnectionSettings::serverName(),
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("USER NAME=") + ConnectionSettings::userName(),
        QStringLiteral("PASSWORD=") + ConnectionSettings::password(),
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

QString TDataModule_Library::localizationFilePath() {
    // The host's executable, not this library.
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return QDir(QFileInfo(executable).absolutePath()).filePath(kLocalizationFile);
}

void TDataModule_Library::DataModuleCreate(QObject*) {
    // A missing file is normal and leaves the built-in texts in use. An existing but unreadable
    // one makes loadFromFile throw, so setActive is not reached and the exception leaves the
    // constructor.
    const QString path = localizationFilePath();
    if (!QFileInfo::exists(path)) return;
    // Index 1 counts from 0 and so picks the file's second section; with a single section the
    // localizer falls back to that one.
    cxLocalizer.loadFromFile(path, 1);
    cxLocalizer.setActive(true);
}

void TDataModule_Library::Database1AfterConnect(QObject*) {
    db::Query query(kDatabaseName);

    const QString rolePassword = ConnectionSettings::rolePassword();
    // Checked before the first statement, so without a role password neither the role nor the
    // company is set.
    if (rolePassword.isEmpty()) {
        throw db::UsageError(QStringLiteral("A senha do papel VORKA_USER não foi configurada (%1).")
                                 .arg(QString::fromLatin1(ConnectionSettings::kRolePasswordVariable)));
    }
    query.setSql({QStringLiteral("select vorka.set_role('VORKA_USER', :senha)")});
    // The password goes in as a bound value, which keeps it out of the SQL text.
    query.paramByName(QStringLiteral("senha")).setText(rolePassword);
    query.execSql();

    query.setSql({QStringLiteral("select vorka.set_nls_parameters()")});
    query.execSql();

    SetEmpresa(defaultCompanyFrom(Database1));
}

// Sends the code as given, without a range check; the bootstrap's value has already been through
// defaultCompanyFrom.
void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    db::Query query(kDatabaseName);
    query.setSql({QStringLiteral("select pkg_vorka.set_empresa(:empresa)")});
    query.paramByName(QStringLiteral("empresa")).setDouble(codigo_empresa);
    query.execSql();
}

QString TDataModule_Library::handOverLine(QString name, const QString& value) {
    // For example, "*BDE*USER" with the value "a=b" becomes "USER=a=b", so a reader must split at
    // the first equals sign only.
    name.remove(kHandOverPrefix, Qt::CaseSensitive);
    return name + u'=' + value;
}

QStringList TDataModule_Library::LerParametrosSessao() {
    // Inside the host's open transaction the delete would last only until the host rolls back,
    // and the hand-over rows, the password among them, would come back. Refused before reading.
    PGconn* connection = Database1.connectionForStatement();
    const PGTransactionStatusType transaction = PQtransactionStatus(connection);
    // A failed transaction and a command still running are refused as well as an open one; an idle
    // connection goes on.
    if (transaction == PQTRANS_INTRANS || transaction == PQTRANS_INERROR || transaction == PQTRANS_ACTIVE) {
        throw db::UsageError(QStringLiteral(
            "Os parâmetros da sessão não podem ser lidos dentro de uma transação aberta da conexão recebida: "
            "conclua a transação (COMMIT ou ROLLBACK) antes de chamar DBSync."));
    }
    db::Query query(kDatabaseName);
    query.setSql(
        {QStringLiteral("select * from vorka.vorka_session"), kHandOverCondition, QStringLiteral("order by n_value")});
    query.open();
    QStringList lines;
    for (; !query.eof(); query.next()) {
        // The text is copied out row by row, so the lines no longer depend on the query when it is
        // closed and reused.
        lines << handOverLine(query.fieldByName(QStringLiteral("name")).asString(),
                              query.fieldByName(QStringLiteral("c_value")).asString());
    }
    query.close();

    // Runs only after the whole read has succeeded, and shares the select's condition so that both
    // address the same name pattern.
    query.setSql({QStringLiteral("delete from vorka.vorka_session"), kHandOverCondition});
    query.execSql();
    return lines;
}

}  // namespace vorka
