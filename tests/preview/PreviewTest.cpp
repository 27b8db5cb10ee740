// The preview window, real widgets under the offscreen platform driven by key and mouse events,
// over a small report laid out on the screen device.
#include "forms/TF_Preview.h"
#include "forms/TNumEdit.h"
#include "forms/viewer/PageViewer.h"
#include "platform/ui/Platform.h"
#include "report/ReportFixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>

using vorka::forms::PageViewer;
using vorka::forms::TF_Preview;
using vorka::test::text;

namespace {

// 24 lines fill a page.
using Fixture = vorka::test::LinesReport;

// Runs Execute on the report; once every page is generated the body runs inside the modal showing,
// and the window is closed after it.
void withPreview(Fixture& f, const std::function<void(TF_Preview&)>& body) {
    // Execute returns only after the window is closed, so the body cannot simply follow it. The
    // zero timer is queued first and fires from the event loop Execute runs; having the window as
    // its context, it cannot fire on a destroyed one.
    TF_Preview preview;
    bool ran = false;
    QTimer::singleShot(0, &preview, [&] {
        // Three conditions together: busy() by itself would not tell a finished report from one
        // not yet begun. qWaitFor keeps events running meanwhile, so generation goes on, and
        // returns false on timeout.
        const bool ready = QTest::qWaitFor(
            [&] { return preview.Executed && !preview.ppViewer1->busy() && preview.ppViewer1->pageCount() > 0; });
        // Must stay an EXPECT: an ASSERT would return from this lambda before close() and leave
        // Execute waiting. An ASSERT inside a body is fine, as it returns from the body alone and
        // the window is still closed.
        EXPECT_TRUE(ready);
        if (ready) body(preview);
        ran = true;
        preview.close();
    });
    preview.Execute(&f.r.report);
    // Fails the test if Execute came back without the timer having run, in which case none of the
    // body's checks took place.
    EXPECT_TRUE(ran);
}

// Sends the key to whichever widget has the focus, as a real keyboard would, so a test also
// depends on the focus being left where the user expects it. With nothing focused the window
// itself gets the key.
void key(TF_Preview& p, int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : static_cast<QWidget*>(&p), static_cast<Qt::Key>(k), modifiers);
}

}  // namespace

TEST(Preview, GeneratesOnceAndFollowsTheViewer) {
    // 173 lines: seven full pages of 24 and five lines left over for an eighth.
    Fixture f(24 * 7 + 5);  // 8 pages
    withPreview(f, [&](TF_Preview& p) {
        EXPECT_EQ(p.ppViewer1->pageCount(), 8);
        // The label must repeat the viewer's own status; the next line pins the exact wording, so
        // the two cannot both be wrong in the same way.
        EXPECT_EQ(p.L_Status->text(), p.ppViewer1->status());
        EXPECT_EQ(p.L_Status->text(), QStringLiteral("Página 1 de 8"));
        EXPECT_TRUE(p.NumEdit1->hasFocus());
        EXPECT_EQ(p.AdrockComboBox1->currentIndex(), 0);
        EXPECT_EQ(p.ppViewer1->zoomSetting(), PageViewer::ZoomSetting::PageWidth);
        // Leaving the page box for the zoom list and coming back does not generate again.
        key(p, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(p.AdrockComboBox1->hasFocus());
        key(p, Qt::Key_G, Qt::ControlModifier);
        EXPECT_TRUE(p.NumEdit1->hasFocus());
        // Gives events queued by the focus changes time to run, so that a second generation, if
        // one were started, would show in the count or in busy().
        QTest::qWait(20);
        EXPECT_EQ(f.beforePrintRuns, 1);
        EXPECT_FALSE(p.ppViewer1->busy());
    });
    // Counted again after the window is gone, so closing it must not run the report either.
    EXPECT_EQ(f.beforePrintRuns, 1);
}

TEST(Preview, KeyboardTableAtTheEdgesOfTheFirstAndLastPages) {
    Fixture f(24 * 4 + 3);  // 5 pages
    withPreview(f, [&](TF_Preview& p) {
        // The page as wide as the window, so that at page width it is taller than the view.
        p.showSidePanel(false);
        // Lets the layout settle after the panel is hidden; the scroll range read next would
        // otherwise belong to the narrower view.
        QApplication::processEvents();
        QScrollBar* v = p.ppViewer1->verticalScrollBar();
        const int bottom = v->maximum();
        const int step = v->singleStep();
        // The table expects positions of ten steps and more from the top. On a page that scrolls
        // less than that, they would be clamped to the maximum and look like a jump to the bottom.
        ASSERT_GT(bottom, 10 * step) << "the page must be taller than the view for the table to mean anything";
        // A marker no scroll position here can equal. It is resolved against the bar's maximum
        // when each row is checked, not when the table is built.
        constexpr int Bottom = -1;
        constexpr int Ctrl = Qt::ControlModifier;
        struct Step {
            const char* what;
            int key;
            int modifiers;
            int page;
            int position;  // Bottom: the vertical bar's maximum
        };
        // The rows run in order on one window, each starting where the last one ended: from the
        // top of page 2, Page Down gives 10 steps, Down 11, Up 10 and Page Up 0 again. Moving or
        // inserting a row changes what the following ones must expect.
        const Step steps[] = {
            {"Up at the top stays at the top", Qt::Key_Up, 0, 1, 0},
            {"Page Up at the top of the first page: same page, its bottom", Qt::Key_PageUp, 0, 1, Bottom},
            {"Down at the bottom stays there", Qt::Key_Down, 0, 1, Bottom},
            {"Page Down at the bottom: top of the next page", Qt::Key_PageDown, 0, 2, 0},
            {"Page Down inside a page: ten steps", Qt::Key_PageDown, 0, 2, 10 * step},
            {"Down: one step", Qt::Key_Down, 0, 2, 11 * step},
            {"Up: one step", Qt::Key_Up, 0, 2, 10 * step},
            {"Page Up inside a page: ten steps", Qt::Key_PageUp, 0, 2, 0},
            {"Page Up at the top: bottom of the previous page", Qt::Key_PageUp, 0, 1, Bottom},
            {"Home: top of the page", Qt::Key_Home, 0, 1, 0},
            {"End: bottom of the page", Qt::Key_End, 0, 1, Bottom},
            {"Ctrl+End: last page", Qt::Key_End, Ctrl, 5, 0},
            {"End on the last page", Qt::Key_End, 0, 5, Bottom},
            {"Page Down at the bottom of the last page: its top", Qt::Key_PageDown, 0, 5, 0},
            {"Ctrl+Home: first page", Qt::Key_Home, Ctrl, 1, 0},
            {"Ctrl+Shift+End is not Ctrl+End", Qt::Key_End, Ctrl | Qt::ShiftModifier, 1, Bottom},
            {"another key does nothing", Qt::Key_F5, 0, 1, Bottom},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            key(p, s.key, Qt::KeyboardModifiers(s.modifiers));
            EXPECT_EQ(p.ppViewer1->absolutePageNo(), s.page);
            // The page box must follow the viewer after every key, including those that leave the
            // page unchanged.
            EXPECT_EQ(p.NumEdit1->value(), s.page);
            EXPECT_EQ(v->value(), s.position == Bottom ? v->maximum() : s.position);
        }

        // Left and right move the horizontal bar one step, clamped at 0.
        p.AdrockComboBox1->setCurrentText(QStringLiteral("150%"));
        QScrollBar* h = p.ppViewer1->horizontalScrollBar();
        // At 150% the page has to overflow the view sideways by more than one step, or the move to
        // the right would be cut short by the maximum.
        ASSERT_GT(h->maximum(), h->singleStep());
        // Choosing a zoom hands the focus back to the page box; the arrow keys below are sent to
        // the focused widget and would otherwise act on the zoom list.
        EXPECT_TRUE(p.NumEdit1->hasFocus());
        key(p, Qt::Key_Right);
        EXPECT_EQ(h->value(), h->singleStep());
        key(p, Qt::Key_Left);
        // The first Left returns to 0; this second one tries to go below it.
        key(p, Qt::Key_Left);
        EXPECT_EQ(h->value(), 0);
    });
}

TEST(Preview, PageBoxKeepsInStepWithTheButtons) {
    // 121 lines: five full pages and a single line on the sixth.
    Fixture f(24 * 5 + 1);  // 6 pages
    withPreview(f, [&](TF_Preview& p) {
        struct Step {
            const char* what;
            QToolButton* button;
            int page;
        };
        // Each click starts from the page the previous row reached, so the order matters:
        // "previous" gives 5 only because the rows before it stopped at 6.
        const Step steps[] = {
            {"previous on the first page", p.SpeedButton4, 1},
            {"next", p.SpeedButton5, 2},
            {"last", p.SpeedButton6, 6},
            {"next on the last page", p.SpeedButton5, 6},
            {"previous", p.SpeedButton4, 5},
            {"first", p.SpeedButton3, 1},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            QTest::mouseClick(s.button, Qt::LeftButton);
            EXPECT_EQ(p.ppViewer1->absolutePageNo(), s.page);
            EXPECT_EQ(p.NumEdit1->value(), s.page);
            // A click on a button must not take the focus from the page box, so a number can be
            // typed straight after it.
            EXPECT_TRUE(p.NumEdit1->hasFocus());
        }
        // A page typed in the box and Enter; a page beyond the report goes to the last one.
        struct Typed {
            const char* typed;
            int page;
        };
        // With 6 pages, 99 is brought down to 6 and 0 up to 1; 3 is within range and taken as
        // typed.
        for (const Typed& t : {Typed{"3", 3}, Typed{"99", 6}, Typed{"0", 1}}) {
            SCOPED_TRACE(t.typed);
            // With the old number selected, the typed digits replace it instead of being added to
            // it.
            p.NumEdit1->selectAll();
            QTest::keyClicks(p.NumEdit1, QString::fromLatin1(t.typed));
            key(p, Qt::Key_Return);
            EXPECT_EQ(p.ppViewer1->absolutePageNo(), t.page);
            EXPECT_EQ(p.NumEdit1->value(), t.page);
        }
        // Leaving the box goes to the page typed, too.
        p.NumEdit1->selectAll();
        QTest::keyClicks(p.NumEdit1, QStringLiteral("4"));
        // No Enter this time: Ctrl+Z moves the focus to the zoom list, and losing the focus is
        // what applies the 4.
        key(p, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 4);
    });
}

TEST(Preview, APageNumberBeyondAnIntegerGoesToTheErrorHandlerAndTheWindowStays) {
    Fixture f(24 * 2 + 1);  // 3 pages
    QStringList errors;
    // The handler holds a reference to the local list, so it has to be removed before this test
    // returns. A failed ASSERT in the body does not skip the removal, since it leaves only the
    // lambda.
    vorka::ui::setErrorHandler([&](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    withPreview(f, [&](TF_Preview& p) {
        // Starts from page 3 so that a rejected number falling back to the first page would be
        // noticed.
        key(p, Qt::Key_End, Qt::ControlModifier);
        // Eleven digits, well past 2147483647, the largest 32-bit integer. Setting the text only
        // places it in the box; Enter is what makes it be read.
        p.NumEdit1->setText(QStringLiteral("99999999999"));
        key(p, Qt::Key_Return);
        ASSERT_EQ(errors.size(), 1);
        // The message has to quote the text that was refused.
        EXPECT_TRUE(errors[0].contains(QStringLiteral("99999999999"))) << errors[0].toStdString();
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 3);
    });
    vorka::ui::setErrorHandler({});
}

TEST(Preview, NormalSizeAndHundredPercentGiveTheSameZoom) {
    Fixture f(30);
    withPreview(f, [&](TF_Preview& p) {
        // The window opens at page width, so this is the reference scale for both the whole-page
        // comparison and the return to page width at the end.
        const double pageWidth = p.ppViewer1->pixelsPerMm();
        p.AdrockComboBox1->setCurrentText(QStringLiteral("Tamanho Normal"));
        const double normal = p.ppViewer1->pixelsPerMm();
        EXPECT_EQ(p.ppViewer1->zoomPercentage(), 100);
        EXPECT_TRUE(p.NumEdit1->hasFocus());
        p.AdrockComboBox1->setCurrentText(QStringLiteral("Página Inteira"));
        EXPECT_EQ(p.ppViewer1->zoomSetting(), PageViewer::ZoomSetting::WholePage);
        EXPECT_LT(p.ppViewer1->pixelsPerMm(), pageWidth);
        // Whole page was chosen in between, so 100% has to set the scale itself and cannot just
        // inherit the one left by the normal size.
        p.AdrockComboBox1->setCurrentText(QStringLiteral("100%"));
        EXPECT_EQ(p.ppViewer1->zoomSetting(), PageViewer::ZoomSetting::Percentage);
        EXPECT_EQ(p.ppViewer1->zoomPercentage(), 100);
        EXPECT_DOUBLE_EQ(p.ppViewer1->pixelsPerMm(), normal);
        p.AdrockComboBox1->setCurrentText(QStringLiteral("50%"));
        EXPECT_DOUBLE_EQ(p.ppViewer1->pixelsPerMm(), normal / 2);
        p.AdrockComboBox1->setCurrentText(QStringLiteral("Largura da Página"));
        EXPECT_DOUBLE_EQ(p.ppViewer1->pixelsPerMm(), pageWidth);
    });
}

TEST(Preview, LeavingDuringGenerationStopsIt) {
    Fixture f(24 * 60);  // 60 pages
    TF_Preview preview;
    bool clicked = false;
    int readyWhenLeaving = 0;
    // Runs within generation, each time the viewer reports a change, so Esc arrives while pages
    // are still being made. Waiting for two pages makes sure work is really under way.
    QObject::connect(preview.ppViewer1, &PageViewer::statusChanged, &preview, [&] {
        if (clicked || !preview.ppViewer1->busy() || preview.ppViewer1->pageCount() < 2) return;
        // Set before the key is sent: leaving may change the status again and enter this handler a
        // second time, which must not press Esc twice.
        clicked = true;
        readyWhenLeaving = preview.ppViewer1->pageCount();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    // No closing timer is needed here, since the Esc sent from the handler is what ends the
    // showing.
    preview.Execute(&f.r.report);
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(preview.isVisible());
    EXPECT_FALSE(preview.ppViewer1->busy());
    EXPECT_LT(preview.ppViewer1->pageCount(), 60);
    // At most the page in progress may still be completed: leaving with 2 pages ready allows 3,
    // not more.
    EXPECT_LE(preview.ppViewer1->pageCount(), readyWhenLeaving + 1);
    EXPECT_EQ(f.beforePrintRuns, 1);
}

TEST(Preview, CtrlFFindsATextOnALaterPage) {
    Fixture f(24 * 6);  // L100 is on page 5
    withPreview(f, [&](TF_Preview& p) {
        key(p, Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(p.E_Procura->isVisible());
        ASSERT_TRUE(p.E_Procura->hasFocus());
        // Typed in lower case while the lines carry a capital L, so the search must ignore case.
        QTest::keyClicks(p.E_Procura, QStringLiteral("l10"));  // L100 .. L109, then L110 on
        key(p, Qt::Key_Return);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 5);
        EXPECT_EQ(p.NumEdit1->value(), 5);
        EXPECT_FALSE(p.ppViewer1->matchRect().isEmpty());
        const QRect first = p.ppViewer1->matchRect();
        key(p, Qt::Key_Return);  // the next match, further down the same page
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 5);
        EXPECT_GT(p.ppViewer1->matchRect().top() + p.ppViewer1->verticalScrollBar()->value(), first.top());
        // Esc closes the find box, not the window.
        key(p, Qt::Key_Escape);
        EXPECT_FALSE(p.E_Procura->isVisible());
        EXPECT_TRUE(p.isVisible());
        // With the focus back in the page box, the next Esc would reach the window and close it.
        EXPECT_TRUE(p.NumEdit1->hasFocus());
    });
}

TEST(Preview, PopupMenuAndEscape) {
    Fixture f(30);
    TF_Preview preview;
    struct Entry {
        const char* name;
        const char* caption;
        QKeySequence keys;
    };
    // In menu order, matched to the actions by index. An empty caption stands for a separator,
    // which must have no shortcut.
    const Entry entries[] = {
        {"Imprime1", "Imprime", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"N1", "", QKeySequence()},
        {"Irparapgina1", "Ir para página ...", QKeySequence(Qt::CTRL | Qt::Key_G)},
        {"Zoom1", "Zoom", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"PainelLateral1", "Estrutura e miniaturas", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {"N3", "", QKeySequence()},
        {"Sair1", "Sair", QKeySequence(Qt::Key_Escape)},
    };
    const auto actions = preview.PopupMenu1->actions();
    // Has to stop the test on a mismatch, because the loop uses the action's index to read the
    // table and would run past its end.
    ASSERT_EQ(actions.size(), std::size(entries));
    for (int i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(entries[i].name);
        EXPECT_EQ(actions[i]->objectName(), QString::fromUtf8(entries[i].name));
        EXPECT_EQ(actions[i]->isSeparator(), entries[i].caption[0] == '\0');
        if (!actions[i]->isSeparator()) {
            EXPECT_EQ(actions[i]->text(), QString::fromUtf8(entries[i].caption));
        }
        EXPECT_EQ(actions[i]->shortcut(), entries[i].keys);
    }
    const QStringList
        zooms{"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%", "50%", "75%", "100%", "150%"};
    // The order counts as well as the wording: the first entry is the one selected when the window
    // opens.
    QStringList items;
    for (int i = 0; i < preview.AdrockComboBox1->count(); ++i) items << preview.AdrockComboBox1->itemText(i);
    EXPECT_EQ(items, zooms);
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Visualização"));
    EXPECT_EQ(preview.B_Sair->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(preview.B_Imprime->text(), QStringLiteral("&Imprime"));

    // Esc in the page box closes the window.
    bool closedByEscape = false;
    // Does not use withPreview, which closes the window itself; here Esc has to be the one to do
    // it.
    QTimer::singleShot(0, &preview, [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return preview.Executed && !preview.ppViewer1->busy(); }));
        key(preview, Qt::Key_Escape);
        closedByEscape = !preview.isVisible();
        // Closes the window if Esc did not, so that Execute returns and the test fails instead of
        // hanging.
        if (!closedByEscape) preview.close();
    });
    preview.Execute(&f.r.report);
    EXPECT_TRUE(closedByEscape);
}

// The print button and Ctrl+P open the print dialog offering every page, a range or the current
// page (the page shown); cancelling prints nothing and leaves the window as it was.
TEST(Preview, PrintOpensTheDialogWithThePageChoicesAndCancellingPrintsNothing) {
    Fixture f(24 * 4 + 3);  // 5 pages
    withPreview(f, [&](TF_Preview& p) {
        EXPECT_TRUE(p.B_Imprime->isEnabled());
        // A page that is neither the first nor the last, so any move caused by the dialog would
        // show.
        p.ppViewer1->gotoPage(4);
        for (const bool byShortcut : {false, true}) {
            SCOPED_TRACE(byShortcut);
            // The second round follows a closed dialog; the window must be active again before
            // keys and shortcuts can reach it.
            p.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
            QPrintDialog* seen = nullptr;
            QAbstractPrintDialog::PrintDialogOptions options;
            // Queued before the click or shortcut, because that call does not return while the
            // modal dialog is open. The timer fires inside the dialog's own event loop and is what
            // dismisses it.
            QTimer::singleShot(0, [&] {
                (void)QTest::qWaitFor(
                    [&] { return qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()) != nullptr; });
                seen = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
                if (!seen) return;
                // Everything needed is read while the dialog is open; after it is dismissed the
                // pointer is only compared with null.
                options = seen->options();
                EXPECT_EQ(seen->minPage(), 1);
                EXPECT_EQ(seen->maxPage(), 5);
                seen->reject();
            });
            if (byShortcut) key(p, Qt::Key_P, Qt::ControlModifier);
            else QTest::mouseClick(p.B_Imprime, Qt::LeftButton);
            ASSERT_NE(seen, nullptr);
            EXPECT_TRUE(options.testFlag(QAbstractPrintDialog::PrintPageRange));
            EXPECT_TRUE(options.testFlag(QAbstractPrintDialog::PrintCurrentPage));
            EXPECT_EQ(p.ppViewer1->absolutePageNo(), 4);
            EXPECT_TRUE(p.isVisible());
        }
    });
}

// "Planilha" shows only when the caller offers a spreadsheet, after the toolbar's own controls; it
// asks for a .xlsx name starting from the caller's and hands the name chosen to the caller.
TEST(Preview, PlanilhaIsOfferedByTheCallerAndWritesUnderTheNameChosen) {
    Fixture f(24 * 60);  // 60 pages
    // Without an offer the button stays hidden, even with the report finished.
    withPreview(f, [](TF_Preview& p) { EXPECT_FALSE(p.B_Planilha->isVisible()); });

    QTemporaryDir dir;
    QStringList written;
    TF_Preview preview;
    // The name offered has no extension, yet the caller is expected to receive estornos.xlsx. The
    // callback only notes the name and ignores the row callback, so no spreadsheet is written by
    // this test.
    preview.offerSpreadsheet(dir.filePath(QStringLiteral("estornos")),
                             [&](const QString& name, const TF_Preview::RowWritten&) { written << name; });
    // Not while the pages are being laid out, and printing neither: both greyed, then both there.
    bool seenBusy = false;
    QObject::connect(preview.ppViewer1, &PageViewer::statusChanged, &preview, [&] {
        if (!preview.ppViewer1->busy()) return;
        // Proves the handler was reached during generation; otherwise the two checks below could
        // pass by never running.
        seenBusy = true;
        EXPECT_FALSE(preview.B_Planilha->isEnabled());
        EXPECT_FALSE(preview.B_Imprime->isEnabled());
    });
    bool ran = false;
    QTimer::singleShot(0, &preview, [&] {
        ran = true;
        EXPECT_TRUE(QTest::qWaitFor([&] { return preview.Executed && !preview.ppViewer1->busy(); }));
        EXPECT_TRUE(preview.B_Planilha->isVisible());
        EXPECT_TRUE(preview.B_Planilha->isEnabled());
        EXPECT_TRUE(preview.B_Imprime->isEnabled());
        EXPECT_EQ(preview.B_Planilha->text(), QStringLiteral("Planilha"));
        EXPECT_EQ(preview.ToolBar1->widgetForAction(preview.ToolBar1->actions().last()), preview.B_Planilha);
        // Refused first, accepted second: the single name expected after the loop shows that
        // refusing handed nothing to the caller.
        for (const bool accept : {false, true}) {
            SCOPED_TRACE(accept);
            QStringList filters;
            QTimer::singleShot(0, [&] {
                (void)QTest::qWaitFor(
                    [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; });
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (!dialog) return;
                filters = dialog->nameFilters();
                if (accept) {
                    // accept is virtual, so calling it through the base class still runs the file
                    // dialog's version.
                    static_cast<QDialog*>(dialog)->accept();  // QFileDialog keeps its own accept protected
                } else {
                    dialog->reject();
                }
            });
            QTest::mouseClick(preview.B_Planilha, Qt::LeftButton);
            // The list stays empty if no file dialog appeared, so this also checks that the click
            // opened one.
            EXPECT_EQ(filters, QStringList{QStringLiteral("Planilha (*.xlsx)")});
        }
        EXPECT_EQ(written, QStringList{dir.filePath(QStringLiteral("estornos.xlsx"))});
        preview.close();
    });
    preview.Execute(&f.r.report);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(seenBusy);
}

// Ctrl+End while the pages are still being laid out: the last page made so far at once, the
// status saying the last page comes at the end, and the report's last page when it is known.
// Another move before the end drops the wait.
TEST(Preview, CtrlEndDuringGenerationGoesToTheEndOnceItIsKnown) {
    for (const bool movedAway : {false, true}) {
        SCOPED_TRACE(movedAway ? "moved away before the end" : "left alone");
        // Report and window are made anew for each pass, so no page position or pending wait
        // carries over.
        Fixture f(24 * 60);  // 60 pages
        TF_Preview preview;
        int pressedAt = 0, shownAfter = 0;
        QString status;
        QObject::connect(preview.ppViewer1, &PageViewer::statusChanged, &preview, [&] {
            PageViewer& viewer = *preview.ppViewer1;
            // A nonzero pressedAt also marks the key as already sent. Three pages are required so
            // that the last page made so far differs from page 1, where the viewer starts.
            if (pressedAt != 0 || !viewer.busy() || viewer.pageCount() < 3) return;
            // Stored before the key goes out, since the move changes the status and may call this
            // handler again.
            pressedAt = viewer.pageCount();
            key(preview, Qt::Key_End, Qt::ControlModifier);
            // Read at once, inside the handler, before another page can be added: with 3 pages
            // made, page 3 must be showing.
            shownAfter = viewer.absolutePageNo();
            status = preview.L_Status->text();
            // Ctrl+Home stands for any other move: it must cancel the pending jump, leaving page 1
            // showing when generation ends.
            if (movedAway) key(preview, Qt::Key_Home, Qt::ControlModifier);
        });
        int finalPage = 0;
        QString finalStatus;
        QTimer::singleShot(0, &preview, [&] {
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return preview.Executed && !preview.ppViewer1->busy() && preview.ppViewer1->pageCount() > 0; }));
            finalPage = preview.ppViewer1->absolutePageNo();
            finalStatus = preview.L_Status->text();
            preview.close();
        });
        preview.Execute(&f.r.report);
        // Stays 0 if the key was never sent, and the comparisons below would then mean nothing.
        ASSERT_GE(pressedAt, 3);
        EXPECT_EQ(shownAfter, pressedAt);
        EXPECT_TRUE(status.endsWith(QStringLiteral("a última página vem ao terminar"))) << status.toStdString();
        EXPECT_EQ(finalPage, movedAway ? 1 : 60);
        // The notice about the last page must be gone by now: the status is plainly "Página 60 de
        // 60", or "Página 1 de 60" after moving away.
        EXPECT_EQ(finalStatus, QStringLiteral("Página %1 de 60").arg(finalPage));
    }
}
