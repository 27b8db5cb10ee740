/*
 * Sets up the two dialog levels behind the single-record windows: a base that centres itself and
 * holds a white toolbar strip, and a resizable descendant with a leave button, a popup menu and
 * Enter as a move to the next field. On show, the base settles size and position before the
 * descendant runs FormShow. The base swallows a plain Esc, so leaving by key goes through Sair1,
 * which clicks B_Sair and so reaches close(). The descendant's hooks and handlers run inside
 * ui::runGuarded.
 */
#include "forms/TF_Global_Form5.h"

#include "forms/FormParts.h"
#include "platform/locale/DisplayLocale.h"
#include "platform/ui/Platform.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace vorka::forms {

using ui::named;

TF_Global_Form5::TF_Global_Form5(QWidget* parent)
    : QDialog(parent ? parent : ui::ownerWindow(), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                       Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("F_Global_Form5"));
    setLocale(locale::displayLocale());
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));  // the button face
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    setFont(msSansSerif8());
    resize(450, 300);

    Panel_ToolBar = addToolBarPanel(this);
    ToolBar1 = Panel_ToolBar->toolBar();
    Panel_Separator_1 = named(new QWidget(ToolBar1), QStringLiteral("Panel_Separator_1"));
    fillWith(Panel_Separator_1, Qt::white);
    Panel_Separator_1->setFixedWidth(1);
    ToolBar1->addWidget(Panel_Separator_1);
}

void TF_Global_Form5::showEvent(QShowEvent* event) {
    // The size is frozen here and not in the constructor, so a descendant can still resize itself
    // while it is being built.
    if (fixedBorder_) setFixedSize(size());
    // Only the first show centres the window; later ones leave it where the user put it.
    if (!centred_) {
        centred_ = true;
        centreOnScreen(this);
    }
    QDialog::showEvent(event);
}

// QDialog would reject the dialog on Esc, so the plain key stops here. Other keys, and Esc with a
// modifier, keep QDialog's handling.
void TF_Global_Form5::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent) {
    setObjectName(QStringLiteral("F_Single_Form5"));
    // Must be off before the first show, or the base's showEvent would fix the size. The flags set
    // next replace the base's whole set, which drops its fixed-size hint and the maximise button.
    setFixedBorder(false);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    // The toolbar's first action is the one that wraps Panel_Separator_1, so the button goes
    // before the white line. value(0) gives null on an empty list, where at(0) would assert.
    B_Sair = speedButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"),
                         0, ToolBar1->actions().value(0));
    connect(B_Sair, &QToolButton::clicked, this, [this] { ui::runGuarded(B_Sair, [this] { B_SairClick(B_Sair); }); });

    PopupMenu3 = named(new QMenu(this), QStringLiteral("PopupMenu3"));
    Sair1 = named(PopupMenu3->addAction(QStringLiteral("&Sair")), QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(Sair1);  // the window's popup menu answers its shortcuts
    connect(Sair1, &QAction::triggered, this, [this] { ui::runGuarded(Sair1, [this] { Sair1Click(Sair1); }); });
    popupMenuAtPointer(this, PopupMenu3);

    previewKeysGuarded(this, [this](QWidget* focused, QKeyEvent* key) { return FormKeyPress(focused, key); });
    // While this constructor runs, the virtual call reaches this class's FormCreate, not a
    // descendant's override; the same holds for FormDestroy in the destructor.
    ui::runGuarded(this, [this] { FormCreate(this); });
}

TF_Single_Form5::~TF_Single_Form5() {
    ui::runGuarded(this, [this] { FormDestroy(this); });
}

void TF_Single_Form5::FormCreate(QObject*) { ui::processPendingMessages(); }

void TF_Single_Form5::FormDestroy(QObject*) {}

void TF_Single_Form5::FormShow(QObject*) {}

void TF_Single_Form5::showEvent(QShowEvent* event) {
    TF_Global_Form5::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimising;
    // FormShow runs only when the program shows the window.
    if (!event->spontaneous()) ui::runGuarded(this, [this] { FormShow(this); });
}

// Returning true consumes the key. In a grid the column moves but the key is still passed on,
// multi-line boxes keep it for themselves, and elsewhere Enter acts like Tab.
bool TF_Single_Form5::FormKeyPress(QWidget* focused, QKeyEvent* key) {
    if (!isEnterCharacter(key)) return false;
    if (QAbstractItemView* grid = gridOf(focused)) {
        moveToNextColumn(grid);
        return false;  // the grid still gets the key
    }
    // A multi-line box takes Enter as a new line.
    if (qobject_cast<QPlainTextEdit*>(focused) || qobject_cast<QTextEdit*>(focused)) return false;
    focusNextChild();
    return true;
}

void TF_Single_Form5::B_SairClick(QObject*) { close(); }

// Going through the button makes Esc and the menu obey its state: click() does nothing while
// B_Sair is disabled.
void TF_Single_Form5::Sair1Click(QObject*) { B_Sair->click(); }

}  // namespace vorka::forms
