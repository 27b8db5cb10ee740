// The library-wide dialogs: made hidden at load in their order, the first three released by LibExit.
#include "platform/ui/Platform.h"
#include "search/SearchInstances.h"
#include "search/TF_PesquisaGlobal.h"
#include "search/TF_PesquisaGlobal5.h"
#include "search/TF_PesquisaGlobal5Report.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPointer>

using namespace vorka::search;

TEST(SearchInstances, MadeHiddenInOrderAndTheFirstThreeReleasedByLibExit) {
    createSearchDialogs();
    ASSERT_TRUE(F_PesquisaGlobal && F_PesquisaGlobal2 && F_PesquisaGlobal5 && F_PesquisaGlobal5Report);
    QStringList order;
    // A QObject lists its children in the order they were parented to it, so the names collected
    // here show the creation order.
    for (QObject* child : vorka::ui::ownerWindow()->children()) {
        if (auto* dialog = qobject_cast<QDialog*>(child)) {
            order << dialog->objectName();
            EXPECT_TRUE(dialog->isHidden()) << dialog->objectName().toStdString();
        }
    }
    EXPECT_EQ(order,
              (QStringList{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_PesquisaGlobal5Report"}));

    // A QPointer turns null when its object is destroyed. These copies are taken before the
    // release clears the globals, so they can tell a destroyed dialog from one whose global was
    // merely reset.
    QPointer<QDialog> first = F_PesquisaGlobal;
    QPointer<QDialog> second = F_PesquisaGlobal2;
    QPointer<QDialog> third = F_PesquisaGlobal5;
    QPointer<QDialog> report = F_PesquisaGlobal5Report;
    releaseSearchDialogs();
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_TRUE(first.isNull() && second.isNull() && third.isNull()) << "destroyed, not only forgotten";
    // Fatal, because the last step proves something only if it destroys a live dialog.
    ASSERT_FALSE(report.isNull()) << "the report dialog stays until the owner goes";
    EXPECT_EQ(F_PesquisaGlobal5Report, report.data());

    // Whoever destroys it (the owner, at unload), the reference does not dangle.
    delete report.data();
    // Nothing in this test assigns the global after the delete, so it has to turn null through the
    // destruction itself.
    EXPECT_EQ(F_PesquisaGlobal5Report, nullptr);
}
