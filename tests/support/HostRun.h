#pragma once

#include <QString>
#include <QStringList>

namespace vorka::test {

// One run of the vorka-host program from the build.
struct HostRun {
    int exitCode = -1;
    QString out;
    QString err;

    // The "library: parameters:" lines of the given DBSync call (1-based).
    QStringList parameters(int call = 1) const;
    // The value printed after a "prefix" line, e.g. "library: active language ".
    QStringList linesStartingWith(const QString& prefix) const;
};

// Runs build/bin/vorka-host, or another copy of it when `program` is given, in the test's
// environment with `extraEnvironment` applied: "NAME=value" sets a variable, "-NAME" removes it.
HostRun runHost(const QStringList& arguments, const QStringList& extraEnvironment = {}, const QString& program = {});
QString buildBinDir();  // build/bin: vorka-host and the library
QString sourceRoot();   // the checkout

}  // namespace vorka::test
