#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;

namespace vorka::report {
class Report;
}

namespace vorka::forms {

class PageViewer;
class PreviewSidePanel;
class TNumEdit;

// The preview: the pages of one prepared report in the page viewer, with a toolbar to leave, move
// between pages and zoom, a page box, a status line and Ctrl+F to find a text in the pages.
class TF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);

    // Attaches the report (its data open) and shows the window modally; returns when it closes.
    // The caller keeps both the report and the window.
    void Execute(report::Report* report);

    // Shows a report archive's pages (see PageViewer::openArchive) modally instead of a report's;
    // returns when the window closes. False at once with *error when the archive is refused.
    bool ExecuteArchive(const QString& path, QString* error);
    // Where "Gravar arquivo de relatório" proposes to save: "ReportArchive.raf" in the documents
    // folder.
    static QString defaultArchiveName();

    // The pages of the present showing have been generated (or are being generated).
    bool Executed = false;

    // Called by a workbook's writer after each row; throws (a silent abort) once the user has
    // cancelled, and the writer then leaves the file as it was.
    using RowWritten = std::function<void(int rowsWritten)>;
    // Offers the report as a spreadsheet too: shows B_Planilha, which asks where to save it
    // ("*.xlsx", starting from fileNameSuggestion) and hands the name chosen to write, through the
    // library's guard, with a progress box (and its "Cancelar") for a long workbook. Without it
    // the button stays hidden; it is enabled once the pages are laid out, when the report's rows
    // no longer hold the connection.
    void offerSpreadsheet(const QString& fileNameSuggestion,
                          std::function<void(const QString& fileName, const RowWritten& rowWritten)> write);

    PageViewer* ppViewer1;
    QFrame* Panel1;
    QLabel* L_Status;
    QToolBar* ToolBar1;
    QToolButton* B_Sair;
    QToolButton* B_Imprime;
    QAction* ToolButton7;
    QFrame* Panel4;
    QFrame* Panel2;
    QFrame* Panel3;
    QToolButton* B_Planilha;  // after the toolbar's own controls; see offerSpreadsheet
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    TNumEdit* NumEdit1;
    QComboBox* AdrockComboBox1;
    QMenu* PopupMenu1;
    QAction* Imprime1;
    QAction* Irparapgina1;
    QAction* Zoom1;
    QAction* Sair1;
    QAction* GravarArquivo1;  // Ctrl+S, the window's own key: the pages shown into a report archive
    // Ctrl+F: the find box above the status line, hidden until asked for; F3 finds again.
    QFrame* Panel_Procura;
    QLineEdit* E_Procura;
    QAction* Procurar1;
    QAction* ProcurarNovamente1;
    // The side panel on the left of the viewer (outline and thumbnails), shown at first; B_Painel
    // on the toolbar and PainelLateral1 in the menu (Ctrl+L) show and hide it.
    PreviewSidePanel* Panel_Lateral;
    QSplitter* Splitter_Paginas;
    QToolButton* B_Painel;
    QAction* PainelLateral1;
    void showSidePanel(bool shown);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QToolBar* buildToolBar();
    QFrame* buildPagingPanel(QWidget* parent);
    QFrame* buildZoomPanel(QWidget* parent);
    PageViewer* buildViewer();
    QSplitter* buildPagesArea();
    void addSidePanelControls();
    QFrame* buildFindPanel();
    QFrame* buildStatusLine();
    void buildMenu();
    void connectHandlers();

    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void AdrockComboBox1Change();
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void openFind();
    void findNext();
    void findAgain();
    void closeFind();
    bool previewKey(QWidget* focused, QKeyEvent* key);
    void B_PlanilhaClick();
    void buildArchiveEntry();
    void GravarArquivo1Click();

    QAction* planilhaAction_ = nullptr;
    QString planilhaSuggestion_;
    std::function<void(const QString&, const RowWritten&)> writeSpreadsheet_;
};

}  // namespace vorka::forms
