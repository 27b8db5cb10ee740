// The search dialogs as the library makes them when it loads, driven through its export as a host.
#include "vorka_estornos.h"

#include "support/HostRun.h"
#include "support/TestDatabase.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using vorka::test::TestDatabase;

namespace {

// Lists the library's dialogs among all widgets of the process. A visible one gets a suffix, so
// comparing with the plain names checks that they are hidden as well as present. The names are
// sorted because allWidgets promises no order.
QStringList searchDialogs() {
    QStringList names;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (qobject_cast<QDialog*>(widget) && widget->objectName().startsWith(QStringLiteral("F_PesquisaGlobal")))
            names << widget->objectName() + (widget->isHidden() ? "" : " (shown)");
    }
    names.sort();
    return names;
}

// Matches the plain callback type the export takes, which cannot capture anything; the list to
// fill travels through the context pointer.
void appendKey(void* context, const char* key) { static_cast<QStringList*>(context)->append(QString::fromUtf8(key)); }

TEST(SearchLibrary, TheLoadMakesTheDialogsAndTheHostGetsTheTickedKeys) {
    TestDatabase db;
    PGconn* conn = db.connect();
    const QString path = QDir(vorka::test::buildBinDir()).filePath(QStringLiteral("libvorka_estornos.so"));
    // RTLD_NOW resolves the library's functions here, so an unresolved one fails the load rather
    // than a later call. RTLD_LOCAL keeps its symbols out of the global scope, so each export is
    // fetched with dlsym.
    void* handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    // The pointer types come from the header's declarations. A changed signature then shows up
    // when the test is compiled, not as a mismatched call.
    auto dbSync = reinterpret_cast<decltype(&DBSync)>(dlsym(handle, "DBSync"));
    auto libExit = reinterpret_cast<decltype(&LibExit)>(dlsym(handle, "LibExit"));
    auto lastError = reinterpret_cast<decltype(&vorka_last_error)>(dlsym(handle, "vorka_last_error"));
    auto search = reinterpret_cast<decltype(&vorka_search_report)>(dlsym(handle, "vorka_search_report"));
    ASSERT_TRUE(dbSync && libExit && lastError && search);

    EXPECT_EQ(searchDialogs(),
              (QStringList{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_PesquisaGlobal5Report"}))
        << "all four, hidden, right after load";
    dbSync(nullptr, conn, nullptr);
    ASSERT_STREQ(lastError(), "");

    // The user ticks two companies and accepts.
    QTimer::singleShot(0, [] {
        QDialog* dialog = nullptr;
        // Runs inside the event loop of the blocked search call and keeps processing events until
        // the dialog is visible.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == "F_PesquisaGlobal5Report" && widget->isVisible())
                    dialog = qobject_cast<QDialog*>(widget);
            }
            return dialog != nullptr;
        }));
        auto* grid = dialog->findChild<QAbstractItemView*>(QStringLiteral("cxGrid1"));
        // The statement orders by codigo_empresa, so rows 0 and 2 are the companies whose keys are
        // expected below, 1 and 3. The click lands in column 0, the sel field.
        for (int row : {0, 2}) {
            const QRect cell = grid->visualRect(grid->model()->index(row, 0));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        }
        dialog->findChild<QToolButton*>(QStringLiteral("B_OK"))->click();
    });
    QStringList keys;
    // Blocks until the dialog closes, which is why the timer holding the user's steps was started
    // first.
    const int outcome = search("select 0 as sel, codigo_empresa, razao_social, ativo from vorka_fis.empresa "
                               "order by codigo_empresa",
                               1, 1, appendKey, &keys);
    EXPECT_EQ(outcome, 1) << lastError();
    EXPECT_EQ(keys, (QStringList{"1", "3"}));

    // A statement that cannot be opened: no list, and the database's message in the library's
    // error dialog, so it does not pass for a cancel.
    keys.clear();
    QStringList boxes;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&boxes] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible()) continue;
            if (auto* box = qobject_cast<QMessageBox*>(widget)) {
                boxes << box->text();
                box->accept();
            } else if (widget->objectName() == QStringLiteral("F_Erro")) {
                // The error dialog shows its text in a memo. Without one an empty string is
                // recorded, so the dialog still counts among the boxes.
                const auto* memo = widget->findChild<QPlainTextEdit*>();
                boxes << (memo ? memo->toPlainText() : QString());
                qobject_cast<QDialog*>(widget)->reject();
            }
        }
    });
    closer.start();
    EXPECT_EQ(search("select * from nao_existe", 1, 1, appendKey, &keys), 0);
    closer.stop();
    EXPECT_TRUE(keys.isEmpty());
    // Fatal, as the next line indexes the list. Exactly one box also means the failure was
    // reported once.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("nao_existe"))) << boxes[0].toStdString();

    libExit();
    EXPECT_EQ(searchDialogs(), QStringList{"F_PesquisaGlobal5Report"}) << "LibExit leaves the report dialog";
    // Ends the use of the pointers obtained through dlsym, so every call into the library comes
    // before it.
    dlclose(handle);
    EXPECT_TRUE(searchDialogs().isEmpty()) << "gone with the library";
}

}  // namespace
