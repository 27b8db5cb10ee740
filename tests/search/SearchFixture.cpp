/*
 * Gives the search tests a database to query and a way to drive modal dialogs from inside their
 * own event loops. SetUp connects, has module.Database1 adopt the handle, then installs an error
 * handler and a polling timer that fill errors and messages; TearDown drops the timer and then
 * resets the handler, as both capture the fixture. A test calls whenShown before it opens a
 * dialog, because the opening call blocks until the dialog closes.
 */
#include "search/SearchFixture.h"

#include "platform/ui/Platform.h"
#include "search/SearchQuery.h"

#include <QApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace vorka::test {

void SearchFixture::SetUp() {
    conn = db.connect();
    module.Database1.adoptHandle(conn);
    ui::setErrorHandler([this](QObject*, const std::exception& error) { errors << QString::fromUtf8(error.what()); });
    // Message boxes run their own loop: a timer reads and closes each one.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [this] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box && box->isVisible()) {
                messages << box->text();
                box->accept();
            }
        }
    });
    timer->start();
    watchers.emplace_back(timer);
}

void SearchFixture::TearDown() {
    watchers.clear();
    ui::setErrorHandler({});
}

void SearchFixture::createPeople() {
    // ANA_B and ANAXB tell a literal underscore from the LIKE wildcard, which matches both. The
    // doubled apostrophe is SQL quoting, so row 2 holds D'AVILA.
    db.exec(QStringLiteral(R"(
        create table vorka_fis.pesquisa_teste (codigo numeric primary key, nome varchar(60));
        insert into vorka_fis.pesquisa_teste values
          (1, 'JOAO DA SILVA'), (2, 'MARIA D''AVILA'), (3, 'JOSE 50% OFF'), (4, 'ANA_B'), (5, 'ANAXB'),
          (6, 'joão'), (7, 'JOAO'), (8, ''), (9, null), (10, 'C:\TEMP'), (11, '  ESPACO  ');)"));
}

QStringList SearchFixture::column(vorka::search::SearchQuery& query, int field) {
    query.fetchAll();
    QStringList values;
    for (int row = 0; row < query.rowsRead(); ++row) values << query.text(row, field);
    return values;
}

void SearchFixture::whenShown(QDialog* dialog, std::function<void()> steps) {
    // The zero timer fires once an event loop runs, here the dialog's own. With the dialog as
    // context, the steps are dropped if it is destroyed first.
    QTimer::singleShot(0, dialog, [dialog, steps] {
        if (!QTest::qWaitFor([dialog] { return dialog->isVisible(); }, 5000)) return;
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog)) ADD_FAILURE() << "the dialog never became active";
        steps();
        if (dialog->isVisible()) dialog->reject();
    });
}

void SearchFixture::key(QWidget* window, int key) {
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, static_cast<Qt::Key>(key));
}

void SearchFixture::clickTitle(QTableView* grid, int section) {
    QHeaderView* header = grid->horizontalHeader();
    // The position accounts for horizontal scrolling; five pixels in, the click clears the
    // section's left edge, where a press can start a resize.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
}

}  // namespace vorka::test
