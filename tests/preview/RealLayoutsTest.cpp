// The preview on what users run, on a copy of the stand-in database: the four reversal reports of
// the demo year (company 1, 2024, every month) and the demo company's accounting inconsistency
// list, each shown in the preview and used there as a person does: paging keys and the wheel, the
// zoom list, printing, find (every word of a page, round past the last page, F3); and, on the long
// analytic report, cancelling the print and the workbook with an earlier file in place, from the
// preview and from the report window's own "Imprime".
#include "RealReports.h"
#include "forms/Controls.h"
#include "forms/TF_Preview.h"
#include "forms/TNumEdit.h"
#include "forms/viewer/PageViewer.h"
#include "forms/viewer/PreviewSidePanel.h"
#include "forms/viewer/WorkProgress.h"
#include "platform/db/Database.h"
#include "platform/report/ReportDevice.h"
#include "platform/ui/Platform.h"
#include "reports/accounting/TF_ProcessarContabilizacaoInconsistencia.h"
#include "reports/common/QueryDataSource.h"
#include "reports/estorno/ReportExport.h"
#include "reports/estorno/TF_REstornoConsumoProprio.h"
#include "session/DataModuleLibrary.h"
#include "support/ModalWatch.h"
#include "support/PdfText.h"
#include "support/TestDatabase.h"
#include "support/XlsxSheet.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <memory>

using vorka::forms::PageViewer;
using vorka::forms::PreviewSidePanel;
using vorka::forms::TF_Preview;
using vorka::reports::estorno::Detail;
using vorka::reports::estorno::ExportRequest;
using vorka::reports::estorno::Kind;
using vorka::test::ModalWatch;
using vorka::test::TestDatabase;
using vorka::test::preview::Case;
using vorka::test::preview::demoYear;
using vorka::test::preview::kCases;
using vorka::test::preview::RealReport;
using vorka::test::preview::withoutClock;

namespace {

class RealLayouts : public vorka::test::preview::RealReportsTest {
protected:
    void TearDown() override {
        vorka::forms::WorkProgress::showAfterMs = 500;
        RealReportsTest::TearDown();
    }
};

// Runs Execute on the report; once every page is generated the body runs inside the modal showing,
// and the window is closed after it.
void withPreview(vorka::report::Report& report, const std::function<void(TF_Preview&)>& body,
                 const std::function<void(TF_Preview&)>& setUp = {}) {
    TF_Preview preview;
    preview.resize(1000, 700);
    if (setUp) setUp(preview);
    bool ran = false;
    QTimer::singleShot(0, &preview, [&] {
        const bool ready = QTest::qWaitFor(
            [&] { return preview.Executed && !preview.ppViewer1->busy() && preview.ppViewer1->pageCount() > 0; },
            60000);
        EXPECT_TRUE(ready);
        // The keys go where the person's would: to the preview's focused control, once the window
        // system has made it the active window (later than the pages on a loaded machine).
        preview.activateWindow();
        const bool focused = QTest::
            qWaitFor([&] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == &preview; },
                     10000);
        EXPECT_TRUE(focused);
        if (ready && focused) body(preview);
        ran = true;
        preview.close();
    });
    preview.Execute(&report);
    EXPECT_TRUE(ran);
}

void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // After a box or panel closes, the window system gives the focus back a moment later on a
    // loaded machine: the key waits for it as a person's would.
    (void)QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 10000);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "no control has the focus for key " << k;
    QTest::keyClick(focused, static_cast<Qt::Key>(k), modifiers);
}

void wheel(PageViewer& viewer, int delta) {
    QWidget* area = viewer.viewport();
    const QPointF at(area->width() / 2.0, area->height() / 2.0);
    QWheelEvent event(at, area->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(area, &event);
}

// Clicks "Cancelar" on the progress box of that name at the first events the work lets in after
// the box shows, however fast the machine.
struct CancelWhenShown {
    explicit CancelWhenShown(const QString& name) {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this, name] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != name || !modal->isVisible()) return;
            timer.stop();
            seen = true;
            modal->findChild<QPushButton*>()->click();
        });
        timer.start();
    }
    bool seen = false;
    QTimer timer;
};

// Each page's words one blank apart: the spacing of a line depends on the glyphs' advances.
QStringList simplified(QStringList pages) {
    for (QString& page : pages) page = page.simplified();
    return pages;
}

// Empty when both have the same words in the same order, else the first that differ. Every text
// fits its box, so the screen's pages and the PDF's print the same words whatever their glyphs'
// advances.
QString wordDifference(const QString& page, const QString& reference) {
    const QStringList a = page.simplified().split(u' ');
    const QStringList b = reference.simplified().split(u' ');
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i]) return QStringLiteral("word %1: \"%2\" against \"%3\"").arg(i).arg(a[i], b[i]);
    }
    if (a.size() != b.size()) return QStringLiteral("%1 words against %2").arg(a.size()).arg(b.size());
    return {};
}

QStringList words(const QString& page) {
    const QStringList all = page.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    return QStringList(QSet<QString>(all.begin(), all.end()).values());
}

TEST_F(RealLayouts, EveryPreviewFeatureOnEachReport) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<RealReport> real = make(c);
        const QString reference = dir.filePath(QStringLiteral("referencia.pdf"));
        real->printReference(reference);
        const QStringList referencePages = simplified(withoutClock(vorka::test::pdfPages(reference)));
        ASSERT_FALSE(referencePages.isEmpty());
        const int pages = static_cast<int>(referencePages.size());

        // The report window's workbook, which its preview offers as "Planilha".
        vorka::reports::estorno::TF_REstornoConsumoProprio window;
        const auto offerWorkbook = [&](TF_Preview& p) {
            if (c.inconsistencies) return;
            p.offerSpreadsheet(dir.filePath(QStringLiteral("planilha.xlsx")),
                               [&](const QString& name, const TF_Preview::RowWritten& rowWritten) {
                                   window.writeSpreadsheet(demoYear(c), name, rowWritten);
                               });
        };
        QFile::remove(dir.filePath(QStringLiteral("planilha.xlsx")));
        withPreview(
            real->layout(),
            [&](TF_Preview& p) {
                PageViewer& viewer = *p.ppViewer1;
                ASSERT_EQ(viewer.pageCount(), pages);
                EXPECT_EQ(p.L_Status->text(), QStringLiteral("Página 1 de %1").arg(pages));
                EXPECT_TRUE(p.B_Imprime->isEnabled());
                QScrollBar* vertical = viewer.verticalScrollBar();
                const int second = std::min(2, pages);
                QStringList printedPages;
                // Large enough for every paper to scroll.
                p.AdrockComboBox1->setCurrentText(QStringLiteral("150%"));

                // Paging: the keys of the page box, the page typed, the wheel at a page's ends.
                key(Qt::Key_End, Qt::ControlModifier);
                EXPECT_EQ(viewer.absolutePageNo(), pages);
                EXPECT_EQ(p.NumEdit1->value(), pages);
                key(Qt::Key_Home, Qt::ControlModifier);
                EXPECT_EQ(viewer.absolutePageNo(), 1);
                key(Qt::Key_End);
                ASSERT_GT(vertical->maximum(), 0);
                EXPECT_EQ(vertical->value(), vertical->maximum());
                key(Qt::Key_PageDown);
                EXPECT_EQ(viewer.absolutePageNo(), second);
                EXPECT_EQ(vertical->value(), 0);
                key(Qt::Key_Home);
                key(Qt::Key_PageUp);
                EXPECT_EQ(viewer.absolutePageNo(), 1);
                EXPECT_EQ(vertical->value(), vertical->maximum());
                wheel(viewer, -120);  // at the bottom: the next page's top
                EXPECT_EQ(viewer.absolutePageNo(), second);
                EXPECT_EQ(p.NumEdit1->value(), second);
                EXPECT_EQ(vertical->value(), pages > 1 ? 0 : vertical->maximum());
                wheel(viewer, -120);  // inside the page: it scrolls
                EXPECT_EQ(viewer.absolutePageNo(), second);
                EXPECT_GT(vertical->value(), 0);
                vertical->setValue(0);
                wheel(viewer, 120);  // at the top: the previous page's bottom
                EXPECT_EQ(viewer.absolutePageNo(), 1);
                EXPECT_EQ(vertical->value(), pages > 1 ? vertical->maximum() : 0);
                p.NumEdit1->selectAll();
                QTest::keyClicks(p.NumEdit1, QString::number(pages));
                key(Qt::Key_Return);
                EXPECT_EQ(viewer.absolutePageNo(), pages);
                key(Qt::Key_Home, Qt::ControlModifier);

                // Zoom: the report's own paper at page width, whole page and real size.
                const QSizeF paper = real->layout().page.paperSizeMm();
                p.AdrockComboBox1->setCurrentText(QStringLiteral("Página Inteira"));
                EXPECT_LE(paper.height() * viewer.pixelsPerMm() + 2 * PageViewer::deadSpace,
                          viewer.viewport()->height() + 1.0);
                EXPECT_LE(paper.width() * viewer.pixelsPerMm() + 2 * PageViewer::deadSpace,
                          viewer.viewport()->width() + 1.0);
                p.AdrockComboBox1->setCurrentText(QStringLiteral("Tamanho Normal"));
                EXPECT_DOUBLE_EQ(viewer.pixelsPerMm(), viewer.logicalDpiX() / 25.4);
                p.AdrockComboBox1->setCurrentText(QStringLiteral("Largura da Página"));
                EXPECT_NEAR(paper.width() * viewer.pixelsPerMm() + 2 * PageViewer::deadSpace,
                            viewer.viewport()->width(), 1.0);
                EXPECT_TRUE(p.NumEdit1->hasFocus());

                // Printing every page gives the pages the report prints straight to PDF.
                {
                    QPrinter printer(QPrinter::HighResolution);
                    printer.setOutputFormat(QPrinter::PdfFormat);
                    const QString printed = dir.filePath(QStringLiteral("impresso.pdf"));
                    printer.setOutputFileName(printed);
                    ASSERT_TRUE(viewer.print(&printer));
                    printedPages = vorka::test::pdfPages(printed);
                    const QStringList printedText = withoutClock(printedPages);
                    ASSERT_EQ(printedText.size(), referencePages.size());
                    for (qsizetype i = 0; i < printedText.size(); ++i) {
                        const QString difference = wordDifference(printedText[i], referencePages[i]);
                        const bool same = difference.isEmpty();
                        EXPECT_TRUE(same) << "page " << i + 1 << ": " << difference.toStdString();
                        if (!same) break;
                    }
                }

                // Find: every word the chosen page prints is found on it, from its top.
                ASSERT_EQ(printedPages.size(), pages);
                const QStringList chosen = words(printedPages[second - 1]);
                ASSERT_GT(chosen.size(), 10);
                for (const QString& word : chosen) {
                    viewer.gotoPage(1);  // from the top of the page
                    viewer.gotoPage(second);
                    EXPECT_NE(viewer.findText(word), PageViewer::FindResult::NotFound) << word.toStdString();
                    EXPECT_EQ(viewer.absolutePageNo(), second) << word.toStdString();
                }

                // Through the find box: the footer's "Emissão:" is once on every page; from the last
                // page the search goes round to page 1 and says so; F3 goes on with the box closed.
                key(Qt::Key_End, Qt::ControlModifier);
                key(Qt::Key_F, Qt::ControlModifier);
                ASSERT_TRUE(p.E_Procura->hasFocus());
                p.E_Procura->setText(QStringLiteral("emissão:"));
                key(Qt::Key_Return);
                EXPECT_EQ(viewer.absolutePageNo(), pages);
                EXPECT_FALSE(viewer.matchRect().isEmpty());
                EXPECT_FALSE(p.L_Status->text().contains(QStringLiteral("página 1")));
                key(Qt::Key_Return);
                EXPECT_EQ(viewer.absolutePageNo(), 1);
                EXPECT_EQ(p.NumEdit1->value(), 1);
                EXPECT_EQ(p.L_Status->text(),
                          QStringLiteral("Página 1 de %1 - fim do relatório: a busca continuou da página 1")
                              .arg(pages));
                key(Qt::Key_Escape);
                EXPECT_FALSE(p.E_Procura->isVisible());
                EXPECT_TRUE(p.isVisible());
                key(Qt::Key_F3);
                EXPECT_EQ(viewer.absolutePageNo(), second);
                EXPECT_FALSE(viewer.matchRect().isEmpty());
                // A text on no page: said so, and the page stays.
                key(Qt::Key_F, Qt::ControlModifier);
                p.E_Procura->setText(QStringLiteral("texto-que-nao-existe"));
                key(Qt::Key_Return);
                EXPECT_EQ(viewer.absolutePageNo(), second);
                EXPECT_EQ(p.L_Status->text(), QStringLiteral("\"texto-que-nao-existe\" não encontrado no relatório"));
                key(Qt::Key_Escape);

                // "Planilha": the report's rows under its title, in the file chosen.
                EXPECT_EQ(p.B_Planilha->isHidden(), c.inconsistencies);
                if (c.inconsistencies) return;
                const ModalWatch accept([](QWidget* shown) { return qobject_cast<QFileDialog*>(shown) != nullptr; },
                                        [](QWidget* shown) { static_cast<QDialog*>(shown)->accept(); });
                QTest::mouseClick(p.B_Planilha, Qt::LeftButton);
                const QString workbook = dir.filePath(QStringLiteral("planilha.xlsx"));
                ASSERT_TRUE(QFile::exists(workbook));
                const vorka::test::XlsxSheet sheet = vorka::test::readXlsx(workbook);
                EXPECT_GT(sheet.rows.size(), 12u);
                const QString title = sheet.textAt(0, 0);
                EXPECT_FALSE(title.isEmpty());
                EXPECT_TRUE(referencePages[0].contains(title)) << title.toStdString();
            },
            offerWorkbook);
    }
}

// What the find reads and the print replays, on each report: every text a page keeps is the words
// the PDF path prints in that text's box, and every word the PDF prints is in the box of a text
// kept on its page (the clock's moment aside). A text lost, cut or moved off its place fails.
TEST_F(RealLayouts, EveryKeptTextIsWhereThePdfPrintsItsWords) {
    // The moment of printing moves with the clock between the two runs.
    static const QRegularExpression clock(QStringLiteral("\\b\\d{2}/\\d{2}/\\d{4}\\b|\\b\\d{1,2}:\\d{2}(:\\d{2})?\\b"));
    const auto masked = [](QString text) { return text.replace(clock, QStringLiteral("<agora>")); };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<RealReport> real = make(c);
        const QString reference = dir.filePath(QStringLiteral("referencia.pdf"));
        real->printReference(reference);
        const std::vector<vorka::test::PdfWord> printed = vorka::test::pdfWords(reference);
        vorka::report::ScreenDevice screen;
        ASSERT_TRUE(real->layout().print(screen));
        ASSERT_EQ(screen.pageCount(), vorka::test::pdfPageCount(reference));
        int checked = 0;
        for (int page = 1; page <= screen.pageCount(); ++page) {
            const vorka::report::RecordedPage recorded = screen.page(page - 1);
            const double points = 72.0 / recorded.resolution();
            std::vector<const vorka::test::PdfWord*> onPage;
            for (const vorka::test::PdfWord& word : printed)
                if (word.page == page) onPage.push_back(&word);
            std::vector<bool> covered(onPage.size(), false);
            for (const vorka::report::RecordedPage::Text& text : recorded.texts()) {
                const QRectF box(text.box.x() * points, text.box.y() * points, text.box.width() * points,
                                 text.box.height() * points);
                QStringList inBox;
                for (size_t w = 0; w < onPage.size(); ++w) {
                    if (!box.adjusted(-1, -1, 1, 1).contains(onPage[w]->box.center())) continue;
                    inBox << onPage[w]->text;
                    covered[w] = true;
                }
                EXPECT_EQ(masked(inBox.join(u' ')), masked(text.text.simplified()))
                    << "page " << page << " at " << box.x() << "," << box.y();
                ++checked;
            }
            for (size_t w = 0; w < onPage.size(); ++w)
                EXPECT_TRUE(covered[w]) << "page " << page << ": \"" << onPage[w]->text.toStdString()
                                        << "\" is in no text kept";
            if (HasFailure()) return;
        }
        EXPECT_GT(checked, 10 * screen.pageCount());
    }
}

// Every word of the text is on the page.
bool printsWords(const QString& page, const QString& text) {
    const QStringList onPage = words(page);
    const QSet<QString> all(onPage.begin(), onPage.end());
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!all.contains(word)) return false;
    }
    return true;
}

// The page prints the type's header under the month's: a line with the month's name and, before
// the next month's, a line that the type's entry starts with (its name; the column headings follow).
bool printsHeader(const QString& page, const QStringList& months, const QString& month, const QString& type) {
    bool inMonth = false;
    for (const QString& untrimmed : page.split(u'\n')) {
        const QString line = untrimmed.trimmed();
        if (line.isEmpty()) continue;
        if (months.contains(line)) {
            inMonth = line == month;
        } else if (inMonth && (type == line || type.startsWith(line + u' '))) {
            return true;
        }
    }
    return false;
}

int nodePage(const QTreeWidgetItem* node) { return node->data(0, PreviewSidePanel::PageRole).toInt(); }
bool isPageNode(const QTreeWidgetItem* node) { return node->text(0).startsWith(QStringLiteral("Página ")); }

// The side panel on each report: the outline's groups print where it says and its pages are where
// their rows print; its nodes and the thumbnails show their pages by mouse and keyboard; it hides
// and shows, and Tab reaches it.
TEST_F(RealLayouts, SidePanelOnEachReport) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<RealReport> real = make(c);
        const QString reference = dir.filePath(QStringLiteral("referencia.pdf"));
        real->printReference(reference);
        const QStringList referencePages = simplified(withoutClock(vorka::test::pdfPages(reference)));
        const int pages = static_cast<int>(referencePages.size());
        ASSERT_GT(pages, 0);
        const bool grouped = c.detail == Detail::Analytic && !c.inconsistencies;
        withPreview(real->layout(), [&](TF_Preview& p) {
            PageViewer& viewer = *p.ppViewer1;
            PreviewSidePanel& panel = *p.Panel_Lateral;
            QTreeWidget& outline = *panel.outline();
            ASSERT_TRUE(panel.isVisible());
            EXPECT_TRUE(p.B_Painel->isChecked());
            EXPECT_TRUE(p.PainelLateral1->isChecked());
            EXPECT_EQ(panel.tabText(0), QStringLiteral("Estrutura"));
            EXPECT_EQ(panel.tabText(1), QStringLiteral("Miniaturas"));
            EXPECT_LT(panel.geometry().right(), viewer.geometry().left());

            // The outline. Without groups: a node per page. With them: months holding their
            // types, each type holding the pages its rows print on, which are exactly the pages
            // that print its header (again at the top of each page it continues on) under its
            // month's.
            if (!grouped) {
                ASSERT_EQ(outline.topLevelItemCount(), pages);
                for (int i = 0; i < pages; ++i) {
                    EXPECT_EQ(outline.topLevelItem(i)->text(0), QStringLiteral("Página %1").arg(i + 1));
                    EXPECT_EQ(nodePage(outline.topLevelItem(i)), i + 1);
                    EXPECT_EQ(outline.topLevelItem(i)->childCount(), 0);
                }
            } else {
                ASSERT_EQ(outline.topLevelItemCount(), 12) << "a node per month of the year";
                const QStringList layoutPages = vorka::test::pdfPages(reference);
                QStringList months;
                for (int m = 0; m < outline.topLevelItemCount(); ++m) months << outline.topLevelItem(m)->text(0);
                QSet<int> covered;
                int types = 0;
                for (int m = 0; m < outline.topLevelItemCount(); ++m) {
                    QTreeWidgetItem* month = outline.topLevelItem(m);
                    SCOPED_TRACE(month->text(0).toStdString());
                    EXPECT_TRUE(printsWords(referencePages[nodePage(month) - 1], month->text(0)));
                    if (m > 0) {
                        EXPECT_GE(nodePage(month), nodePage(outline.topLevelItem(m - 1)));
                    }
                    ASSERT_GT(month->childCount(), 0);
                    for (int t = 0; t < month->childCount(); ++t) {
                        QTreeWidgetItem* type = month->child(t);
                        SCOPED_TRACE(type->text(0).toStdString());
                        ASSERT_FALSE(isPageNode(type));
                        ++types;
                        ASSERT_GT(type->childCount(), 0);
                        EXPECT_EQ(nodePage(type->child(0)), nodePage(type));
                        QSet<int> listed;
                        for (int k = 0; k < type->childCount(); ++k) {
                            QTreeWidgetItem* node = type->child(k);
                            ASSERT_TRUE(isPageNode(node));
                            EXPECT_EQ(node->childCount(), 0);
                            EXPECT_EQ(node->text(0), QStringLiteral("Página %1").arg(nodePage(node)));
                            if (k > 0) {
                                EXPECT_EQ(nodePage(node), nodePage(type->child(k - 1)) + 1);
                            }
                            listed << nodePage(node);
                            covered << nodePage(node);
                        }
                        for (int page = 1; page <= pages; ++page) {
                            EXPECT_EQ(listed.contains(page),
                                      printsHeader(layoutPages[page - 1], months, month->text(0), type->text(0)))
                                << "page " << page;
                        }
                    }
                }
                EXPECT_GT(types, 12);
                // Every page from the first month's on holds some group's rows.
                for (int page = nodePage(outline.topLevelItem(0)); page <= pages; ++page)
                    EXPECT_TRUE(covered.contains(page)) << page;
            }

            // A click on a node shows its page, a group's at its header (at a zoom that scrolls).
            p.AdrockComboBox1->setCurrentText(QStringLiteral("150%"));
            QTreeWidgetItem* target = grouped ? outline.topLevelItem(outline.topLevelItemCount() - 1)->child(0)
                                              : outline.topLevelItem(pages - 1);
            outline.scrollToItem(target);
            QTest::mouseClick(outline.viewport(), Qt::LeftButton, Qt::NoModifier,
                              outline.visualItemRect(target).center());
            EXPECT_EQ(viewer.absolutePageNo(), nodePage(target));
            EXPECT_EQ(p.NumEdit1->value(), nodePage(target));
            QScrollBar* vertical = viewer.verticalScrollBar();
            const double top = target->data(0, PreviewSidePanel::TopRole).toDouble();
            EXPECT_EQ(vertical->value(), std::min(vertical->maximum(), qRound(top * viewer.pixelsPerMm())));
            if (grouped) {
                EXPECT_GT(top, real->layout().page.topMargin);
                EXPECT_GT(vertical->value(), 0);
            }

            // Tab reaches the panel; the arrows move in it without leaving the page; Enter shows.
            viewer.firstPage();
            p.NumEdit1->setFocus();
            for (int i = 0; i < 4 && !outline.hasFocus(); ++i) key(Qt::Key_Tab);
            ASSERT_TRUE(outline.hasFocus())
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
            QTreeWidgetItem* start = outline.topLevelItem(0);
            ASSERT_NE(start, nullptr);
            outline.setCurrentItem(start);
            // Into the first month's first type and on to its first page; or two pages on.
            if (grouped) {
                key(Qt::Key_Right);
                key(Qt::Key_Down);
                key(Qt::Key_Right);
            } else {
                key(Qt::Key_Down);
            }
            key(Qt::Key_Down);
            EXPECT_EQ(viewer.absolutePageNo(), 1);
            QTreeWidgetItem* chosen = outline.currentItem();
            ASSERT_NE(chosen, nullptr);
            if (grouped) {
                const QTreeWidgetItem* firstType = start->child(0);
                ASSERT_NE(firstType, nullptr);
                EXPECT_EQ(chosen, firstType->child(0));
            } else if (pages >= 3) {
                EXPECT_EQ(chosen, outline.topLevelItem(2));
            }
            key(Qt::Key_Return);
            EXPECT_EQ(viewer.absolutePageNo(), nodePage(chosen));
            EXPECT_TRUE(p.isVisible());

            // The thumbnails: the page shown is marked; drawn as they come into view, a few kept.
            QListView& thumbnails = *panel.thumbnails();
            panel.setCurrentIndex(1);
            QApplication::processEvents();
            ASSERT_TRUE(thumbnails.isVisible());
            ASSERT_EQ(thumbnails.model()->rowCount(), pages);
            viewer.gotoPage(pages);
            QApplication::processEvents();
            EXPECT_EQ(thumbnails.currentIndex().row(), pages - 1);
            EXPECT_TRUE(thumbnails.selectionModel()->isSelected(thumbnails.currentIndex()));
            EXPECT_TRUE(thumbnails.viewport()->rect().intersects(thumbnails.visualRect(thumbnails.currentIndex())));
            EXPECT_GT(panel.thumbnailsDrawn(), 0);
            EXPECT_LE(panel.thumbnailsDrawn(), PreviewSidePanel::thumbnailsKept);
            for (int row = 0; row < pages; row += 5) {
                thumbnails.scrollTo(thumbnails.model()->index(row, 0));
                QApplication::processEvents();
            }
            EXPECT_LE(panel.thumbnailsDrawn(), PreviewSidePanel::thumbnailsKept);
            // A drawn page is not blank: it prints something dark.
            const QImage first = thumbnails.model()->index(0, 0).data(Qt::DecorationRole).value<QPixmap>().toImage();
            ASSERT_EQ(first.width(), PreviewSidePanel::thumbnailWidth);
            int dark = 0;
            for (int y = 0; y < first.height(); ++y) {
                for (int x = 0; x < first.width(); ++x) dark += qGray(first.pixel(x, y)) < 200;
            }
            EXPECT_GT(dark, 50);
            // A click shows the page; Enter on the one chosen by the arrows too.
            const QModelIndex firstThumbnail = thumbnails.model()->index(0, 0);
            thumbnails.scrollTo(firstThumbnail);
            QTest::mouseClick(thumbnails.viewport(), Qt::LeftButton, Qt::NoModifier,
                              thumbnails.visualRect(firstThumbnail).center());
            EXPECT_EQ(viewer.absolutePageNo(), 1);
            EXPECT_EQ(thumbnails.currentIndex().row(), 0);
            if (pages > 1) {
                thumbnails.setFocus();
                key(Qt::Key_Down);
                EXPECT_EQ(viewer.absolutePageNo(), 1);
                key(Qt::Key_Return);
                EXPECT_EQ(viewer.absolutePageNo(), 2);
                EXPECT_EQ(thumbnails.currentIndex().row(), 1);
            }

            // Hidden and shown by the button and by the menu's entry (Ctrl+L): the page takes
            // the room, and the focus in the panel goes back to the page box.
            p.AdrockComboBox1->setCurrentText(QStringLiteral("Largura da Página"));
            const int withPanel = viewer.width();
            QTest::mouseClick(p.B_Painel, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_FALSE(panel.isVisible());
            EXPECT_FALSE(p.PainelLateral1->isChecked());
            EXPECT_GT(viewer.width(), withPanel);
            EXPECT_TRUE(p.NumEdit1->hasFocus());
            EXPECT_NEAR(real->layout().page.paperSizeMm().width() * viewer.pixelsPerMm() + 2 * PageViewer::deadSpace,
                        viewer.viewport()->width(), 1.0);
            key(Qt::Key_L, Qt::ControlModifier);
            QApplication::processEvents();
            EXPECT_TRUE(panel.isVisible());
            EXPECT_TRUE(p.B_Painel->isChecked());
            EXPECT_EQ(viewer.width(), withPanel);
            p.PainelLateral1->trigger();
            EXPECT_FALSE(panel.isVisible());
            EXPECT_FALSE(p.B_Painel->isChecked());
            p.PainelLateral1->trigger();
            EXPECT_TRUE(panel.isVisible());
        });
    }
}

// The long analytic report: printing into a PDF file and writing the workbook over earlier files,
// each cancelled from its progress box (the earlier file stays as it was, nothing is left beside
// it), then let run to the end.
TEST_F(RealLayouts, CancellingPrintAndWorkbookOfTheLongReportKeepsTheEarlierFiles) {
    vorka::forms::WorkProgress::showAfterMs = 0;
    vorka::reports::estorno::TF_REstornoConsumoProprio window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.RdG_Tipo->setItemIndex(0);
    window.RdG_Opcoes->setItemIndex(0);  // analytic
    window.SpnEdt_Ano_Calendario->setValue(2024);
    window.DBLkpC_MEs->setKeyValue(QStringLiteral("00"));

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("estornos.pdf"));
    const QString xlsx = out.filePath(QStringLiteral("estornos.xlsx"));
    for (const QString& earlier : {pdf, xlsx}) {
        QFile file(earlier);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("o arquivo de antes");
    }
    const auto unchanged = [&](const QString& name) {
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("o arquivo de antes")) << name.toStdString();
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    };

    int pages = 0;
    bool ran = false;
    const ModalWatch previewShown(
        [](QWidget* modal) {
            auto* preview = qobject_cast<TF_Preview*>(modal);
            return preview && preview->Executed && !preview->ppViewer1->busy();
        },
        [&](QWidget* modal) {
            auto& p = *static_cast<TF_Preview*>(modal);
            ran = true;
            pages = p.ppViewer1->pageCount();
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            {
                const CancelWhenShown cancel(QStringLiteral("ProgressDialog_Impressao"));
                EXPECT_FALSE(p.ppViewer1->print(&printer));
                EXPECT_TRUE(cancel.seen);
                unchanged(pdf);
            }
            EXPECT_TRUE(p.ppViewer1->print(&printer));
            EXPECT_EQ(vorka::test::pdfPageCount(pdf), pages);

            // The workbook, through its save dialog.
            const auto save = [&](bool cancelIt) {
                const ModalWatch fileDialog([](QWidget* shown) { return qobject_cast<QFileDialog*>(shown) != nullptr; },
                                            [&](QWidget* shown) {
                                                auto* dialog = static_cast<QFileDialog*>(shown);
                                                dialog->setDirectory(out.path());
                                                // What a person types into the name box.
                                                auto* name = dialog->findChild<QLineEdit*>(
                                                    QStringLiteral("fileNameEdit"));
                                                if (name) name->setText(QFileInfo(xlsx).fileName());
                                                static_cast<QDialog*>(dialog)->accept();
                                            });
                // "Replace the file there?": yes.
                const ModalWatch replace([](QWidget* shown) { return qobject_cast<QMessageBox*>(shown) != nullptr; },
                                         [](QWidget* shown) {
                                             auto* box = static_cast<QMessageBox*>(shown);
                                             box->button(QMessageBox::Yes)->click();
                                         });
                std::unique_ptr<CancelWhenShown> cancel;
                if (cancelIt) cancel = std::make_unique<CancelWhenShown>(QStringLiteral("ProgressDialog_Planilha"));
                QTest::mouseClick(p.B_Planilha, Qt::LeftButton);
                return cancel && cancel->seen;
            };
            EXPECT_TRUE(save(true));
            unchanged(xlsx);
            save(false);
            QFile written(xlsx);
            EXPECT_TRUE(written.open(QIODevice::ReadOnly));
            const bool isWorkbook = written.read(2) == "PK";
            EXPECT_TRUE(isWorkbook);
            if (isWorkbook) {
                EXPECT_GT(vorka::test::readXlsx(xlsx).rows.size(), 100u);
            }
            EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 2)
                << QDir(out.path()).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
            p.close();
        });
    QTest::mouseClick(window.B_Visualiza, Qt::LeftButton);
    EXPECT_TRUE(ran);
    EXPECT_GT(pages, 40);
}

// The report window's own "&Imprime" printing into a PDF file instead of the print dialog's printer.
class WindowPrintingTo : public vorka::reports::estorno::TF_REstornoConsumoProprio {
public:
    explicit WindowPrintingTo(const QString& pdf) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    }

protected:
    std::unique_ptr<vorka::report::ReportDevice> printerDevice() override {
        return std::make_unique<vorka::report::PrinterDevice>(printer);
    }

private:
    QPrinter printer{QPrinter::HighResolution};
};

// "&Imprime" straight from the report window lays the pages out as it prints them: its box counts
// them, and cancelling it stops the run with the earlier file untouched and nothing beside it.
TEST_F(RealLayouts, CancellingTheReportWindowsPrintOfTheLongReportKeepsTheEarlierFile) {
    vorka::forms::WorkProgress::showAfterMs = 0;
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("estornos.pdf"));
    {
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("o arquivo de antes");
    }
    WindowPrintingTo window(pdf);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.RdG_Tipo->setItemIndex(0);
    window.RdG_Opcoes->setItemIndex(0);  // analytic
    window.SpnEdt_Ano_Calendario->setValue(2024);
    window.DBLkpC_MEs->setKeyValue(QStringLiteral("00"));
    {
        const CancelWhenShown cancel(QStringLiteral("ProgressDialog_Impressao"));
        QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
        EXPECT_TRUE(cancel.seen);
    }
    QFile earlier(pdf);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("o arquivo de antes"));
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box went with the run";

    QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
    EXPECT_GT(vorka::test::pdfPageCount(pdf), 40);
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

}  // namespace
