/*
 * Builds the shared shell of a report-parameter window and lets one preview or print run at a
 * time. The constructor lays out the buttons, menu and print dialog, then calls FormCreate, which
 * wires the two report buttons. Their clicks and the matching shortcuts pass through guardedClick,
 * which settles the field being edited and tests BotaoClicado before the virtual handler runs.
 * Rights are read again at each show that the program itself asks for, through showEvent and
 * FormShow.
 */
#include "forms/TF_Print_Form.h"

#include "forms/FormParts.h"
#include "platform/locale/DisplayLocale.h"
#include "platform/ui/Platform.h"
#include "platform/ui/SilentAbort.h"
#include "session/SessionQueries.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>

namespace vorka::forms {

using ui::named;

namespace {
constexpr int kButtonWidth = 80;
}

TF_Print_Form::TF_Print_Form(QWidget* parent)
    : QDialog(parent ? parent : ui::ownerWindow(), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                                       Qt::MSWindowsFixedSizeDialogHint) {
    // This name is also what FormShow passes to TemPermissao, so a descendant that sets its own
    // name before the window is shown is asked for under that name.
    setObjectName(QStringLiteral("F_Print_Form"));
    setLocale(locale::displayLocale());
    setWindowTitle(QStringLiteral("Relatorio"));
    setFont(msSansSerif8());
    resize(400, 200);

    Panel_ToolBar = addToolBarPanel(this);
    ToolBar1 = Panel_ToolBar->toolBar();

    B_Visualiza = speedButton(ToolBar1, QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                              QStringLiteral("Exibe o relatório no vídeo"), kButtonWidth);
    B_Imprime = speedButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                            QStringLiteral("Imprime o relatório"), kButtonWidth);
    ToolButton7 = named(ToolBar1->addSeparator(), QStringLiteral("ToolButton7"));
    B_Sair = speedButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fecha a tela"),
                         kButtonWidth);
    // Leaving does not pass through guardedClick, so BotaoClicado does not hold it back.
    connect(B_Sair, &QToolButton::clicked, this, [this] { ui::runGuarded(B_Sair, [this] { B_SairClick(B_Sair); }); });

    printer_ = std::make_unique<QPrinter>();
    PrintDialog1 = named(new QPrintDialog(printer_.get(), this), QStringLiteral("PrintDialog1"));
    PrintDialog1->setOption(QAbstractPrintDialog::PrintPageRange, true);

    // The menu's shortcuts click the buttons, so they go through the same guard and respect the
    // buttons' enabled state.
    PopupMenu1 = named(new QMenu(this), QStringLiteral("PopupMenu1"));
    const auto entry = [this](const QString& name, const QString& caption, const QKeySequence& shortcut,
                              QToolButton* button) {
        QAction* action = named(PopupMenu1->addAction(caption), name);
        action->setShortcut(shortcut);
        // The window holds the action too, so its shortcut works while the menu is closed.
        addAction(action);
        connect(action, &QAction::triggered, this, [button] { button->click(); });
        return action;
    };
    Visualiza1 = entry(QStringLiteral("Visualiza1"), QStringLiteral("&Visualiza"), QKeySequence(Qt::CTRL | Qt::Key_L),
                       B_Visualiza);
    Imprime1 = entry(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P),
                     B_Imprime);
    N1 = named(PopupMenu1->addSeparator(), QStringLiteral("N1"));
    Sair1 = entry(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape), B_Sair);
    popupMenuAtPointer(this, PopupMenu1);

    previewKeysGuarded(this, [this](QWidget* focused, QKeyEvent* key) { return FormKeyPress(focused, key); });
    // During construction the virtual call reaches this class's FormCreate, not a descendant's
    // override.
    ui::runGuarded(this, [this] { FormCreate(this); });
}

// Defined here because the header only declares QPrinter, and unique_ptr needs the complete type
// to delete it.
TF_Print_Form::~TF_Print_Form() = default;

void TF_Print_Form::FormCreate(QObject*) {
    ui::processPendingMessages();
    // The handlers are looked up when the click comes, so a descendant's overrides are the ones run.
    EventoVisualizaFilho = [this](QObject* sender) { B_VisualizaClick(sender); };
    EventoImprimeFilho = [this](QObject* sender) { B_ImprimeClick(sender); };
    // The member is read at each click, so a descendant may assign another handler to it after
    // construction.
    connect(B_Visualiza, &QToolButton::clicked, this, [this] { guardedClick(B_Visualiza, EventoVisualizaFilho); });
    connect(B_Imprime, &QToolButton::clicked, this, [this] { guardedClick(B_Imprime, EventoImprimeFilho); });
    BotaoClicado = false;
}

void TF_Print_Form::guardedClick(QObject* sender, const EventHandler& handler) {
    ui::runGuarded(sender, [&] {
        // The field being edited gives up the focus first, so what was typed in it counts.
        if (QWidget* focused = focusWidget()) focused->clearFocus();
        // A handler that processes events can let a second click in; that click ends here, before
        // the rollback below exists, so the first run's flag stays set.
        if (BotaoClicado) throw ui::SilentAbort();
        // Puts the flag back to false even when the handler throws; otherwise both buttons would
        // stay dead.
        const QScopedValueRollback clicked(BotaoClicado, true);
        handler(sender);
    });
}

void TF_Print_Form::FormShow(QObject*) {
    ui::HourglassCursor hourglass;
    // A greyed button says why, in its hint and its status text; enabled again, it says what it does.
    const auto allow = [](QToolButton* button, bool allowed, const QString& hint) {
        button->setEnabled(allowed);
        button->setToolTip(allowed ? hint : kSemPermissaoDeImpressao);
        button->setStatusTip(allowed ? hint : kSemPermissaoDeImpressao);
    };
    // Both buttons depend on the same "print" right, since a preview can lead to a printout.
    allow(B_Imprime, TemPermissao(QStringLiteral("print"), objectName()), QStringLiteral("Imprime o relatório"));
    allow(B_Visualiza, TemPermissao(QStringLiteral("print"), objectName()),
          QStringLiteral("Exibe o relatório no vídeo"));
}

void TF_Print_Form::showEvent(QShowEvent* event) {
    setFixedSize(size());
    if (!centred_) {
        centred_ = true;
        centreOnScreen(this);
    }
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimizing, and
    // must not run the show handler again.
    if (!event->spontaneous()) ui::runGuarded(this, [this] { FormShow(this); });
}

// Turns Enter into a move to the next field or grid column. True means the key is used up here;
// false lets it travel on to the focused control.
bool TF_Print_Form::FormKeyPress(QWidget* focused, QKeyEvent* key) {
    if (!isEnterCharacter(key)) return false;
    if (QAbstractItemView* grid = gridOf(focused)) {
        moveToNextColumn(grid);
        return false;  // the grid still gets the key
    }
    // Multi-line boxes included: on these windows Enter always moves on.
    focusNextChild();
    return true;
}

void TF_Print_Form::B_VisualizaClick(QObject*) {}

void TF_Print_Form::B_ImprimeClick(QObject*) {}

void TF_Print_Form::B_SairClick(QObject*) { close(); }

void TF_Print_Form::B_ConfiguraClick(QObject*) { PrintDialog1->exec(); }

}  // namespace vorka::forms
