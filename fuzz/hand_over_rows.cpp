// The hand-over row reader over any rows: each row becomes one parameter line, and the parameter
// list finds every key's first value. Input: rows separated by 0x1E, a row's name and value by
// its first 0x1F (a row without one has an empty value).
#include "platform/db/Database.h"
#include "session/DataModuleLibrary.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static vorka::db::Database database(QStringLiteral("fuzz_hand_over"));
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> rows = input.split('\x1e');
    QStringList lines, names, values;
    for (const QByteArray& row : rows) {
        const qsizetype separator = row.indexOf('\x1f');
        names << QString::fromUtf8(separator < 0 ? row : row.left(separator));
        values << (separator < 0 ? QString() : QString::fromUtf8(row.mid(separator + 1)));
        const QString line = vorka::TDataModule_Library::handOverLine(names.last(), values.last());
        // The value comes through whole, after the name with its prefix removed.
        QString key = names.last();
        key.remove(vorka::TDataModule_Library::kHandOverPrefix, Qt::CaseSensitive);
        if (line != key + u'=' + values.last()) std::abort();
        lines << line;
    }
    database.setParams(lines);
    // One parameter per row, whatever its value holds; a key's first line wins, without regard to case.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype equals = lines[i].indexOf(u'=');
        const QString key = lines[i].left(equals);
        qsizetype first = 0;
        while (lines[first].left(lines[first].indexOf(u'=')).compare(key, Qt::CaseInsensitive) != 0) ++first;
        bool found = false;
        if (database.paramValue(key, &found) != lines[first].mid(lines[first].indexOf(u'=') + 1) || !found)
            std::abort();
    }
    return 0;
}
