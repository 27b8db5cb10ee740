// The "Relatório de Estornos" window under the offscreen platform, on a copy of the stand-in
// database: its defaults, the choices it binds, what each button prints or previews, the logo, and
// the clock check of the road the host takes to it.
#include "reports/estorno/ReportWindowExport.h"
#include "reports/estorno/TF_REstornoConsumoProprio.h"

#include "forms/Controls.h"
#include "forms/TF_Preview.h"
#include "forms/viewer/PageViewer.h"
#include "platform/db/Database.h"
#include "platform/report/ReportDevice.h"
#include "platform/ui/Platform.h"
#include "reports/estorno/EstornoReports.h"
#include "reports/estorno/ReportExport.h"
#include "session/DataModuleLibrary.h"
#include "session/SessionQueries.h"
#include "support/ModalWatch.h"
#include "support/PdfText.h"
#include "support/TestDatabase.h"
#include "support/XlsxSheet.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

using vorka::reports::estorno::Clocks;
using vorka::reports::estorno::Detail;
using vorka::reports::estorno::ExportRequest;
using vorka::reports::estorno::Kind;
using vorka::reports::estorno::TF_REstornoConsumoProprio;
using vorka::test::ModalWatch;
using vorka::test::TestDatabase;
using vorka::values::DateTime;

namespace {

// The window with "&Imprime" printing into a PDF file instead of the print dialog's printer.
class PrintingToFile : public TF_REstornoConsumoProprio {
public:
    // Both members are already built when this body runs, so pdf() has a directory to point into.
    // The file name stays fixed for the window's life, so a test reads the outcome of the latest
    // print straight after the click that made it.
    PrintingToFile() {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf());
    }
    QString pdf() const { return dir.filePath(QStringLiteral("impresso.pdf")); }
    int printerRuns = 0;

protected:
    // Counting here tells a test whether an action got as far as asking for a printer. A QPrinter
    // cannot be copied, so the device works on this window's member and must not outlive the
    // window.
    std::unique_ptr<vorka::report::ReportDevice> printerDevice() override {
        ++printerRuns;
        return std::make_unique<vorka::report::PrinterDevice>(printer);
    }

private:
    // The directory is removed with its contents when the window is destroyed, so the PDF has to
    // be read while the window still lives. Declared before the printer, it is also destroyed
    // after it.
    QTemporaryDir dir;
    QPrinter printer{QPrinter::HighResolution};
};

// Answers the next message box with OK and keeps its text.
struct MessageBoxWatch {
    // Text and icon keep these initial values until a box has been answered, so a test that
    // compares them also notices when no box appeared. They are declared before the watch whose
    // action writes to them.
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    ModalWatch watch{[](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; },
                     [this](QWidget* modal) {
                         // The ready test has already established the type, so a static cast is
                         // enough here.
                         auto* box = static_cast<QMessageBox*>(modal);
                         // Read before accept(), which ends the box's modal loop and lets the code
                         // that opened it go on and dispose of it.
                         text = box->text();
                         icon = box->icon();
                         box->accept();
                     }};
};

// The preview once its pages are laid out.
vorka::forms::TF_Preview* generatedPreview(QWidget* modal) {
    // Serves twice: as the ready test of a watch, where a non-null pointer counts as true, and as
    // the cast inside the action. Both conditions are needed, because a page count read while the
    // viewer is still busy could be short of the final one.
    auto* preview = qobject_cast<vorka::forms::TF_Preview*>(modal);
    return preview != nullptr && preview->Executed && !preview->ppViewer1->busy() ? preview : nullptr;
}

// The pages' text without the emission time, which moves with the clock.
QStringList withoutEmission(QStringList pages) {
    // Takes the label and the next two blank-separated words, so "Emissão: 05/03/2024 10:15:00"
    // becomes "Emissão:" and two prints made seconds apart compare equal. The rest of the page is
    // left as it was.
    static const QRegularExpression emission(QStringLiteral("Emissão:\\s+\\S+\\s+\\S+"));
    for (QString& page : pages) page.replace(emission, QStringLiteral("Emissão:"));
    return pages;
}

class ReportWindow : public ::testing::Test {
protected:
    void SetUp() override {
        conn = db.connect();
        TestDatabase::exec(conn, QStringLiteral("select pkg_vorka.set_empresa(1)"));
        module.Database1.adoptHandle(conn);
        vorka::ui::setErrorHandler(
            [this](QObject*, const std::exception& error) { errors << QString::fromUtf8(error.what()); });
    }
    void TearDown() override {
        vorka::ui::setErrorHandler({});
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    }

    // Simulated Tab and typing depend on keyboard focus, which only an active window has. A failed
    // ASSERT returns from this helper alone: the test is marked as failed but its body goes on.
    static void showActive(QWidget* window) {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Works through the controls, not on a request, so what is printed afterwards also proves the
    // binding. The month is a two-character key, "05" for May and "00" for the whole year. The
    // company is left as the window set it.
    static void choose(TF_REstornoConsumoProprio& window, Kind kind, Detail detail, int year, const QString& month) {
        window.RdG_Tipo->setItemIndex(kind == Kind::OwnConsumption ? 0 : 1);
        window.RdG_Opcoes->setItemIndex(detail == Detail::Analytic ? 0 : 1);
        window.SpnEdt_Ano_Calendario->setValue(year);
        window.DBLkpC_MEs->setKeyValue(month);
    }

    // What the unattended export prints for a request.
    QStringList exported(const ExportRequest& request) {
        // The export writes to a device while the page reader takes a file name, so the bytes pass
        // through a file. Each call truncates and rewrites the same one, and it is closed before
        // reading so that everything has been flushed.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        vorka::reports::estorno::exportPdf(request, buffer);
        QFile file(dir.filePath(QStringLiteral("exportado.pdf")));
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return nothing.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(buffer.data());
        file.close();
        return vorka::test::pdfPages(file.fileName());
    }

    // Declared first and so destroyed last, after the data module that works on its connection.
    TestDatabase db;
    PGconn* conn = nullptr;
    vorka::TDataModule_Library module;
    QStringList errors;
    QTemporaryDir dir;
};

// ---- Built as defined, and what it shows when it opens.

TEST_F(ReportWindow, OpensWithTheSessionsCompanyTheServersYearAndEveryMonth) {
    TF_REstornoConsumoProprio window;
    EXPECT_EQ(window.objectName(), QStringLiteral("F_REstornoConsumoProprio"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Relatório de Estornos"));
    EXPECT_EQ(window.size(), QSize(575, 234));
    showActive(&window);

    // Only the companies the user may work with, the code written with '09'.
    const QStringList permitted = db.column(
        QStringLiteral("select to_char(codigo_empresa, '09') || ' - ' || razao_social from vorka_fis.empresa "
                       "where vorka.permissao_empresa(codigo_empresa) = 1 order by codigo_empresa"));
    ASSERT_GE(permitted.size(), 2);
    QStringList shown;
    for (int i = 0; i < window.DBLookupComboBox1->count(); ++i) shown << window.DBLookupComboBox1->itemText(i);
    EXPECT_EQ(shown, permitted);
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral(" 01 - ")));
    EXPECT_EQ(window.DBLookupComboBox1->keyValue().toInt(), 1);
    EXPECT_EQ(window.DBLookupComboBox1->text(), permitted.first());

    EXPECT_EQ(window.SpnEdt_Ano_Calendario->value(), vorka::DataHoraServidor().toQDateTime().date().year());

    ASSERT_EQ(window.DBLkpC_MEs->count(), 13);
    EXPECT_EQ(window.DBLkpC_MEs->itemText(0), QStringLiteral("<Todos>"));
    EXPECT_EQ(window.DBLkpC_MEs->itemText(1).trimmed(), QStringLiteral("JANEIRO"));
    EXPECT_EQ(window.DBLkpC_MEs->itemText(3).trimmed(), QStringLiteral("MARÇO"));
    // Blank-padded to the longest name.
    EXPECT_EQ(window.DBLkpC_MEs->itemText(5).size(), window.DBLkpC_MEs->itemText(2).size());
    EXPECT_EQ(window.DBLkpC_MEs->keyValue().toString(), QStringLiteral("00"));
    EXPECT_EQ(window.DBLkpC_MEs->text(), QStringLiteral("<Todos>"));

    EXPECT_EQ(window.RdG_Tipo->itemIndex(), 0);
    EXPECT_EQ(window.RdG_Tipo->button(1)->text(),
              QStringLiteral("Estornos de Créditos Proporcional as Saídas Beneficiadas"));
    EXPECT_EQ(window.RdG_Opcoes->itemIndex(), 1);
    EXPECT_EQ(window.RdG_Opcoes->button(0)->text(), QStringLiteral("Analítico"));

    // Labels and tab order: company, year, month, kind, detail.
    EXPECT_EQ(window.Label1->text(), QStringLiteral("Empresa"));
    EXPECT_EQ(window.Label2->text(), QStringLiteral("Ano Calendário"));
    EXPECT_EQ(window.Label3->text(), QStringLiteral("Mês"));
    EXPECT_EQ(window.Label4->text(), QStringLiteral("Tipo"));
    EXPECT_EQ(window.Label5->text(), QStringLiteral("Opções"));
    const std::vector<QWidget*> order = {window.DBLookupComboBox1, window.SpnEdt_Ano_Calendario, window.DBLkpC_MEs,
                                         window.RdG_Tipo->button(0), window.RdG_Opcoes->button(1)};
    window.DBLookupComboBox1->setFocus();
    for (size_t i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), order[i])
            << i << " " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    }

    // Another showing keeps the kind and detail chosen and takes the defaults again.
    window.RdG_Opcoes->setItemIndex(0);
    window.SpnEdt_Ano_Calendario->setValue(1999);
    window.hide();
    showActive(&window);
    EXPECT_EQ(window.RdG_Opcoes->itemIndex(), 0);
    EXPECT_EQ(window.SpnEdt_Ano_Calendario->value(), vorka::DataHoraServidor().toQDateTime().date().year());
}

// Both buttons refuse the choice with the message, and nothing reaches the printer or a preview.
void expectRefused(PrintingToFile& window, const QString& message) {
    for (QToolButton* button : {window.B_Visualiza, window.B_Imprime}) {
        SCOPED_TRACE(button->objectName().toStdString());
        MessageBoxWatch box;
        bool previewed = false;
        const ModalWatch
            preview([](QWidget* modal) { return qobject_cast<vorka::forms::TF_Preview*>(modal) != nullptr; },
                    [&](QWidget* modal) {
                        previewed = true;
                        modal->close();
                    });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(box.text, message);
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        EXPECT_FALSE(previewed);
        EXPECT_EQ(window.printerRuns, 0);
        EXPECT_EQ(window.lastReport(), nullptr);
        EXPECT_FALSE(window.botaoClicado());
        EXPECT_TRUE(window.isVisible());
    }
    EXPECT_FALSE(QFile::exists(window.pdf()));
}

// The session's company the user may not see: the box shows nothing, its key is still that
// company, and a report of it is refused as the unattended export refuses it (company 2 has data).
TEST_F(ReportWindow, ACurrentCompanyOutsideTheListShowsNothingAndIsRefused) {
    ASSERT_GT(db.value(QStringLiteral("select count(*) from vorka_fis.item_nota_saida_icms where codigo_empresa = 2"))
                  .toInt(),
              0);
    db.exec(QStringLiteral("delete from vorka.usuario_empresa where codigo_empresa = 2"));
    TestDatabase::exec(conn, QStringLiteral("select pkg_vorka.set_empresa(2)"));
    PrintingToFile window;
    showActive(&window);
    EXPECT_EQ(window.DBLookupComboBox1->currentIndex(), -1);
    EXPECT_EQ(window.DBLookupComboBox1->text(), QString());
    EXPECT_EQ(window.DBLookupComboBox1->keyValue().toInt(), 2);
    EXPECT_EQ(window.request().codigoEmpresa, 2);
    for (const auto& report : vorka::reports::estorno::estornoReports()) {
        SCOPED_TRACE(report.title.toStdString());
        choose(window, report.kind, report.detail, 2024, QStringLiteral("00"));
        expectRefused(window, QStringLiteral("O usuário não tem permissão para a empresa 2."));
    }
    // The box still shows nothing; another company chosen runs.
    EXPECT_EQ(window.DBLookupComboBox1->text(), QString());
    window.DBLookupComboBox1->setKeyValue(5);
    QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
    EXPECT_EQ(window.printerRuns, 1);
}

// A plain login allowed companies 1, 3 and 5 but not 2: company 1's reports sum the documents of
// its whole taxpayer group (1, 2 and 3 share the CGC), so each is refused naming company 2; the
// unattended export refuses it with the same message.
TEST_F(ReportWindow, AReportSummingACompanyTheUserMayNotSeeIsRefused) {
    ASSERT_EQ(db.column(
                  QStringLiteral("select codigo_empresa from vorka_fis.empresa "
                                 "where trim(cgc) = (select trim(cgc) from vorka_fis.empresa where codigo_empresa = 1) "
                                 "order by 1")),
              (QStringList{"1", "2", "3"}));
    PGconn* login = db.connectAsLogin({1, 3, 5});
    TestDatabase::exec(login, QStringLiteral("select pkg_vorka.set_empresa(1)"));
    module.Database1.adoptHandle(login);
    const QString message = QStringLiteral(
        "O usuário não tem permissão para a empresa 2, do mesmo CNPJ da empresa 1; o relatório soma todas as empresas do CNPJ.");
    PrintingToFile window;
    showActive(&window);
    EXPECT_EQ(window.DBLookupComboBox1->keyValue().toInt(), 1);
    EXPECT_FALSE(window.DBLookupComboBox1->text().isEmpty());
    for (const auto& report : vorka::reports::estorno::estornoReports()) {
        SCOPED_TRACE(report.title.toStdString());
        choose(window, report.kind, report.detail, 2024, QStringLiteral("00"));
        expectRefused(window, message);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        try {
            vorka::reports::estorno::exportPdf({1, 2024, QStringLiteral("00"), report.kind, report.detail}, out);
            ADD_FAILURE() << "exported";
        } catch (const vorka::reports::estorno::ExportError& refused) {
            EXPECT_EQ(refused.reason(), vorka::reports::estorno::ExportError::Reason::NotPermitted);
            EXPECT_EQ(QString::fromUtf8(refused.what()), message);
        }
        EXPECT_TRUE(out.data().isEmpty());
    }
    // Company 5, a group of its own, prints; with company 2 allowed too, company 1 prints.
    window.DBLookupComboBox1->setKeyValue(5);
    QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
    EXPECT_EQ(window.printerRuns, 1);
    db.exec(QStringLiteral("insert into vorka.usuario_empresa select usuario, 2 from vorka.usuario_empresa "
                           "where codigo_empresa = 5 and usuario <> session_user"));
    window.DBLookupComboBox1->setKeyValue(1);
    QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
    EXPECT_EQ(window.printerRuns, 2);
}

// A user without the "print" right on the window: both buttons greyed, and each says why.
TEST_F(ReportWindow, WithoutThePrintRightTheGreyedButtonsSayWhy) {
    db.exec(
        QStringLiteral("delete from vorka.permissao_janela where lower(janela) = lower('F_REstornoConsumoProprio')"));
    TF_REstornoConsumoProprio window;
    showActive(&window);
    for (QToolButton* button : {window.B_Visualiza, window.B_Imprime}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->toolTip(), QStringLiteral("Sem permissão de impressão nesta janela."));
        EXPECT_EQ(button->statusTip(), QStringLiteral("Sem permissão de impressão nesta janela."));
    }
    EXPECT_TRUE(window.B_Sair->isEnabled());
    EXPECT_EQ(window.B_Sair->toolTip(), QStringLiteral("Fecha a tela"));
}

// ---- What the buttons print.

// Each kind and detail prints its statement's rows with its layout, exactly as the unattended
// export prints the same choices (header included), and an empty year is bound as 0 and shown empty.
TEST_F(ReportWindow, EachChoicePrintsWhatTheExportPrintsForIt) {
    PrintingToFile window;
    showActive(&window);
    for (const auto& report : vorka::reports::estorno::estornoReports()) {
        SCOPED_TRACE(report.title.toStdString());
        choose(window, report.kind, report.detail, 2024, QStringLiteral("05"));
        QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
        const QStringList printed = vorka::test::pdfPages(window.pdf());
        ASSERT_FALSE(printed.isEmpty());
        EXPECT_TRUE(printed.first().contains(report.title));
        // Company 1 is the one SetUp made current. The other values repeat what choose() has just
        // put into the controls.
        const ExportRequest request{1, 2024, QStringLiteral("05"), report.kind, report.detail};
        EXPECT_EQ(withoutEmission(printed), withoutEmission(exported(request)));
        // The monthly statements stay open with their rows; the analytic ones close when printed.
        ASSERT_NE(window.lastReport(), nullptr);
    }

    choose(window, Kind::OwnConsumption, Detail::Synthetic, 2024, QStringLiteral("00"));
    // Typed over: a text that is no whole number reads as 0, and so does an empty box.
    auto typeYear = [&](const QString& typed) {
        // Typed key by key because setValue() could only leave a number in the box. An empty
        // argument types nothing after the Backspace, so the box stays empty.
        window.SpnEdt_Ano_Calendario->setFocus();
        window.SpnEdt_Ano_Calendario->selectAll();
        QTest::keyClick(window.SpnEdt_Ano_Calendario, Qt::Key_Backspace);
        QTest::keyClicks(window.SpnEdt_Ano_Calendario, typed);
    };
    typeYear(QStringLiteral("dois mil"));
    // The text stays as typed although the request reads it as 0.
    EXPECT_EQ(window.SpnEdt_Ano_Calendario->text(), QStringLiteral("dois mil"));
    EXPECT_EQ(window.request().ano, 0);
    typeYear(QString());
    EXPECT_EQ(window.SpnEdt_Ano_Calendario->text(), QString());
    EXPECT_EQ(window.request().ano, 0);
    QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
    const QStringList printed = vorka::test::pdfPages(window.pdf());
    ASSERT_FALSE(printed.isEmpty());
    static const QRegularExpression yearLine(QStringLiteral("Ano Calendário:[ \\t]*(\\S*)"));
    EXPECT_EQ(yearLine.match(printed.first()).captured(1), QString());
    // Four reports in the loop plus the print with the empty year.
    EXPECT_EQ(window.printerRuns, 5);
}

TEST_F(ReportWindow, AnEmptyAnalyticResultShowsTheMessageAndNeverReachesThePrinter) {
    PrintingToFile window;
    showActive(&window);
    // The test database gives no rows for 1990, which is what leads both buttons to the message.
    choose(window, Kind::BenefitedOutputs, Detail::Analytic, 1990, QStringLiteral("00"));
    for (QToolButton* button : {window.B_Imprime, window.B_Visualiza}) {
        SCOPED_TRACE(button->objectName().toStdString());
        // Created anew in each round and before the click, which returns only after the box is
        // answered. A text left from the first button could otherwise pass for the second one's.
        MessageBoxWatch box;
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(box.text, vorka::reports::estorno::kSemDadosParaImpressao);
        EXPECT_EQ(box.icon, QMessageBox::Information);
        // Still zero after either button: no printer is asked for when there is nothing to print.
        EXPECT_EQ(window.printerRuns, 0);
        EXPECT_FALSE(window.botaoClicado());
        EXPECT_TRUE(window.isVisible());
    }
    // The guard let go: the next action runs.
    choose(window, Kind::BenefitedOutputs, Detail::Synthetic, 2024, QStringLiteral("01"));
    QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
    EXPECT_EQ(window.printerRuns, 1);
}

TEST_F(ReportWindow, PreviewShowsTheReportAndIsReleasedWhenClosed) {
    TF_REstornoConsumoProprio window;
    showActive(&window);
    choose(window, Kind::OwnConsumption, Detail::Analytic, 2024, QStringLiteral("00"));
    // Becomes null by itself when the preview is deleted, which is how its release is checked
    // after the click.
    QPointer<vorka::forms::TF_Preview> seen;
    int pages = 0;
    bool planilhaOffered = false;
    {
        // Everything the test needs from the preview is copied out inside the action, since the
        // preview no longer exists once the click has returned. The enclosing braces end the watch
        // before the next one starts.
        const ModalWatch watch(generatedPreview, [&](QWidget* modal) {
            vorka::forms::TF_Preview* preview = generatedPreview(modal);
            seen = preview;
            pages = preview->ppViewer1->pageCount();
            planilhaOffered = !preview->B_Planilha->isHidden() && preview->B_Planilha->isEnabled();
            EXPECT_EQ(preview->parent(), &window);
            // Ends the modal loop, and so lets the mouse click below return.
            preview->close();
        });
        QTest::mouseClick(window.B_Visualiza, Qt::LeftButton);
    }
    EXPECT_GT(pages, 10);
    EXPECT_TRUE(planilhaOffered);
    EXPECT_TRUE(seen.isNull());
    EXPECT_FALSE(window.botaoClicado());

    // What "Planilha" writes: the chosen report, its header as the window shows it.
    const ExportRequest chosen = window.request();
    // The name is built from kind, detail and year. With month "00" it carries no month part.
    EXPECT_TRUE(TF_REstornoConsumoProprio::spreadsheetSuggestion(chosen).endsWith(
        QStringLiteral("/estorno-consumo-proprio-analitico-2024.xlsx")));
    const QString workbook = dir.filePath(QStringLiteral("planilha.xlsx"));
    // Called with a path of its own, so no file dialog takes part in the test.
    window.writeSpreadsheet(chosen, workbook);
    const vorka::test::XlsxSheet sheet = vorka::test::readXlsx(workbook);
    QStringList top;
    // The first six rows and four columns are gathered into one list, so the header values may
    // move between cells without breaking the check.
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 4; ++column) top << sheet.textAt(row, column);
    EXPECT_TRUE(top.contains(window.DBLookupComboBox1->text().trimmed())) << top.join(u'|').toStdString();
    EXPECT_TRUE(top.contains(QStringLiteral("<Todos>"))) << top.join(u'|').toStdString();
    // Shows that detail rows were written and not the header alone.
    EXPECT_GT(sheet.rows.size(), 100u);
    // Leaving during generation leaves the connection free for the next action.
    {
        // Unlike generatedPreview, this accepts the preview as soon as it is modal, so it can be
        // closed before its pages are laid out.
        const ModalWatch watch([](QWidget* modal) { return qobject_cast<vorka::forms::TF_Preview*>(modal) != nullptr; },
                               [](QWidget* modal) { modal->close(); });
        QTest::mouseClick(window.B_Visualiza, Qt::LeftButton);
    }
    EXPECT_EQ(vorka::UsuarioAtual(), qEnvironmentVariable("PGUSER"));
}

TEST_F(ReportWindow, TheLogoIsLoadedOnceInTheWindowsLife) {
    PrintingToFile window;
    showActive(&window);
    choose(window, Kind::OwnConsumption, Detail::Synthetic, 2024, QStringLiteral("01"));
    QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
    // A reference into the window's own layout, so the checks after the second print see the
    // item's state at that time.
    const vorka::report::Item& logo = window.layouts.RB_RelatorioSintetico.item(QStringLiteral("ppImage1"));
    ASSERT_FALSE(logo.image.isNull());

    // The company's logo goes: this window keeps the one it loaded, a new window has none.
    db.exec(QStringLiteral("update vorka_fis.empresa set logotipo = null"));
    // The second print happens after the logo has gone from the database, so an image still
    // present can only be the one loaded earlier.
    QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
    EXPECT_FALSE(logo.image.isNull());
    EXPECT_EQ(window.printerRuns, 2);

    // A fresh window has to load the logo for itself and finds none, which shows that the image is
    // kept per window and not shared.
    PrintingToFile another;
    showActive(&another);
    choose(another, Kind::OwnConsumption, Detail::Synthetic, 2024, QStringLiteral("01"));
    QTest::mouseClick(another.B_Imprime, Qt::LeftButton);
    EXPECT_EQ(another.printerRuns, 1);
    EXPECT_TRUE(another.layouts.RB_RelatorioSintetico.item(QStringLiteral("ppImage1")).image.isNull());
}

// ---- Esc on an open list.

// A key typed in a window, delivered where the window system delivers it: an open list holds the
// keyboard; otherwise the window gets it (Qt's whole road: shortcut override, shortcuts, key press).
void typeKey(QWidget* window, Qt::Key key) {
    QWidget* popup = QApplication::activePopupWidget();
    QTest::keyClick(popup ? popup->windowHandle() : window->windowHandle(), key);
    QApplication::processEvents();
}

// Opens the list, types Esc: only the list closes. Then Esc leaves the window.
void escClosesOnlyTheList(QWidget* window, QComboBox* list) {
    SCOPED_TRACE(list->objectName().toStdString());
    list->setFocus();
    list->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    QWidget* popup = QApplication::activePopupWidget();
    typeKey(window, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); })) << "the list is closed";
    EXPECT_TRUE(window->isVisible()) << "the window stays";
    // The offscreen platform keeps the closed list's window as the focus window; a window system
    // gives the focus back to the window, as here.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window->windowHandle(); }));
}

TEST_F(ReportWindow, EscOnAnOpenListClosesTheListAndThenLeavesTheWindow) {
    for (const bool company : {true, false}) {
        TF_REstornoConsumoProprio window;
        showActive(&window);
        escClosesOnlyTheList(&window, company ? window.DBLookupComboBox1 : window.DBLkpC_MEs);
        typeKey(&window, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); })) << "with the list closed, Esc leaves";
    }

    // The preview's zoom list, in the preview the window opens.
    TF_REstornoConsumoProprio window;
    showActive(&window);
    choose(window, Kind::OwnConsumption, Detail::Synthetic, 2024, QStringLiteral("00"));
    bool previewStayed = false;
    bool previewLeft = false;
    {
        const ModalWatch watch(generatedPreview, [&](QWidget* modal) {
            auto* preview = static_cast<vorka::forms::TF_Preview*>(modal);  // the watch's test holds
            escClosesOnlyTheList(preview, preview->AdrockComboBox1);
            previewStayed = preview->isVisible();
            typeKey(preview, Qt::Key_Escape);
            previewLeft = !preview->isVisible();
            if (!previewLeft) preview->close();
        });
        QTest::mouseClick(window.B_Visualiza, Qt::LeftButton);
    }
    EXPECT_TRUE(previewStayed);
    EXPECT_TRUE(previewLeft);
    EXPECT_TRUE(window.isVisible()) << "Esc in the preview leaves the preview only";
}

// ---- The hourglass while the database works.

bool hourglassShown() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

// Watches the pointer from inside the statements: the month-name function of the database raises
// a notice each time it runs (the month list and every report call it), and the client's notice
// processor, called while the statement runs, looks at the cursor. With the setting
// vorka.teste_falha = 'sim' the function fails instead.
struct CursorDuringStatements {
    explicit CursorDuringStatements(TestDatabase& db, PGconn* conn) {
        db.exec(QStringLiteral(
            "create or replace function vorka.mes_extenso(p_data timestamp) returns text language plpgsql as $$ "
            "begin "
            "  raise notice 'mes_extenso'; "
            "  if current_setting('vorka.teste_falha', true) = 'sim' then raise exception 'falha no meio do relatório'; end if; "
            "  return rpad((array['JANEIRO', 'FEVEREIRO', 'MARÇO', 'ABRIL', 'MAIO', 'JUNHO', 'JULHO', 'AGOSTO', "
            "    'SETEMBRO', 'OUTUBRO', 'NOVEMBRO', 'DEZEMBRO'])[extract(month from p_data)::integer], 9); "
            "end $$"));
        previous = PQsetNoticeProcessor(conn, &CursorDuringStatements::notice, this);
        connection = conn;
    }
    ~CursorDuringStatements() { PQsetNoticeProcessor(connection, previous, nullptr); }
    CursorDuringStatements(const CursorDuringStatements&) = delete;
    CursorDuringStatements& operator=(const CursorDuringStatements&) = delete;
    static void notice(void* self, const char*) {
        auto* watch = static_cast<CursorDuringStatements*>(self);
        ++(hourglassShown() ? watch->busy : watch->idle);
    }
    void reset() { busy = idle = 0; }
    PGconn* connection = nullptr;
    PQnoticeProcessor previous = nullptr;
    int busy = 0;  // notices seen under the hourglass
    int idle = 0;  // and without it
};

TEST_F(ReportWindow, TheHourglassShowsWhileTheDatabaseWorksAndGoesOnEveryPath) {
    CursorDuringStatements statements(db, conn);
    PrintingToFile window;
    showActive(&window);
    EXPECT_GE(statements.busy, 12) << "the month list filled on show";
    EXPECT_EQ(statements.idle, 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    for (const Detail detail : {Detail::Synthetic, Detail::Analytic}) {
        SCOPED_TRACE(detail == Detail::Synthetic ? "synthetic" : "analytic");
        statements.reset();
        // All months for the monthly report (the slow one), one for the long analytic one.
        choose(window, Kind::OwnConsumption, detail, 2024,
               detail == Detail::Synthetic ? QStringLiteral("00") : QStringLiteral("05"));
        QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
        EXPECT_GT(statements.busy, 0) << "the report's statement";
        EXPECT_EQ(statements.idle, 0);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }

    // No data: the box comes up with the normal pointer, and the hourglass is gone afterwards.
    choose(window, Kind::BenefitedOutputs, Detail::Analytic, 1990, QStringLiteral("00"));
    {
        bool boxUnderHourglass = true;
        const ModalWatch watch([](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; },
                               [&](QWidget* modal) {
                                   boxUnderHourglass = hourglassShown();
                                   static_cast<QMessageBox*>(modal)->accept();
                               });
        QTest::mouseClick(window.B_Visualiza, Qt::LeftButton);
        EXPECT_FALSE(boxUnderHourglass);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // An error in the statement: the error handler is reached with the normal pointer.
    bool handlerUnderHourglass = true;
    vorka::ui::setErrorHandler([&](QObject*, const std::exception& error) {
        handlerUnderHourglass = hourglassShown();
        errors << QString::fromUtf8(error.what());
    });
    TestDatabase::exec(conn, QStringLiteral("set vorka.teste_falha = 'sim'"));
    choose(window, Kind::OwnConsumption, Detail::Synthetic, 2024, QStringLiteral("00"));
    QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
    TestDatabase::exec(conn, QStringLiteral("reset vorka.teste_falha"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("falha no meio do relatório"))) << errors.first().toStdString();
    errors.clear();
    EXPECT_FALSE(handlerUnderHourglass);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// ---- The host's road to the window.

TEST_F(ReportWindow, AModalWindowOpensOnlyWhenTheClocksAgreeAndIsDestroyedAfterwards) {
    // A DateTime counts in days, so a second is 1/86400 and three hours are 3/24 = 0.125.
    constexpr double second = 1.0 / 86400;
    struct Case {
        const char* name;
        // Positive when the local clock is ahead of the server's.
        double localMinusServer;
        bool opens;
    };
    // The limit is inclusive and the same in both directions: a difference of 10800 seconds opens
    // the window, 10801 does not.
    const Case cases[] = {
        {"same time", 0, true},
        {"exactly 3 hours ahead", 0.125, true},
        {"exactly 3 hours behind", -0.125, true},
        {"a second more ahead", 0.125 + second, false},
        {"a second more behind", -0.125 - second, false},
        {"a day off", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int serverReads = 0;
        int localReads = 0;
        DateTime server;
        const Clocks clocks{[&] {
                                ++serverReads;
                                // The value is kept as well as returned, because the local clock
                                // below is derived from it. This makes the gap exact and requires
                                // the server's clock to be read first: a server value of 45000.5
                                // with 0.125 gives a local value of 45000.625.
                                return server = vorka::DataHoraServidor();
                            },
                            [&] {
                                ++localReads;
                                return DateTime(server.days() + c.localMinusServer);
                            }};
        QPointer<TF_REstornoConsumoProprio> shown;
        bool wasShown = false;
        QString warning;
        // Accepts whatever modal window comes first, as it may be the warning or the report
        // window. The action finds out which.
        const ModalWatch watch([](QWidget*) { return true; },
                               [&](QWidget* modal) {
                                   if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                                       warning = box->text();
                                       box->accept();
                                   } else {
                                       shown = qobject_cast<TF_REstornoConsumoProprio*>(modal);
                                       wasShown = !shown.isNull();
                                       // Without this the modal call would not return.
                                       modal->close();
                                   }
                               });
        // With true the call blocks until the window is closed or the warning answered, so the
        // checks below see the finished outcome.
        vorka::reports::estorno::openReportWindow(true, clocks);
        EXPECT_EQ(wasShown, c.opens);
        // One reading of each clock per call, whether the window opens or not.
        EXPECT_EQ(serverReads, 1);
        EXPECT_EQ(localReads, 1);
        // The warning and the window exclude each other: there is a text exactly when nothing
        // opened.
        EXPECT_EQ(warning.isEmpty(), c.opens);
        if (!c.opens) {
            EXPECT_EQ(warning, vorka::reports::estorno::kRelogiosDiferentes);
        }
        // Shown or not, the window is gone when the call returns.
        EXPECT_TRUE(shown.isNull());
        EXPECT_TRUE(vorka::reports::estorno::F_REstornoConsumoProprio.isNull());
    }
}

TEST_F(ReportWindow, ModelessCallsGiveIndependentWindowsThatCloseByHiding) {
    int reads = 0;
    // A thousand days apart, far beyond the three hours that would stop a modal window.
    const Clocks farApart{[&] {
                              ++reads;
                              return DateTime(1000);
                          },
                          [&] {
                              ++reads;
                              return DateTime(2000);
                          }};
    vorka::reports::estorno::openReportWindow(false, farApart);
    // The global pointer follows the latest window, so the first one has to be saved before the
    // second call replaces it.
    TF_REstornoConsumoProprio* first = vorka::reports::estorno::F_REstornoConsumoProprio.data();
    vorka::reports::estorno::openReportWindow(false, farApart);
    TF_REstornoConsumoProprio* second = vorka::reports::estorno::F_REstornoConsumoProprio.data();
    // Would turn null if closing destroyed the window, which a plain pointer could not tell.
    const QPointer<TF_REstornoConsumoProprio> secondAlive(second);
    EXPECT_EQ(reads, 4);  // both clocks on every call, though a modeless window does not compare them
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(second->isModal());
    EXPECT_EQ(second->parentWidget(), vorka::ui::ownerWindow());

    // Closing the second window must neither delete it nor touch the first.
    second->close();
    QApplication::processEvents();
    ASSERT_FALSE(secondAlive.isNull());
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(first->isVisible());
    // The data module closing its datasets (a new hand-over) empties the open window's lists.
    EXPECT_GT(first->DBLookupComboBox1->count(), 0);
    // The windows stay open but their datasets depend on this database, so closing it deactivates
    // the query and clears both lists.
    module.Database1.close();
    EXPECT_EQ(first->DBLookupComboBox1->count(), 0);
    EXPECT_EQ(first->DBLkpC_MEs->count(), 0);
    EXPECT_FALSE(first->Q_Empresa.active());
    // A modeless window survives its closing, so both are deleted here, before the fixture's data
    // module goes.
    delete first;
    delete second;
}

// Before any hand-over the window's first query connects on its own, with the configured
// parameters, and the session bootstrap sets the company.
TEST(ReportWindowAlone, ConnectsByItselfWhenNoHandOverCameFirst) {
    TestDatabase db;
    vorka::TDataModule_Library module;
    module.Database1.setParams(
        {QStringLiteral("SERVER NAME=") + db.name(), QStringLiteral("USER NAME=") + qEnvironmentVariable("PGUSER"),
         QStringLiteral("PASSWORD=") + qEnvironmentVariable("PGPASSWORD"), QStringLiteral("DEFAULT COMPANY=3")});
    ASSERT_FALSE(module.Database1.connected());
    TF_REstornoConsumoProprio window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(module.Database1.state(), vorka::db::Database::State::SelfConnected);
    EXPECT_EQ(window.DBLookupComboBox1->keyValue().toInt(), 3);
    EXPECT_GT(window.DBLkpC_MEs->count(), 0);
}

}  // namespace
