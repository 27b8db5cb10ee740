#pragma once

#include "session/DataModuleLibrary.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

using PGconn = struct pg_conn;

namespace vorka::search {
class SearchQuery;
}
class QTableView;

namespace vorka::test {

// A fresh stand-in database adopted as "Data_Base", errors that reach the application-wide handler
// and message boxes that the dialogs show, both recorded.
class SearchFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `steps` once the modal dialog is shown (inside its Open), then cancels it if it is still
    // open, so a test that goes wrong cannot hang.
    static void whenShown(QDialog* dialog, std::function<void()> steps);
    // Sends a key to whichever control of the window has the focus.
    static void key(QWidget* window, int key);
    // A mouse click on a grid's column title.
    static void clickTitle(QTableView* grid, int section);

    // vorka_fis.pesquisa_teste (codigo, nome): eleven people, with apostrophes, wildcards, a
    // backslash, an accented name, blanks around a name, an empty one and a null one.
    void createPeople();
    // Every value of a field, the rows read to the end.
    static QStringList column(vorka::search::SearchQuery& query, int field);

    TestDatabase db;
    PGconn* conn = nullptr;
    TDataModule_Library module;
    QStringList errors;    // what reached the handler
    QStringList messages;  // the message boxes, closed as they appear
    std::vector<std::unique_ptr<QObject>> watchers;
};

}  // namespace vorka::test
