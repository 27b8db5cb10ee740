// The error road through the built library, loaded into this process as a host loads it: before
// DBSync a failing action gets the plain error box, after it the error dialog with the database's
// sentence, and the online accounting's error the inconsistency window.
#include "vorka_estornos.h"

#include "support/HostRun.h"
#include "support/TestDatabase.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using vorka::test::TestDatabase;

namespace {

// Looks through every widget the application holds, hidden ones and those without a parent
// included. A form that is created but not shown still counts, and 0 means that no such form
// exists any more.
int widgetsNamed(const QString& name) {
    int count = 0;
    for (const QWidget* widget : QApplication::allWidgets()) count += widget->objectName() == name ? 1 : 0;
    return count;
}

// Builds a new button box on each call, because Qt sets a standard button's text when it makes the
// button. The answer thus reflects the translators installed at that moment.
QString cancelText() {
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    return buttons.button(QDialogButtonBox::Cancel)->text();
}

// Callers take the type from the header with decltype, which does not evaluate its operand, so the
// test needs no link to the library for these names.
template <typename Function>
Function symbol(void* handle, const char* name) {
    return reinterpret_cast<Function>(dlsym(handle, name));
}

// What the first modal window shown while `action` runs was, and what it showed; it is closed.
struct Shown {
    // The window's object name, or its class name if it has none. It stays empty when no modal
    // window was seen.
    QString window;
    QString text;
};

// A modal window blocks `action` in its own event loop, and the timer keeps firing inside that
// loop. A tick finds the window, reads it and closes it, which lets `action` return.
Shown whileShown(const std::function<void()>& action, const std::function<QString(QWidget*)>& read) {
    Shown shown;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Ticks before a window is up do nothing, and once one is recorded later ticks leave the
        // result alone.
        if (!modal || !shown.window.isEmpty()) return;
        shown.window = modal->objectName().isEmpty() ? QString::fromLatin1(modal->metaObject()->className())
                                                     : modal->objectName();
        // The content is read before close(), since a window may be destroyed once its loop ends.
        shown.text = read(modal);
        modal->close();
    });
    // Must start before `action`, which does not return while a window is open.
    timer.start(5);
    action();
    return shown;
}

TEST(ErrorRoad, FromTheLoadedLibraryBeforeAndAfterTheHandOver) {
    const QString path = QDir(vorka::test::buildBinDir()).filePath(QStringLiteral("libvorka_estornos.so"));
    // RTLD_NOW makes an unresolved symbol fail here instead of at a later call. RTLD_LOCAL keeps
    // the library's symbols out of global lookup, so they are reached through the handle.
    void* handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    const auto dbSync = symbol<decltype(&DBSync)>(handle, "DBSync");
    const auto libExit = symbol<decltype(&LibExit)>(handle, "LibExit");
    const auto lastError = symbol<decltype(&vorka_last_error)>(handle, "vorka_last_error");
    const auto raiseError = symbol<decltype(&vorka_raise_error)>(handle, "vorka_raise_error");
    const auto raiseAccounting = symbol<decltype(&vorka_raise_accounting)>(handle, "vorka_raise_accounting");
    ASSERT_STREQ(lastError(), "");
    EXPECT_EQ(widgetsNamed(QStringLiteral("F_Erro")), 1) << "made at load, one for the library's life";
    // The platform's dialogs speak Portuguese from load on (this host has no translator of its own).
    EXPECT_EQ(cancelText(), QStringLiteral("Cancelar"));

    // Reads either kind of error window: a message box's text, or the Memo1 area of the library's
    // form. Another window gives an empty text.
    const auto memo = [](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) return box->text();
        const auto* area = modal->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        return area ? area->toPlainText() : QString();
    };
    const QByteArray duplicate = "duplicate key value violates unique constraint \"empresa_pkey\"";

    // Before the hand-over: the platform's own box, with the message as it came.
    Shown shown = whileShown([&] { raiseError(duplicate.constData()); }, memo);
    EXPECT_EQ(shown.window, QStringLiteral("QMessageBox"));
    EXPECT_EQ(shown.text, QString::fromUtf8(duplicate));

    TestDatabase db;
    PGconn* conn = db.connect();
    TestDatabase::exec(conn, QStringLiteral("select pkg_vorka.set_empresa(1)"));
    // The test goes on using this same connection, so the set_empresa calls before and after act
    // on the session the library was given.
    dbSync(nullptr, conn, nullptr);
    ASSERT_STREQ(lastError(), "");

    // The same raw message as before the hand-over now comes out as a sentence that keeps only the
    // constraint's name.
    shown = whileShown([&] { raiseError(duplicate.constData()); }, memo);
    EXPECT_EQ(shown.window, QStringLiteral("F_Erro"));
    EXPECT_EQ(shown.text, QStringLiteral("Já existe um registro com estes dados (restrição empresa_pkey)."));
    EXPECT_STREQ(lastError(), "");

    // Starts at a value that neither expected outcome, 1 or 0, uses.
    int raised = -1;
    shown = whileShown([&] { raised = raiseAccounting(); },
                       [](QWidget* modal) {
                           const auto* total = modal->findChild<QLabel*>(QStringLiteral("L_Total"));
                           return total ? total->text() : QString();
                       });
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(shown.window, QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    EXPECT_EQ(shown.text, QStringLiteral("Total:2"));
    // The window showed a total of 2, yet the table counts 0 on the same connection afterwards.
    EXPECT_EQ(TestDatabase::column(conn,
                                   QStringLiteral("select count(*) from vorka_fis.inconsistencia_contabilizacao")),
              QStringList{"0"});

    // A consistent company: nothing to show.
    TestDatabase::exec(conn, QStringLiteral("select pkg_vorka.set_empresa(5)"));
    shown = whileShown([&] { raised = raiseAccounting(); }, memo);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(shown.window.isEmpty());

    // Still one after being shown, so raising an error adds no second form.
    EXPECT_EQ(widgetsNamed(QStringLiteral("F_Erro")), 1);
    EXPECT_EQ(widgetsNamed(QStringLiteral("F_ProcessarContabilizacaoInconsistencia")), 0) << "released after use";
    // Called while the library is still loaded: the checks below go through pointers into it, so
    // dlclose must come last.
    libExit();
    ASSERT_STREQ(lastError(), "");
    EXPECT_EQ(widgetsNamed(QStringLiteral("F_Erro")), 0) << "released by LibExit";
    EXPECT_EQ(cancelText(), QStringLiteral("Cancel")) << "the library's translator goes with it";
    // Runs outside whileShown, so nothing would close a window here. The error must come back
    // through lastError instead.
    raiseError("depois do LibExit");
    EXPECT_STRNE(lastError(), "") << "no action after LibExit";
    dlclose(handle);
}

// Starts the host as a process of its own on the offscreen platform, once for each way of raising,
// and expects a refusal by exit code and message.
TEST(ErrorRoad, TheHostRefusesToRaiseWhereNobodyCouldCloseTheWindow) {
    for (const QStringList& arguments : {QStringList{QStringLiteral("--raise"), QStringLiteral("texto")},
                                         QStringList{QStringLiteral("--raise-accounting")}}) {
        const vorka::test::HostRun run = vorka::test::runHost(arguments, {QStringLiteral("QT_QPA_PLATFORM=offscreen")});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("need a display"))) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral("host: connected"))) << "refused before anything else";
    }
}

}  // namespace
