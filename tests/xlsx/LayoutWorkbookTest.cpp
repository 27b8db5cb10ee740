// The workbook writer on a layout of its own, without a database: the sheet's row limit.
#include "platform/report/Report.h"
#include "reports/common/LayoutWorkbook.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using vorka::report::Value;

// Numbered rows made as they are read.
class CountingRows : public vorka::report::DataSource {
public:
    explicit CountingRows(int count) : count_(count) {}
    bool eof() const override { return row_ >= count_; }
    void next() override { ++row_; }
    int fieldCount() const override { return 1; }
    QString fieldName(int) const override { return QStringLiteral("N"); }
    Value value(int) const override { return Value::fromNumber(row_); }

private:
    int count_;
    int row_ = 0;
};

// A report longer than a sheet's 1,048,576 rows fails with a message that says so, and leaves
// neither a file nor bytes in the device.
TEST(LayoutWorkbook, AReportLongerThanASheetFailsAndWritesNothing) {
    vorka::report::Report layout;
    layout.detail.addDataText(QStringLiteral("ppDBT_N"), QRectF(0, 0, 20, 4), QStringLiteral("N"));
    layout.pageHeader.addLabel(QStringLiteral("ppLbl_N"), QRectF(0, 0, 20, 4), QStringLiteral("Número"));
    const vorka::reports::WorkbookHeading heading{QStringLiteral("Contagem"), {}};
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("longa.xlsx"));

    // Title, captions' row and headings take three rows: this many fit.
    CountingRows fits(1048576 - 3);
    layout.setDataSource(&fits);
    vorka::reports::LayoutWorkbook().write(layout, heading, file);
    EXPECT_TRUE(QFileInfo(file).size() > 0);
    ASSERT_TRUE(QFile::remove(file));

    CountingRows tooMany(1048576 - 3 + 1);
    layout.setDataSource(&tooMany);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    try {
        vorka::reports::LayoutWorkbook().write(layout, heading, out);
        FAIL() << "a sheet took more rows than it has";
    } catch (const vorka::reports::WorkbookError& error) {
        EXPECT_STREQ(error.what(), "O relatório tem mais linhas do que cabem numa planilha (1048576).");
    }
    EXPECT_EQ(out.size(), 0);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// Records what the temporary folder holds when the finished workbook is handed over, the moment
// a run killed then would leave behind.
class WatchingOutput : public QIODevice {
public:
    QStringList seen;
    QByteArray bytes;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (bytes.isEmpty()) {
            seen = QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        }
        bytes.append(data, size);
        return size;
    }
};

// A workbook streamed to a device leaves nothing in the temporary folder, even while it is made:
// a run killed half-way leaves no scratch folder or file there.
TEST(LayoutWorkbook, AStreamedWorkbookLeavesNothingInTheTemporaryFolder) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    vorka::report::Report layout;
    layout.detail.addDataText(QStringLiteral("ppDBT_N"), QRectF(0, 0, 20, 4), QStringLiteral("N"));
    CountingRows rows(1000);
    layout.setDataSource(&rows);
    WatchingOutput out;
    out.open(QIODevice::WriteOnly);
    vorka::reports::LayoutWorkbook().write(layout, {QStringLiteral("Contagem"), {}}, out);
    const QStringList after = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (before.isNull()) {
        qunsetenv("TMPDIR");
    } else {
        qputenv("TMPDIR", before);
    }
    EXPECT_TRUE(out.bytes.startsWith("PK")) << out.bytes.left(20).toStdString();
    EXPECT_EQ(out.seen, QStringList{});
    EXPECT_EQ(after, QStringList{});
}

}  // namespace
