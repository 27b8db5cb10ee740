#pragma once

#include <QString>
#include <QStringList>

namespace vorka {

// Settings with no built-in value, used only when the library connects by itself. They come from
// the environment and are never logged, shown or written anywhere.
struct ConnectionSettings {
    static constexpr const char* kServerNameVariable = "VORKA_SERVER_NAME";
    static constexpr const char* kUserNameVariable = "VORKA_USER_NAME";
    static constexpr const char* kPasswordVariable = "VORKA_PASSWORD";
    static constexpr const char* kRolePasswordVariable = "VORKA_ROLE_PASSWORD";

    static QString serverName();
    static QString userName();
    static QString password();
    static QString rolePassword();

    // The current values of every secret the library connects with: the two passwords, any password
    // libpq reads from the server name, and those of the database's parameters. The library masks
    // them in every text it shows (maskSecrets).
    static QStringList secretValues();
};

}  // namespace vorka
