// The workbook writer on a layout of its own, without a database: the sheet's row limit, the
// texts XML has no place for.
#include "platform/report/Report.h"
#include "reports/common/LayoutWorkbook.h"
#include "support/XlsxSheet.h"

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
    vorka::reports::WorkbookHeading heading;
    heading.title = QStringLiteral("Contagem");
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
    vorka::reports::WorkbookHeading heading;
    heading.title = QStringLiteral("Contagem");
    vorka::reports::LayoutWorkbook().write(layout, heading, out);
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

// Texts whose rows come from a list.
class TextRows : public vorka::report::DataSource {
public:
    explicit TextRows(QStringList texts) : texts_(std::move(texts)) {}
    bool eof() const override { return row_ >= texts_.size(); }
    void next() override { ++row_; }
    int fieldCount() const override { return 1; }
    QString fieldName(int) const override { return QStringLiteral("T"); }
    Value value(int) const override { return Value::fromText(texts_[row_]); }

private:
    QStringList texts_;
    qsizetype row_ = 0;
};

// A text as the file stores it: what XML forbids as the spreadsheet's escape, and a "_" that would
// read as the start of one escaped itself.
TEST(LayoutWorkbook, TextsAreStoredInTheFormASpreadsheetReadsBack) {
    const std::vector<std::pair<QString, const char*>> cases = {
        {QStringLiteral("PEÇA 10 mm"), "PE\xC3\x87"
                                       "A 10 mm"},
        {QStringLiteral("a\tb\nc"), "a\tb\nc"},
        {QStringLiteral("a\rb"), "a_x000D_b"},
        {QString(QChar(0)) + QStringLiteral("\x01\x1F"), "_x0000__x0001__x001F_"},
        {QStringLiteral("x\uFFFEy\uFFFF"), "x_xFFFE_y_xFFFF_"},
        {QStringLiteral("\uFFFD\u20AC"), "\xEF\xBF\xBD\xE2\x82\xAC"},
        {QString(QChar(0xD800)) + QStringLiteral("a") + QChar(0xDC00), "_xD800_a_xDC00_"},
        {QString::fromUcs4(U"\U0001F600"), "\xF0\x9F\x98\x80"},
        {QStringLiteral("_x0041_"), "_x005F_x0041_"},
        {QStringLiteral("_X00aF_"), "_x005F_X00aF_"},
        {QStringLiteral("_x0041"), "_x0041"},
        {QStringLiteral("_x004G_ _x41_ x0041_"), "_x004G_ _x41_ x0041_"},
        {QStringLiteral("_x0041\x02"), "_x005F_x0041_x0002_"},
        {QStringLiteral("_x005F_x0041_"), "_x005F_x005F_x005F_x0041_"},
        {QStringLiteral("__x0041__"), "__x005F_x0041__"},
    };
    for (const auto& [text, stored] : cases) {
        EXPECT_EQ(vorka::reports::workbookText(text), QByteArray(stored)) << text.toStdString();
    }
}

// Every text the sheet shows (title, heading lines, the captions over the headings, the headings,
// the rows) may hold characters XML forbids: every part of the file stays well-formed XML and each
// text reads back as given.
TEST(LayoutWorkbook, TextsXmlForbidsLeaveEveryPartWellFormed) {
    const QString hostile = QStringLiteral("A\uFFFEB\uFFFF\x01\r_x0041_") + QChar(0xDC00) + QStringLiteral("Z");
    vorka::report::Report layout;
    layout.detail.addDataText(QStringLiteral("ppDBT_T"), QRectF(0, 0, 40, 4), QStringLiteral("T"));
    layout.pageHeader.addLabel(QStringLiteral("ppLbl_T"), QRectF(0, 10, 40, 4), QStringLiteral("Coluna ") + hostile);
    layout.pageHeader.addLabel(QStringLiteral("ppLblGrupo"), QRectF(0, 6, 40, 4), QStringLiteral("Grupo ") + hostile);
    vorka::reports::WorkbookHeading heading;
    heading.title = QStringLiteral("Título ") + hostile;
    heading.lines = {{QStringLiteral("Empresa") + hostile, QStringLiteral(" 01 - ") + hostile}};
    heading.sheetName = QStringLiteral("Folha [1]: ") + hostile;
    heading.subject = QStringLiteral("Assunto ") + hostile;
    heading.author = QStringLiteral("Autor ") + hostile;
    heading.company = QStringLiteral("Empresa ") + hostile;
    TextRows rows({hostile, QStringLiteral("=1+1") + hostile, QString(QChar(0)) + QStringLiteral("fim")});
    layout.setDataSource(&rows);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("textos.xlsx"));
    vorka::reports::LayoutWorkbook().write(layout, heading, file);

    EXPECT_EQ(vorka::test::xlsxIllFormedParts(file), QStringList());
    const vorka::test::XlsxSheet sheet = vorka::test::readXlsx(file);
    EXPECT_EQ(sheet.textAt(0, 0), heading.title);
    EXPECT_EQ(sheet.textAt(1, 0), heading.lines[0].first);
    EXPECT_EQ(sheet.textAt(1, 1), heading.lines[0].second);
    EXPECT_EQ(sheet.textAt(2, 0), QStringLiteral("Grupo ") + hostile);
    EXPECT_EQ(sheet.textAt(3, 0), QStringLiteral("Coluna ") + hostile);
    EXPECT_EQ(sheet.textAt(4, 0), hostile);
    EXPECT_EQ(sheet.textAt(5, 0), QStringLiteral("=1+1") + hostile);
    EXPECT_EQ(sheet.textAt(6, 0), QString(QChar(0)) + QStringLiteral("fim"));
}

}  // namespace
