// Pictures of the windows: one PNG per window and state into the folder given.
// Usage: vorka-shots OUT_DIR   (run by tools/shots under Xvfb, on the demo database)
#include "forms/Controls.h"
#include "forms/TF_Erro.h"
#include "forms/TF_Global_Form5.h"
#include "forms/TF_Preview.h"
#include "forms/TF_Print_Form.h"
#include "forms/viewer/PageViewer.h"
#include "forms/viewer/PreviewSidePanel.h"
#include "forms/viewer/WorkProgress.h"
#include "platform/db/Query.h"
#include "platform/ui/Platform.h"
#include "platform/ui/QtTranslations.h"
#include "reports/accounting/TF_ProcessarContabilizacaoInconsistencia.h"
#include "reports/common/QueryDataSource.h"
#include "reports/estorno/TF_REstornoConsumoProprio.h"
#include "session/DataModuleLibrary.h"
#include "session/SessionQueries.h"
#include "shots/ShotsStart.h"

#include <libpq-fe.h>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressDialog>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

bool shoot(QWidget* window, const QDir& out, const QString& file) {
    window->show();
    window->activateWindow();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const QString path = out.filePath(file);
    const bool saved = window->grab().save(path, "PNG");
    QTextStream(stdout) << (saved ? "wrote " : "FAILED ") << path << " (" << window->width() << "x" << window->height()
                        << ")";
    const auto* bar = window->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    for (const QToolButton* button : bar ? bar->findChildren<QToolButton*>() : QList<QToolButton*>()) {
        if (!button->objectName().startsWith(QStringLiteral("qt_")))
            QTextStream(stdout) << " " << button->objectName() << (button->isEnabled() ? "" : "(disabled)");
    }
    QTextStream(stdout) << "\n";
    window->hide();
    return saved;
}

// The window's popup menu, opened over it.
bool shootMenu(QWidget* window, QMenu* menu, const QDir& out, const QString& file) {
    window->show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    menu->popup(window->mapToGlobal(QPoint(40, 60)));
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const QString path = out.filePath(file);
    const bool saved = menu->grab().save(path, "PNG");
    QTextStream(stdout) << (saved ? "wrote " : "FAILED ") << path << " (" << menu->width() << "x" << menu->height()
                        << ")\n";
    menu->hide();
    window->hide();
    return saved;
}

// The whole screen while `show` runs: the first modal window it opens (a message box, a dialog) is
// grabbed with what is under it, then closed. Xvfb has no window manager, so no title bars.
bool shootScreenWith(const QDir& out, const QString& file, const std::function<void()>& show) {
    bool ok = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !QTest::qWaitForWindowExposed(modal)) return;
        timer.stop();
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
        const QString path = out.filePath(file);
        ok = QGuiApplication::primaryScreen()->grabWindow(0).save(path, "PNG");
        const QRect at = modal->frameGeometry();
        QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << path << " (" << modal->metaObject()->className() << " at "
                            << at.x() << "," << at.y() << " " << at.width() << "x" << at.height() << ")\n";
        modal->close();
    });
    timer.start(20);
    show();
    return ok;
}

bool grabPreview(vorka::forms::TF_Preview& preview, const QDir& out, const QString& file) {
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    const QString path = out.filePath(file);
    const bool saved = preview.grab().save(path, "PNG");
    QTextStream(stdout) << (saved ? "wrote " : "FAILED ") << path << " (" << preview.width() << "x" << preview.height()
                        << ") page " << preview.ppViewer1->absolutePageNo() << " of " << preview.ppViewer1->pageCount()
                        << ", status \"" << preview.ppViewer1->status() << "\"\n";
    return saved;
}

// The find box on the last page, the search gone round to page 1; then the progress box of
// printing to a PDF file, over the preview (a picture of the screen: the box is a window of its
// own), cancelled.
bool shootFindAndPrintProgress(vorka::forms::TF_Preview& preview, const QDir& out) {
    QTest::keyClick(&preview, Qt::Key_F, Qt::ControlModifier);
    preview.E_Procura->setText(QStringLiteral("FIS007"));
    QTest::keyClick(preview.E_Procura, Qt::Key_Return);
    QTest::keyClick(preview.E_Procura, Qt::Key_Return);
    bool ok = grabPreview(preview, out, QStringLiteral("F_Preview-procura.png"));
    QTest::keyClick(preview.E_Procura, Qt::Key_Escape);

    // All of it on the screen, which is grabbed.
    preview.move(0, 0);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    QTemporaryDir scratch;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(scratch.filePath(QStringLiteral("Report.pdf")));
    const int delay = vorka::forms::WorkProgress::showAfterMs;
    vorka::forms::WorkProgress::showAfterMs = 0;
    bool grabbed = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = preview.findChild<QProgressDialog*>(QStringLiteral("ProgressDialog_Impressao"));
        if (!box || !box->isVisible() || box->value() < 3) return;
        watch.stop();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const QString path = out.filePath(QStringLiteral("F_Preview-imprimindo.png"));
        const QRect area = preview.geometry();
        grabbed = QGuiApplication::primaryScreen()
                      ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                      .save(path, "PNG");
        QTextStream(stdout) << (grabbed ? "wrote " : "FAILED ") << path << " (" << area.width() << "x" << area.height()
                            << ") \"" << box->labelText() << "\"\n";
        box->cancel();
    });
    watch.start();
    preview.ppViewer1->print(&printer);
    vorka::forms::WorkProgress::showAfterMs = delay;
    return ok && grabbed;
}

// The side panel of the long report: its outline with a month and a type opened and a type's node
// clicked (its page shown at the type's header), its thumbnails on a later page, and the preview
// with the panel hidden.
bool shootSidePanel(vorka::forms::TF_Preview& preview, const QDir& out) {
    vorka::forms::PreviewSidePanel& panel = *preview.Panel_Lateral;
    QTreeWidget& outline = *panel.outline();
    bool ok = outline.topLevelItemCount() > 1;
    if (!ok) return false;
    QTreeWidgetItem* month = outline.topLevelItem(1);
    month->setExpanded(true);
    if (month->childCount() > 1) {
        QTreeWidgetItem* type = month->child(1);
        type->setExpanded(true);
        outline.setCurrentItem(type);
        outline.setFocus();
        QTest::keyClick(&outline, Qt::Key_Return);
    }
    ok &= grabPreview(preview, out, QStringLiteral("F_Preview-estrutura.png"));
    panel.setCurrentIndex(1);
    preview.ppViewer1->gotoPage(std::min(7, preview.ppViewer1->pageCount()));
    ok &= grabPreview(preview, out, QStringLiteral("F_Preview-miniaturas.png"));
    preview.B_Painel->click();
    ok &= grabPreview(preview, out, QStringLiteral("F_Preview-sem-painel.png"));
    preview.B_Painel->click();
    panel.setCurrentIndex(0);
    preview.ppViewer1->firstPage();
    return ok;
}

// The preview the report window opens, grabbed once its pages are laid out, by the steps given.
bool shootPreviewOf(vorka::reports::estorno::TF_REstornoConsumoProprio& window,
                    const std::function<bool(vorka::forms::TF_Preview&)>& steps) {
    bool ok = false;
    QTimer::singleShot(0, &window, [&] {
        vorka::forms::TF_Preview* preview = nullptr;
        ok = QTest::qWaitFor(
            [&] {
                preview = qobject_cast<vorka::forms::TF_Preview*>(QApplication::activeModalWidget());
                return preview && preview->Executed && !preview->ppViewer1->busy();
            },
            60000);
        if (!preview) return;
        preview->resize(1100, 800);
        ok &= steps(*preview);
        preview->close();
    });
    window.B_Visualiza->click();
    return ok;
}

// The report window on the demo database: its defaults on show, each kind and detail chosen for
// the demo year, and the preview each choice opens.
bool shootReportWindow(const QDir& out) {
    using vorka::reports::estorno::TF_REstornoConsumoProprio;
    bool ok = true;
    TF_REstornoConsumoProprio window;
    ok &= shoot(&window, out, QStringLiteral("F_REstornoConsumoProprio.png"));
    struct Choice {
        int tipo;
        int opcao;
        const char* name;
    };
    const Choice choices[] = {{0, 1, "consumo-sintetico"},
                              {0, 0, "consumo-analitico"},
                              {1, 1, "credito-sintetico"},
                              {1, 0, "credito-analitico"}};
    // An analytic report without rows: the information box over the window.
    window.show();
    window.move(120, 90);
    window.activateWindow();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    window.SpnEdt_Ano_Calendario->setValue(1990);
    window.RdG_Tipo->setItemIndex(1);
    window.RdG_Opcoes->setItemIndex(0);
    ok &= shootScreenWith(out, QStringLiteral("F_REstornoConsumoProprio-sem-dados.png"),
                          [&] { window.B_Visualiza->click(); });
    for (const Choice& choice : choices) {
        window.show();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        window.SpnEdt_Ano_Calendario->setValue(2024);
        window.RdG_Tipo->setItemIndex(choice.tipo);
        window.RdG_Opcoes->setItemIndex(choice.opcao);
        const QString name = QString::fromLatin1(choice.name);
        const QString path = out.filePath(QStringLiteral("F_REstornoConsumoProprio-%1.png").arg(name));
        const bool saved = window.grab().save(path, "PNG");
        QTextStream(stdout) << (saved ? "wrote " : "FAILED ") << path << "\n";
        ok &= saved;
        ok &= shootPreviewOf(window, [&](vorka::forms::TF_Preview& preview) {
            bool done = grabPreview(preview, out, QStringLiteral("F_Preview-%1.png").arg(name));
            if (choice.tipo == 0 && choice.opcao == 0) {
                done &= shootSidePanel(preview, out);
                // The long report at its three zooms and on its last page.
                done &= grabPreview(preview, out, QStringLiteral("F_Preview-largura.png"));
                preview.AdrockComboBox1->setCurrentText(QStringLiteral("Página Inteira"));
                done &= grabPreview(preview, out, QStringLiteral("F_Preview-pagina-inteira.png"));
                preview.AdrockComboBox1->setCurrentText(QStringLiteral("Largura da Página"));
                preview.SpeedButton6->click();
                done &= grabPreview(preview, out, QStringLiteral("F_Preview-ultima-pagina.png"));
                done &= shootFindAndPrintProgress(preview, out);
            }
            return done;
        });
    }
    window.hide();
    return ok;
}

// The error dialog as an action's failure shows it: the database's sentence for a duplicate key,
// and its popup menu.
bool shootErrorDialog(const QDir& out) {
    vorka::forms::TF_Erro dialog;
    vorka::ui::setErrorHandler([&](QObject* sender, const std::exception& error) { dialog.Translate(sender, error); });
    bool ok = false;
    QTimer::singleShot(0, &dialog, [&] {
        ok = QTest::qWaitForWindowExposed(&dialog);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const QString path = out.filePath(QStringLiteral("F_Erro.png"));
        ok &= dialog.grab().save(path, "PNG");
        QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << path << " (" << dialog.width() << "x" << dialog.height()
                            << ") \"" << dialog.Memo1->toPlainText() << "\"\n";
        dialog.PopupMenu1->popup(dialog.Memo1->mapToGlobal(QPoint(40, 20)));
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const QString menu = out.filePath(QStringLiteral("F_Erro-PopupMenu1.png"));
        ok &= dialog.PopupMenu1->grab().save(menu, "PNG");
        QTextStream(stdout) << "wrote " << menu << "\n";
        dialog.PopupMenu1->hide();
        dialog.SpeedButton1->click();
    });
    vorka::ui::runGuarded(nullptr, [] {
        vorka::db::Query query;
        query.addSql(
            QStringLiteral("insert into vorka_fis.empresa (codigo_empresa, razao_social, cgc) values (1, 'x', 'y')"));
        query.execSql();
    });
    vorka::ui::setErrorHandler({});
    return ok;
}

// The demo company's accounting inconsistencies: the window with its rows and the first page of its
// printed list, in the preview.
bool shootInconsistencies(const QDir& out) {
    using vorka::reports::accounting::TF_ProcessarContabilizacaoInconsistencia;
    const auto run = [](const QString& statement) {
        vorka::db::Query query;
        query.addSql(statement);
        query.execSql();
    };
    run(QStringLiteral("select pkg_inconsistencia_contabil.grava_inconsistencia()"));
    bool ok = false;
    {
        TF_ProcessarContabilizacaoInconsistencia window;
        ok = shoot(&window, out, QStringLiteral("F_ProcessarContabilizacaoInconsistencia.png"));
        window.Q_Inconsistencia.first();
        vorka::reports::QueryDataSource rows(window.Q_Inconsistencia);
        window.Relatorio.setDataSource(&rows);
        vorka::forms::TF_Preview preview;
        preview.resize(1100, 800);
        QTimer::singleShot(0, &preview, [&] {
            ok &= QTest::qWaitFor([&] { return preview.Executed && !preview.ppViewer1->busy(); }, 60000);
            ok &= grabPreview(preview, out, QStringLiteral("Relatorio-inconsistencias.png"));
            preview.AdrockComboBox1->setCurrentText(QStringLiteral("Página Inteira"));
            ok &= grabPreview(preview, out, QStringLiteral("Relatorio-inconsistencias-pagina-inteira.png"));
            preview.close();
        });
        preview.Execute(&window.Relatorio);
        window.Relatorio.setDataSource(nullptr);
    }
    run(QStringLiteral("do $$ begin perform pkg_inconsistencia_contabil.zera_inconsistencia(); "
                       "delete from vorka_fis.inconsistencia_contabilizacao; end $$"));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The print form asks the database for the user's rights when shown: the PG* variables name it.
    QDir out;
    int exitCode = 0;
    PGconn* conn = vorka::shots::start(argc, argv, "vorka-shots", out, exitCode);
    if (!conn) return exitCode;
    // The session's company, as the ERP sets it before it opens a window: the header's logo is its.
    PQclear(PQexec(conn, "select pkg_vorka.set_empresa(1)"));
    bool ok = true;
    // Qt's own texts in Portuguese, as the library has them from load on.
    vorka::ui::useQtTranslations(QStringLiteral("pt_BR"));
    {
        vorka::TDataModule_Library module;
        module.Database1.adoptHandle(conn);

        vorka::forms::TF_Global_Form5 global;
        ok &= shoot(&global, out, QStringLiteral("F_Global_Form5.png"));
        vorka::forms::TF_Single_Form5 single;
        ok &= shoot(&single, out, QStringLiteral("F_Single_Form5.png"));
        ok &= shootMenu(&single, single.PopupMenu3, out, QStringLiteral("F_Single_Form5-PopupMenu3.png"));

        // The demo grants "print" on the report window only: the base form under its own name has
        // no right, under the report window's name it has.
        vorka::forms::TF_Print_Form denied;
        ok &= shoot(&denied, out, QStringLiteral("F_Print_Form-sem-direito.png"));
        // What the greyed button says when the pointer rests on it.
        denied.show();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        QToolTip::showText(denied.B_Imprime->mapToGlobal(QPoint(20, 20)), denied.B_Imprime->toolTip(),
                           denied.B_Imprime);
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
        {
            const QString path = out.filePath(QStringLiteral("F_Print_Form-sem-direito-dica.png"));
            const QRect around = denied.frameGeometry().adjusted(0, 0, 120, 40);
            const bool saved = QGuiApplication::primaryScreen()
                                   ->grabWindow(0, around.x(), around.y(), around.width(), around.height())
                                   .save(path, "PNG");
            QTextStream(stdout) << (saved ? "wrote " : "FAILED ") << path << " \"" << denied.B_Imprime->toolTip()
                                << "\"\n";
            ok &= saved;
        }
        QToolTip::hideText();
        denied.hide();
        vorka::forms::TF_Print_Form granted;
        granted.setObjectName(QStringLiteral("F_REstornoConsumoProprio"));
        ok &= shoot(&granted, out, QStringLiteral("F_Print_Form.png"));
        ok &= shootMenu(&granted, granted.PopupMenu1, out, QStringLiteral("F_Print_Form-PopupMenu1.png"));
        // The platform's print dialog, in the library's language.
        ok &= shootScreenWith(out, QStringLiteral("F_Print_Form-PrintDialog1.png"),
                              [&] { granted.B_ConfiguraClick(&granted); });

        ok &= shootReportWindow(out);
        ok &= shootErrorDialog(out);
        ok &= shootInconsistencies(out);
    }
    PQfinish(conn);
    return ok ? 0 : 1;
}
