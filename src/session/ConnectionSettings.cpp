/*
 * Reads the connection settings from the environment on each call, keeping no copy, and collects
 * the secrets that masking must hide. Loading this code hands secretValues to the masking side,
 * which can then ask for the current list.
 */
#include "session/ConnectionSettings.h"

#include "platform/db/Database.h"
#include "platform/text/SafeText.h"
#include "session/DataModuleLibrary.h"

#include <QtGlobal>
#include <algorithm>

namespace vorka {
namespace {
QString setting(const char* variable) { return qEnvironmentVariable(variable); }

// The bool exists only to run the assignment during static initialisation, before any connection
// is made.
[[maybe_unused]] const bool kSecretsMasked = (secretValuesSource() = &ConnectionSettings::secretValues, true);
}  // namespace

QString ConnectionSettings::serverName() { return setting(kServerNameVariable); }
QString ConnectionSettings::userName() { return setting(kUserNameVariable); }
QString ConnectionSettings::password() { return setting(kPasswordVariable); }
QString ConnectionSettings::rolePassword() { return setting(kRolePasswordVariable); }

QStringList ConnectionSettings::secretValues() {
    QStringList secrets{password(), rolePassword()};
    secrets += db::passwordsLibpqReads(serverName());
    if (const db::Database* database = db::Database::find(TDataModule_Library::kDatabaseName)) {
        secrets += database->secretValues();
    }
    // An unset variable reads as an empty string, which is no secret; QString() compares equal to
    // each of them.
    secrets.removeAll(QString());
    secrets.removeDuplicates();
    // The longest first, so that a secret holding another is masked whole.
    std::sort(secrets.begin(), secrets.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return secrets;
}

}  // namespace vorka
