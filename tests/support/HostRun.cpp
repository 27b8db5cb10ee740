/*
 * Starts the host program as a child process, waits for it to end and hands back its exit code and
 * both output streams as text. The two readers then search the captured standard output, so a test
 * can ask them repeatedly without another run.
 */
#include "support/HostRun.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <stdexcept>

namespace vorka::test {

QString buildBinDir() { return QStringLiteral(VORKA_BUILD_BIN_DIR); }

QString sourceRoot() { return QStringLiteral(VORKA_SOURCE_DIR); }

HostRun runHost(const QStringList& arguments, const QStringList& extraEnvironment, const QString& program) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& assignment : extraEnvironment) {
        if (assignment.startsWith(u'-')) {
            environment.remove(assignment.mid(1));
            continue;
        }
        // Only the first "=" separates, so "A=b=c" sets A to "b=c".
        const qsizetype equals = assignment.indexOf(u'=');
        environment.insert(assignment.left(equals), assignment.mid(equals + 1));
    }
    process.setProcessEnvironment(environment);
    process.start(program.isEmpty() ? buildBinDir() + QStringLiteral("/vorka-host") : program, arguments);
    // The wait also fails when the program could not be started, so a wrong path raises here too.
    if (!process.waitForFinished(120000)) throw std::runtime_error("vorka-host did not finish");
    HostRun run;
    // A crashed process has no meaningful exit code, so it reads as -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QStringList HostRun::parameters(int call) const {
    QStringList result;
    int seen = 0;
    bool inside = false;
    for (const QString& line : out.split(u'\n')) {
        if (line == QStringLiteral("library: parameters:")) {
            // With call 2, the first heading leaves inside false and the second sets it; the first
            // unindented line after that ends the block.
            inside = ++seen == call;
            continue;
        }
        if (inside) {
            if (!line.startsWith(QStringLiteral("  "))) break;
            result << line.mid(2);
        }
    }
    return result;
}

QStringList HostRun::linesStartingWith(const QString& prefix) const {
    QStringList result;
    for (const QString& line : out.split(u'\n')) {
        if (line.startsWith(prefix)) result << line.mid(prefix.size());
    }
    return result;
}

}  // namespace vorka::test
