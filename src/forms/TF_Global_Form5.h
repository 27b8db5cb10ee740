#pragma once

#include <QDialog>

class QMenu;
class QAction;
class QToolButton;
class QToolBar;
class QKeyEvent;

namespace vorka::forms {

class ToolBarPanel;

// Root of the single-record windows: the caption placeholder and the white toolbar strip.
class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    ToolBarPanel* Panel_ToolBar;
    QToolBar* ToolBar1;
    QWidget* Panel_Separator_1;

protected:
    void showEvent(QShowEvent* event) override;
    // No behaviour of its own: Esc does not close it (descendants close through their leave button).
    void keyPressEvent(QKeyEvent* event) override;
    // A fixed single border keeps the size the window is shown with.
    void setFixedBorder(bool fixed) { fixedBorder_ = fixed; }

private:
    bool fixedBorder_ = true;
    bool centred_ = false;
};

// Adds the leave button, Esc and the Enter key; resizable.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);
    ~TF_Single_Form5() override;

    QToolButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

    virtual void B_SairClick(QObject* sender);
    virtual void Sair1Click(QObject* sender);

protected:
    virtual void FormCreate(QObject* sender);
    virtual void FormDestroy(QObject* sender);
    virtual void FormShow(QObject* sender);
    // Enter moves on; returns whether the key was consumed.
    virtual bool FormKeyPress(QWidget* focused, QKeyEvent* key);

    void showEvent(QShowEvent* event) override;
};

}  // namespace vorka::forms
