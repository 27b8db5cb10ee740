/*
 * Reads the connection settings from environment variables at each call, keeping no copy.
 */
#include "session/ConnectionSettings.h"

#include <QtGlobal>

namespace vorka {
namespace {
// An unset variable gives an empty string, so callers test with isEmpty() and cannot tell it from
// one set to nothing.
QString setting(const char* variable) { return qEnvironmentVariable(variable); }
}  // namespace

QString ConnectionSettings::serverName() { return setting(kServerNameVariable); }
QString ConnectionSettings::userName() { return setting(kUserNameVariable); }
QString ConnectionSettings::password() { return setting(kPasswordVariable); }
QString ConnectionSettings::rolePassword() { return setting(kRolePasswordVariable); }

}  // namespace vorka
