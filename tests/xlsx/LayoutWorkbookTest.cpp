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

}  // namespace
