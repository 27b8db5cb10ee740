// Pictures of the search dialogs after a search: one PNG per dialog and state into the folder given.
// Usage: vorka-search-shots OUT_DIR   (run by tools/shots under Xvfb, on the demo database)
#include "search/SearchQuery.h"
#include "search/TF_PesquisaGlobal.h"
#include "search/TF_PesquisaGlobal5.h"
#include "search/TF_PesquisaGlobal5Report.h"
#include "session/DataModuleLibrary.h"
#include "shots/ShotsStart.h"

#include <libpq-fe.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cstdio>
#include <functional>

using namespace vorka::search;

namespace {

const QString kCompanies = QStringLiteral(
    "select e.codigo_empresa, e.razao_social, trim(e.cgc) as cgc from vorka_fis.empresa e order by 1");
// Ordered by column name, because "order by 1" would sort on the constant sel and leave the row
// order open.
const QString kCompaniesToTick = QStringLiteral(
    "select 0 as sel, e.codigo_empresa, e.razao_social, trim(e.cgc) as cgc, e.ativo "
    "from vorka_fis.empresa e order by e.codigo_empresa");

// Returns whether the PNG was saved, and prints one line with the path, size, title and tool
// buttons. The event rounds let pending layout and painting finish before the picture is taken.
bool grab(QDialog* dialog, const QDir& out, const QString& file) {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const QString path = out.filePath(file);
    const bool saved = dialog->grab().save(path, "PNG");
    QTextStream(stdout) << (saved ? "wrote " : "FAILED ") << path << " (" << dialog->width() << "x" << dialog->height()
                        << ", \"" << dialog->windowTitle() << "\")";
    for (const QToolButton* button : dialog->findChildren<QToolButton*>()) {
        // Skips Qt's internal buttons, whose names start with qt_, and those hidden within the
        // dialog.
        if (button->objectName().startsWith(QStringLiteral("qt_")) || !button->isVisibleTo(dialog)) continue;
        QTextStream(stdout) << " " << button->objectName() << (button->isEnabled() ? "" : "(disabled)");
    }
    QTextStream(stdout) << "\n";
    return saved;
}

// Runs the steps once the modal dialog shows, takes its picture and closes it.
void whenShown(QDialog* dialog, const QDir& out, const QString& file, bool& ok, const std::function<void()>& steps) {
    // Must be called before Open(): the timer fires only once an event loop runs, which is the
    // dialog's own while Open() blocks. The copies in the capture matter, since the file name
    // passed in is a temporary that is gone by then; ok is held by reference and must outlive the
    // dialog's run.
    QTimer::singleShot(0, dialog, [=, &ok] {
        // "&=" does not short-circuit, so after a failure the steps still run and the dialog is
        // still closed.
        ok &= QTest::qWaitForWindowExposed(dialog);
        steps();
        ok &= grab(dialog, out, file);
        // Ends the modal loop; without it Open() would wait for a user and the program would hang.
        dialog->reject();
    });
}

}  // namespace

// Opens four dialogs one after another on a single connection, the last of them three times, and
// takes a picture each time. A failed picture does not stop the later ones; it only turns the exit
// code to 1. A wrong command line gives 2.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDir out;
    int exitCode = 0;
    PGconn* conn = vorka::shots::start(argc, argv, "vorka-search-shots", out, exitCode);
    if (!conn) return exitCode;
    bool ok = true;
    {
        // The module and the dialogs live in this inner block so that they are destroyed before
        // PQfinish closes the connection they use.
        vorka::TDataModule_Library module;
        module.Database1.adoptHandle(conn);

        TF_PesquisaGlobal5 global5;
        whenShown(&global5, out, QStringLiteral("F_PesquisaGlobal5.png"), ok, [&] {
            global5.Word_Search->setText(QStringLiteral("estrela"));
            global5.B_Localiza->click();
        });
        global5.Open(kCompanies, 1, 2, 3, pgWordSearch, {});

        TF_PesquisaGlobal2 global2;
        whenShown(&global2, out, QStringLiteral("F_PesquisaGlobal2.png"), ok, [&] {
            global2.Word_Search->setText(QStringLiteral("ltda"));
            global2.B_Pesquisa->click();
        });
        global2.Open(kCompanies, 1, 2, 1, pgWordSearch);

        TF_PesquisaGlobal global;
        // This dialog gets its statement through Query instead of as an argument of Open(). The
        // column is upper-cased, so the value bound to :WordSearch has to be upper case too in
        // order to match. The empty escape makes a backslash in the pattern an ordinary character.
        global.Query->setSql({QStringLiteral("select e.codigo_empresa, e.razao_social from vorka_fis.empresa e "
                                             "where upper(e.razao_social) like :WordSearch escape '' order by 1")});
        global.WordSearch = true;
        whenShown(&global, out, QStringLiteral("F_PesquisaGlobal.png"), ok, [&] {
            global.Word_Search->setText(QStringLiteral("distribuidora"));
            global.B_Pesquisa->click();
        });
        global.Open();

        TF_PesquisaGlobal5Report report;
        // One dialog object serves this picture and the next two; the statement and the
        // multiple-selection flag are assigned again before each Open().
        report.parametrosPesquisa.Sql = kCompaniesToTick;
        report.parametrosPesquisa.utilizaMultiplasSelecao = true;
        whenShown(&report, out, QStringLiteral("F_PesquisaGlobal5Report.png"), ok, [&] {
            // Ticks through the dialog's method here; the last picture does it through the
            // keyboard.
            report.toggleSelection(0);
            report.toggleSelection(2);
        });
        report.Open();

        // The state filter with both boxes ticked: the inactive company in red.
        report.parametrosPesquisa.Sql = kCompaniesToTick;
        report.parametrosPesquisa.utilizaMultiplasSelecao = true;
        whenShown(&report, out, QStringLiteral("F_PesquisaGlobal5Report-inativos.png"), ok, [&] {
            report.chkInativos->click();
            report.cxGrid1->setFocus();
        });
        report.Open();

        // Ticked with Space, then sorted by a title: the filter and the ticks stay.
        report.parametrosPesquisa.Sql = kCompaniesToTick;
        report.parametrosPesquisa.utilizaMultiplasSelecao = true;
        whenShown(&report, out, QStringLiteral("F_PesquisaGlobal5Report-ordenado.png"), ok, [&] {
            report.chkInativos->click();
            report.cxGrid1->setFocus();
            // With row 0 current at the start, the two Downs bring the second Space to row 2.
            QTest::keyClick(report.cxGrid1, Qt::Key_Space);
            QTest::keyClick(report.cxGrid1, Qt::Key_Down);
            QTest::keyClick(report.cxGrid1, Qt::Key_Down);
            QTest::keyClick(report.cxGrid1, Qt::Key_Space);
            QHeaderView* header = report.cxGrid1->horizontalHeader();
            // The click goes to the viewport because that is the widget in which a header view
            // receives its mouse events. Five pixels past the section's left edge keeps off the
            // border, where a press can start a resize: an edge at 300 and a height of 24 give the
            // point (305, 12).
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(3) + 5, header->height() / 2));
        });
        report.Open();
    }
    // main closes the connection itself, and only after the block above has ended.
    PQfinish(conn);
    return ok ? 0 : 1;
}
