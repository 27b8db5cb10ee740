#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QKeyEvent;
class QMenu;
class QPrintDialog;
class QPrinter;
class QToolBar;
class QToolButton;

namespace vorka::forms {

class ToolBarPanel;

// Root of the report-parameter windows: preview, print and leave buttons, with a guard that lets
// one preview or print run at a time, enabled by the user's "print" right on the window.
class TF_Print_Form : public QDialog {
    Q_OBJECT
public:
    using EventHandler = std::function<void(QObject* sender)>;

    explicit TF_Print_Form(QWidget* parent = nullptr);
    ~TF_Print_Form() override;

    ToolBarPanel* Panel_ToolBar;
    QToolBar* ToolBar1;
    QToolButton* B_Visualiza;
    QToolButton* B_Imprime;
    QAction* ToolButton7;
    QToolButton* B_Sair;
    QPrintDialog* PrintDialog1;
    QMenu* PopupMenu1;
    QAction* Visualiza1;
    QAction* Imprime1;
    QAction* N1;
    QAction* Sair1;

    // Empty here; a descendant overrides them (and may make B_ImprimeClick call B_VisualizaClick,
    // telling the buttons apart by the sender).
    virtual void B_VisualizaClick(QObject* sender);
    virtual void B_ImprimeClick(QObject* sender);
    virtual void B_SairClick(QObject* sender);
    // Printer set-up: the print dialog, whose answer is not used.
    void B_ConfiguraClick(QObject* sender);

    // What a preview or print button greyed for lack of the "print" right says.
    static inline const QString kSemPermissaoDeImpressao = QStringLiteral("Sem permissão de impressão nesta janela.");

    // A preview or print is being handled.
    bool botaoClicado() const { return BotaoClicado; }

protected:
    virtual void FormCreate(QObject* sender);
    // A descendant's own show handler calls this one first.
    virtual void FormShow(QObject* sender);
    virtual bool FormKeyPress(QWidget* focused, QKeyEvent* key);

    void showEvent(QShowEvent* event) override;

    bool BotaoClicado = false;
    EventHandler EventoVisualizaFilho;
    EventHandler EventoImprimeFilho;

private:
    void guardedClick(QObject* sender, const EventHandler& handler);

    std::unique_ptr<QPrinter> printer_;
    bool centred_ = false;
};

}  // namespace vorka::forms
