/*
 * Runs the report preview window: a toolbar for paging, zoom, printing and spreadsheet export, a
 * side panel beside the page viewer, a find box and a status line. The constructor builds the
 * parts in order and connects them last; Execute then hands over a report and blocks in exec().
 * Showing the window moves the focus to the page box NumEdit1, and its entry schedules the layout
 * of the pages, with Executed keeping that to one run. The page box is also the keyboard's home:
 * its keys drive ppViewer1, and most other controls return the focus to it. The viewer answers
 * through pageChanged and statusChanged, which refresh the page number, the status text and the
 * buttons that must wait for the layout.
 */
#include "forms/TF_Preview.h"

#include "forms/FormParts.h"
#include "forms/TNumEdit.h"
#include "forms/viewer/PageViewer.h"
#include "forms/viewer/PreviewSidePanel.h"
#include "forms/viewer/WorkProgress.h"
#include "platform/files/DocumentsFolder.h"
#include "platform/locale/DisplayLocale.h"
#include "platform/ui/Platform.h"
#include "platform/ui/SilentAbort.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace vorka::forms {

using ui::named;

namespace {

const QColor kNavy(0, 0, 128);

// The first four are drawn on a 24 x 24 square and the last four on 16 x 16. A new value needs a
// case in drawPicture and, if it is a large one, a place in pictureIcon's size test.
enum class Picture { Door, Printer, Sheet, Panel, First, Prior, Next, Last };

// One picture in the colours given: the outline colour and the fill colour.
void drawPicture(QPainter& p, Picture picture, const QColor& ink, const QColor& fill, const QColor& accent) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1.2));
    // The base runs from y 3 to 13 with the tip halfway at 8, so the order of the two x values
    // gives the direction: tip 4.5 with base 11.5 points left, tip 11.5 with base 4.5 points
    // right.
    auto triangle = [&](double tipX, double baseX) {
        QPainterPath path;
        path.moveTo(tipX, 8);
        path.lineTo(baseX, 3);
        path.lineTo(baseX, 13);
        path.closeSubpath();
        p.setBrush(fill);
        p.drawPath(path);
    };
    // Two wide and as high as the triangle. In First it covers x 3 to 5, just short of the tip at
    // 6; in Last it covers 11 to 13, just past the tip at 10.
    auto bar = [&](double x) {
        p.setBrush(fill);
        p.drawRect(QRectF(x, 3, 2, 10));
    };
    switch (picture) {
    case Picture::Door: {  // 24 x 24: the door frame, the door swung open and an arrow leaving it
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(3, 2, 11, 20));
        QPolygonF door{{3, 2}, {9, 5}, {9, 24}, {3, 22}};
        p.setBrush(fill);
        p.drawPolygon(door);
        p.setBrush(ink);
        p.drawEllipse(QPointF(7.5, 13), 0.8, 0.8);
        // The arrow comes last and with a thicker pen, so it lies over the frame and the door.
        p.setPen(QPen(accent, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(12, 12), QPointF(21, 12));
        p.drawPolyline(QPolygonF{{17.5, 8.5}, {21, 12}, {17.5, 15.5}});
        break;
    }
    case Picture::Printer: {  // 24 x 24: paper in, the body, paper out
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 2, 10, 8));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 15, 12, 7));
        p.setPen(QPen(ink, 0.8));
        p.drawLine(QPointF(8, 18), QPointF(16, 18));
        p.drawLine(QPointF(8, 20), QPointF(14, 20));
        // Without a pen the small lamp is a plain dot in the accent colour, with no outline around
        // it.
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawEllipse(QPointF(18.5, 12), 1, 1);
        break;
    }
    case Picture::Sheet: {  // 24 x 24: a sheet of cells with its heading row
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 3, 18, 18));
        p.setBrush(accent);
        // The heading fills y 3 to 7.5, which is why the column lines below start at 7.5 and leave
        // it whole.
        p.drawRect(QRectF(3, 3, 18, 4.5));
        p.setPen(QPen(ink, 0.8));
        // Rows end at 7.5, 12, 16.5 and 21, each 4.5 high like the heading; the columns part at 9
        // and 15, each 6 wide.
        for (double y : {12.0, 16.5}) p.drawLine(QPointF(3, y), QPointF(21, y));
        for (double x : {9.0, 15.0}) p.drawLine(QPointF(x, 7.5), QPointF(x, 21));
        break;
    }
    case Picture::Panel: {  // 24 x 24: a window with its side panel of small pages
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2, 3, 20, 18));
        p.setBrush(accent);
        p.drawRect(QRectF(2, 3, 7, 18));
        p.setBrush(Qt::white);
        p.setPen(QPen(ink, 0.8));
        // The side strip spans x 2 to 9, so pages from 3.5 to 7.5 sit in its middle, and the text
        // lines start clear of it at 11.
        for (double y : {5.5, 11.5}) p.drawRect(QRectF(3.5, y, 4, 4.5));
        for (double y : {7.0, 10.0, 13.0, 16.0}) p.drawLine(QPointF(11, y), QPointF(20, y));
        break;
    }
    // 16 x 16 navigation triangles
    case Picture::First:
        bar(3);
        triangle(6, 13);
        break;
    case Picture::Prior: triangle(4.5, 11.5); break;
    case Picture::Next: triangle(11.5, 4.5); break;
    case Picture::Last:
        triangle(10, 3);
        bar(11);
        break;
    }
}

// The picture in its normal state and greyed out, drawn here rather than read from files.
QIcon pictureIcon(Picture picture) {
    // Must agree with the square each picture is drawn on: a 24 x 24 drawing on a 16 pixel side
    // would be cut off at the right and bottom.
    const int side = picture == Picture::Door || picture == Picture::Printer || picture == Picture::Sheet ||
                             picture == Picture::Panel
                         ? 24
                         : 16;
    // The pixmap holds physical pixels while the drawing keeps logical ones: at a ratio of 1.5, a
    // side of 24 becomes 36 pixels and the coordinates stay 0 to 24. The ratio has to be set
    // before the painter opens. Without an application object it falls back to 1.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    auto pixmap = [&](bool enabled) {
        QPixmap pm(QSize(side, side) * ratio);
        pm.setDevicePixelRatio(ratio);
        // A new pixmap's contents are undefined, so it is cleared before anything is painted.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        if (enabled) {
            const bool door = picture == Picture::Door;
            // Navy is handed to every picture but the door and the printer, yet shows only in the
            // navigation ones, because Sheet and Panel paint with white and the accent alone.
            drawPicture(p, picture, Qt::black,
                        door                          ? QColor(176, 120, 64)
                        : picture == Picture::Printer ? QColor(192, 192, 192)
                                                      : kNavy,
                        door ? QColor(0, 128, 0) : QColor(0, 160, 0));
        } else {
            drawPicture(p, picture, QColor(128, 128, 128), QColor(212, 208, 200), QColor(160, 160, 160));
        }
        return pm;
    };
    QIcon icon;
    icon.addPixmap(pixmap(true), QIcon::Normal);
    // Supplying the greyed picture keeps Qt from deriving its own disabled look from the normal
    // one.
    icon.addPixmap(pixmap(false), QIcon::Disabled);
    return icon;
}

QFrame* sunkenPanel(QWidget* parent, const QString& name) {
    auto* panel = named(new QFrame(parent), name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return panel;
}

QLabel* navyCaption(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kNavy);
    label->setPalette(palette);
    return label;
}

// A sunken panel's layout: its navy caption above what follows.
QVBoxLayout* captionedLayout(QFrame* panel, const QString& caption) {
    // Constructed on the panel, the layout installs itself there; the caller adds its own row to
    // the returned layout, below the caption.
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(3, 1, 3, 2);
    layout->setSpacing(1);
    layout->addWidget(navyCaption(panel, caption));
    return layout;
}

// A toolbar button 50 high with its caption under its picture.
QToolButton* bigButton(QToolBar* toolBar, const QString& name, const QString& caption, const QString& hint,
                       Picture picture, QAction* before = nullptr) {
    QToolButton* button = speedButton(toolBar, name, caption, hint, 60, before);
    button->setFixedHeight(50);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIcon(pictureIcon(picture));
    button->setIconSize(QSize(24, 24));
    return button;
}

QToolButton* navigationButton(QWidget* parent, const QString& name, const QString& hint, Picture picture) {
    auto* button = named(new QToolButton(parent), name);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // A click leaves the focus in the page box, so its arrow and page keys go on working after the
    // mouse was used.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(25, 25);
    button->setIcon(pictureIcon(picture));
    button->setIconSize(QSize(16, 16));
    return button;
}

// The find box: Enter finds the next match, Esc closes the box rather than the window.
class FindBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // Both callbacks are tested before use, so a box without them just swallows the key.
    std::function<void()> onEnter;
    std::function<void()> onEscape;

protected:
    bool event(QEvent* event) override {
        // Sair1 holds Esc as a window shortcut. Accepting the override makes Qt deliver the key to
        // this box as an ordinary key press, which keyPressEvent then turns into onEscape; without
        // it, Esc would leave the preview.
        if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        return QLineEdit::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (onEnter) onEnter();
            // The base class is left out so that Enter does not travel on to the dialog, which
            // could press a default button.
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            if (onEscape) onEscape();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

}  // namespace

TF_Preview::TF_Preview(QWidget* parent) : QDialog(parent ? parent : ui::ownerWindow()) {
    setObjectName(QStringLiteral("F_Preview"));
    setLocale(locale::displayLocale());
    setWindowTitle(QStringLiteral("Visualização"));
    setFont(msSansSerif8());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resize(800, 600);  // the restored size; it opens maximised

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The order matters beyond the layout: buildToolBar yields planilhaAction_, buildPagesArea
    // yields Panel_Lateral and buildMenu yields Zoom1, all of which addSidePanelControls needs.
    // connectHandlers comes after them because it connects widgets from each of these steps.
    layout->addWidget(buildToolBar());
    layout->addWidget(buildPagesArea(), 1);
    layout->addWidget(buildFindPanel());
    layout->addWidget(buildStatusLine());
    buildMenu();
    buildArchiveEntry();
    addSidePanelControls();
    connectHandlers();
    // The line edit claims Ctrl+Z (undo) for itself: the window sees the key first, as the
    // menu's shortcut would.
    new KeyPreview(this, [this](QWidget* focused, QKeyEvent* key) { return previewKey(focused, key); });

    // Tab goes from the page box to the zoom list and on to the side panel.
    setTabOrder(NumEdit1, AdrockComboBox1);
    setTabOrder(AdrockComboBox1, Panel_Lateral);
}

QToolBar* TF_Preview::buildToolBar() {
    ToolBar1 = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(55);
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    // The selector names the toolbar's object name, so the border rule does not spread to the
    // widgets inside it. Renaming the object would lose the style.
    ToolBar1->setStyleSheet(
        QStringLiteral("QToolBar#ToolBar1 { border: none; border-bottom: 1px solid palette(mid); }"));

    B_Sair = bigButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                       Picture::Door);
    B_Imprime = bigButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                          QStringLiteral("Imprimir o relatório"), Picture::Printer);
    ToolButton7 = named(ToolBar1->addSeparator(), QStringLiteral("ToolButton7"));

    Panel4 = named(new QFrame(ToolBar1), QStringLiteral("Panel4"));
    auto* panel4Layout = new QHBoxLayout(Panel4);
    panel4Layout->setContentsMargins(2, 1, 2, 1);
    panel4Layout->setSpacing(2);
    panel4Layout->addWidget(buildPagingPanel(Panel4));
    panel4Layout->addWidget(buildZoomPanel(Panel4));
    // The two panels keep their own widths; the toolbar's room beyond them stays empty.
    Panel4->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    ToolBar1->addWidget(Panel4);

    B_Planilha = bigButton(ToolBar1, QStringLiteral("B_Planilha"), QStringLiteral("Planilha"),
                           QStringLiteral("Gravar o relatório numa planilha (.xlsx)"), Picture::Sheet);
    // A toolbar shows and hides an added widget through the action that wraps it, so that action
    // is kept. last() is the right one only because B_Planilha has just been appended; B_Painel is
    // later inserted before it.
    planilhaAction_ = ToolBar1->actions().last();
    // Stays hidden until offerSpreadsheet supplies something that can write the file.
    planilhaAction_->setVisible(false);
    return ToolBar1;
}

QFrame* TF_Preview::buildPagingPanel(QWidget* parent) {
    Panel2 = sunkenPanel(parent, QStringLiteral("Panel2"));
    auto* panel2Layout = captionedLayout(Panel2, QStringLiteral("Paginação"));
    auto* row = new QHBoxLayout;
    row->setSpacing(1);
    SpeedButton3 = navigationButton(Panel2, QStringLiteral("SpeedButton3"), QStringLiteral("Primeira página"),
                                    Picture::First);
    SpeedButton4 = navigationButton(Panel2, QStringLiteral("SpeedButton4"), QStringLiteral("Página anterior"),
                                    Picture::Prior);
    NumEdit1 = named(new TNumEdit(Panel2), QStringLiteral("NumEdit1"));
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setAlignment(Qt::AlignCenter);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    QFont numFont = msSansSerif8();
    numFont.setPointSize(10);
    numFont.setBold(true);
    NumEdit1->setFont(numFont);
    NumEdit1->setFixedSize(60, 25);
    NumEdit1->setValue(1);
    SpeedButton5 = navigationButton(Panel2, QStringLiteral("SpeedButton5"), QStringLiteral("Próxima página"),
                                    Picture::Next);
    SpeedButton6 = navigationButton(Panel2, QStringLiteral("SpeedButton6"), QStringLiteral("Última página"),
                                    Picture::Last);
    row->addWidget(SpeedButton3);
    row->addWidget(SpeedButton4);
    row->addWidget(NumEdit1);
    row->addWidget(SpeedButton5);
    row->addWidget(SpeedButton6);
    panel2Layout->addLayout(row);
    return Panel2;
}

QFrame* TF_Preview::buildZoomPanel(QWidget* parent) {
    Panel3 = sunkenPanel(parent, QStringLiteral("Panel3"));
    auto* panel3Layout = captionedLayout(Panel3, QStringLiteral("Zoom"));
    AdrockComboBox1 = named(new QComboBox(Panel3), QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setEditable(false);
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    // AdrockComboBox1Change finds the zoom by these very texts, so a caption changed here must
    // change in its table too. The first entry has to stay the page width, the setting the viewer
    // starts with. Filling the empty list selects entry 0, which goes unnoticed because the
    // handler is not yet connected.
    AdrockComboBox1->addItems({QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                               QStringLiteral("Tamanho Normal"), QStringLiteral("10%"), QStringLiteral("25%"),
                               QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                               QStringLiteral("150%")});
    AdrockComboBox1->setFixedHeight(25);
    panel3Layout->addWidget(AdrockComboBox1);
    return Panel3;
}

PageViewer* TF_Preview::buildViewer() {
    ppViewer1 = named(new PageViewer(this), QStringLiteral("ppViewer1"));
    QPalette viewerPalette = ppViewer1->palette();
    // Window and Base both turn dark so that the area around the pages is dark whichever of the
    // two is painted.
    viewerPalette.setColor(QPalette::Window, palette().color(QPalette::Dark));
    viewerPalette.setColor(QPalette::Base, palette().color(QPalette::Dark));
    ppViewer1->setPalette(viewerPalette);
    ppViewer1->viewport()->setAutoFillBackground(true);
    ppViewer1->viewport()->setPalette(viewerPalette);
    // Taken from the window's palette and not from the viewer's, whose Base has just been
    // darkened.
    ppViewer1->setPageColor(palette().color(QPalette::Base));
    ppViewer1->setZoomSetting(PageViewer::ZoomSetting::PageWidth);
    // The viewer never takes the keyboard; scrolling keys reach it by way of NumEdit1KeyDown.
    ppViewer1->setFocusPolicy(Qt::NoFocus);
    return ppViewer1;
}

// The viewer with the side panel on its left, the two split by a bar the user can drag.
QSplitter* TF_Preview::buildPagesArea() {
    Splitter_Paginas = named(new QSplitter(Qt::Horizontal, this), QStringLiteral("Splitter_Paginas"));
    // Dragging the bar cannot fold the panel away, only narrow it to its minimum of 120. Hiding
    // goes through showSidePanel, which keeps the button and the menu entry in step.
    Splitter_Paginas->setChildrenCollapsible(false);
    // Has to come before the side panel, which is given a reference to the viewer. The viewer
    // starts as a child of the window and moves into the splitter with addWidget.
    buildViewer();
    Panel_Lateral = new PreviewSidePanel(*ppViewer1, Splitter_Paginas);
    Panel_Lateral->setMinimumWidth(120);
    Splitter_Paginas->addWidget(Panel_Lateral);
    Splitter_Paginas->addWidget(ppViewer1);
    // When the window is resized the panel keeps its width and the viewer takes up the difference.
    Splitter_Paginas->setStretchFactor(0, 0);
    Splitter_Paginas->setStretchFactor(1, 1);
    // Room for a thumbnail and the scroll bar beside it.
    Splitter_Paginas->setSizes({PreviewSidePanel::thumbnailWidth + 70, 800});
    return Splitter_Paginas;
}

// B_Painel after the zoom (before B_Planilha) and its menu entry after "Zoom".
void TF_Preview::addSidePanelControls() {
    B_Painel = bigButton(ToolBar1, QStringLiteral("B_Painel"), QStringLiteral("Painel"),
                         QStringLiteral("Mostrar ou esconder a estrutura e as miniaturas das páginas"), Picture::Panel,
                         planilhaAction_);
    B_Painel->setCheckable(true);
    B_Painel->setChecked(true);
    PainelLateral1 = named(new QAction(QStringLiteral("Estrutura e miniaturas"), this),
                           QStringLiteral("PainelLateral1"));
    PainelLateral1->setCheckable(true);
    PainelLateral1->setChecked(true);
    PainelLateral1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    PainelLateral1->setShortcutContext(Qt::WindowShortcut);
    // insertAction places the entry before the action it is given. The menu holds Imprime1, N1,
    // Irparapgina1, Zoom1, N3 and Sair1, so Zoom1 is at 3, at(4) is the separator N3, and the
    // entry lands between them. at() needs something to follow Zoom1.
    PopupMenu1->insertAction(PopupMenu1->actions().at(PopupMenu1->actions().indexOf(Zoom1) + 1), PainelLateral1);
    addAction(PainelLateral1);
    connect(B_Painel, &QToolButton::toggled, this, [this](bool shown) { showSidePanel(shown); });
    connect(PainelLateral1, &QAction::toggled, this, [this](bool shown) { showSidePanel(shown); });
}

void TF_Preview::showSidePanel(bool shown) {
    // The button and the menu entry both report toggled to this method. Blocking them while they
    // are set alike keeps one change from calling back in here through the other.
    const QSignalBlocker button(B_Painel);
    const QSignalBlocker entry(PainelLateral1);
    B_Painel->setChecked(shown);
    PainelLateral1->setChecked(shown);
    // The focus in the panel going away with it goes back to the page box.
    if (!shown && Panel_Lateral->isAncestorOf(QApplication::focusWidget())) NumEdit1->setFocus(Qt::OtherFocusReason);
    // Hidden only after the focus test: hiding the panel first would let Qt move the focus away,
    // and the test would no longer find it inside.
    Panel_Lateral->setVisible(shown);
}

QFrame* TF_Preview::buildFindPanel() {
    Panel_Procura = named(new QFrame(this), QStringLiteral("Panel_Procura"));
    auto* findLayout = new QHBoxLayout(Panel_Procura);
    findLayout->setContentsMargins(4, 2, 4, 2);
    findLayout->addWidget(new QLabel(QStringLiteral("Procurar:"), Panel_Procura));
    auto* findBox = new FindBox(Panel_Procura);
    findBox->onEnter = ui::guardedSlot(this, [this] { findNext(); });
    findBox->onEscape = [this] { closeFind(); };
    E_Procura = named(findBox, QStringLiteral("E_Procura"));
    E_Procura->setToolTip(QStringLiteral("Enter vai à próxima ocorrência; Esc fecha"));
    findLayout->addWidget(E_Procura, 1);
    // The panel takes up no room in the layout until openFind shows it.
    Panel_Procura->hide();
    return Panel_Procura;
}

QFrame* TF_Preview::buildStatusLine() {
    Panel1 = named(new QFrame(this), QStringLiteral("Panel1"));
    Panel1->setFixedHeight(15);
    auto* statusLayout = new QHBoxLayout(Panel1);
    statusLayout->setContentsMargins(2, 0, 2, 0);
    L_Status = named(new QLabel(QStringLiteral("..."), Panel1), QStringLiteral("L_Status"));
    QFont statusFont = msSansSerif8();
    statusFont.setBold(true);
    L_Status->setFont(statusFont);
    QPalette statusPalette = L_Status->palette();
    statusPalette.setColor(QPalette::WindowText, Qt::black);
    L_Status->setPalette(statusPalette);
    statusLayout->addWidget(L_Status);
    return Panel1;
}

void TF_Preview::buildMenu() {
    PopupMenu1 = named(new QMenu(this), QStringLiteral("PopupMenu1"));
    // Each entry is also added to the window itself, because a shortcut that belongs only to a
    // closed popup menu would not fire.
    auto addEntry = [this](const QString& name, const QString& caption, const QKeySequence& keys) {
        QAction* action = named(PopupMenu1->addAction(caption), name);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        return action;
    };
    Imprime1 = addEntry(QStringLiteral("Imprime1"), QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    named(PopupMenu1->addSeparator(), QStringLiteral("N1"));
    Irparapgina1 = addEntry(QStringLiteral("Irparapgina1"), QStringLiteral("Ir para página ..."),
                            QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = addEntry(QStringLiteral("Zoom1"), QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    named(PopupMenu1->addSeparator(), QStringLiteral("N3"));
    // The shortcut is matched before the key press would reach QDialog, so Esc leaves by way of
    // B_Sair instead of QDialog's own rejection.
    Sair1 = addEntry(QStringLiteral("Sair1"), QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape));
    // Ctrl+F and F3 are the window's own keys, not the menu's entries.
    Procurar1 = named(new QAction(QStringLiteral("Procurar ..."), this), QStringLiteral("Procurar1"));
    Procurar1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    addAction(Procurar1);
    // F3: the next match of the last search, with the find box open or closed.
    ProcurarNovamente1 = named(new QAction(QStringLiteral("Procurar de novo"), this),
                               QStringLiteral("ProcurarNovamente1"));
    ProcurarNovamente1->setShortcut(QKeySequence(Qt::Key_F3));
    addAction(ProcurarNovamente1);
}

void TF_Preview::connectHandlers() {
    // Every handler runs through the library's guard.
    const auto guarded = [this](std::function<void()> handler) { return ui::guardedSlot(this, std::move(handler)); };
    connect(B_Sair, &QToolButton::clicked, this, guarded([this] { close(); }));
    connect(SpeedButton3, &QToolButton::clicked, this, guarded([this] { ppViewer1->firstPage(); }));
    connect(SpeedButton4, &QToolButton::clicked, this, guarded([this] { ppViewer1->priorPage(); }));
    connect(SpeedButton5, &QToolButton::clicked, this, guarded([this] { ppViewer1->nextPage(); }));
    connect(SpeedButton6, &QToolButton::clicked, this, guarded([this] { ppViewer1->lastPage(); }));
    connect(B_Imprime, &QToolButton::clicked, this, guarded([this] { ppViewer1->print(); }));
    connect(B_Planilha, &QToolButton::clicked, this, guarded([this] { B_PlanilhaClick(); }));
    // Clicking the button instead of calling the viewer makes the key obey the button: while the
    // pages are laid out B_Imprime is disabled, click() does nothing, and neither does Ctrl+P.
    connect(Imprime1, &QAction::triggered, B_Imprime, &QToolButton::click);
    connect(Sair1, &QAction::triggered, B_Sair, &QToolButton::click);
    connect(Irparapgina1, &QAction::triggered, this, [this] { NumEdit1->setFocus(Qt::ShortcutFocusReason); });
    connect(Zoom1, &QAction::triggered, this, [this] { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); });
    connect(Procurar1, &QAction::triggered, this, guarded([this] { openFind(); }));
    connect(ProcurarNovamente1, &QAction::triggered, this, guarded([this] { findAgain(); }));
    connect(NumEdit1, &TNumEdit::entered, this, guarded([this] { NumEdit1Enter(); }));
    connect(NumEdit1, &TNumEdit::exited, this, guarded([this] { NumEdit1Exit(); }));
    // This signal carries arguments, which guardedSlot's argumentless handlers have no place for,
    // so the guard is called directly. Capturing by reference is enough because the handler has
    // finished before the lambda returns.
    connect(NumEdit1, &TNumEdit::keyDown, this, [this](int key, Qt::KeyboardModifiers modifiers) {
        ui::runGuarded(this, [&] { NumEdit1KeyDown(key, modifiers); });
    });
    connect(AdrockComboBox1, &QComboBox::currentIndexChanged, this, guarded([this] { AdrockComboBox1Change(); }));
    connect(ppViewer1, &PageViewer::pageChanged, this, guarded([this] { ppViewer1PageChange(); }));
    connect(ppViewer1, &PageViewer::statusChanged, this, guarded([this] { ppViewer1StatusChange(); }));
}

void TF_Preview::Execute(report::Report* report) {
    // The report must be set before exec(), since showing the window is what leads to its layout:
    // showEvent, FormShow, the focus on NumEdit1, then generate().
    ppViewer1->setReport(report);
    centreOnScreen(this);  // where it goes when restored
    // Adding the flag to the present state keeps the other state bits.
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

bool TF_Preview::ExecuteArchive(const QString& path, QString* error) {
    // When the archive cannot be opened the window is not shown at all, and the caller gets false;
    // true comes back only after the user has closed the preview.
    if (!ppViewer1->openArchive(path, error)) return false;
    Executed = true;  // nothing to lay out
    centreOnScreen(this);
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
    return true;
}

QString TF_Preview::defaultArchiveName() { return files::documentsFile(QStringLiteral("ReportArchive.raf")); }

void TF_Preview::buildArchiveEntry() {
    GravarArquivo1 = named(new QAction(QStringLiteral("Gravar arquivo de relatório ..."), this),
                           QStringLiteral("GravarArquivo1"));
    GravarArquivo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    GravarArquivo1->setShortcutContext(Qt::WindowShortcut);
    // The window's own key, as Ctrl+F is: the popup menu keeps the entries it always had.
    addAction(GravarArquivo1);
    connect(GravarArquivo1, &QAction::triggered, this, ui::guardedSlot(this, [this] { GravarArquivo1Click(); }));
}

void TF_Preview::GravarArquivo1Click() {
    // Nothing is saved while pages are still being laid out, since the archive would hold only
    // part of the report, nor when there are no pages.
    if (ppViewer1->busy() || ppViewer1->pageCount() == 0) return;
    QFileDialog dialog(this, QStringLiteral("Gravar arquivo de relatório"), defaultArchiveName(),
                       QStringLiteral("Arquivo de relatório (*.raf)"));
    dialog.setObjectName(QStringLiteral("SaveDialog_Arquivo"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("raf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QString error;
    // A failed save leaves as an exception, which the guardedSlot wrapped around this handler
    // receives; cancelling the dialog above just returns.
    if (!ppViewer1->saveArchive(dialog.selectedFiles().constFirst(), &error))
        throw std::runtime_error(error.toStdString());
}

void TF_Preview::offerSpreadsheet(const QString& fileNameSuggestion,
                                  std::function<void(const QString&, const RowWritten&)> write) {
    planilhaSuggestion_ = fileNameSuggestion;
    writeSpreadsheet_ = std::move(write);
    // The test reads the member, because the parameter has been moved from by now. Passing an
    // empty function takes the button away again.
    planilhaAction_->setVisible(static_cast<bool>(writeSpreadsheet_));
}

void TF_Preview::B_PlanilhaClick() {
    if (!writeSpreadsheet_) return;
    QFileDialog dialog(this, QStringLiteral("Gravar planilha"), planilhaSuggestion_,
                       QStringLiteral("Planilha (*.xlsx)"));
    dialog.setObjectName(QStringLiteral("SaveDialog_Planilha"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // The first name is the only one used, and the list was checked for being empty just above.
    const QString fileName = dialog.selectedFiles().constFirst();
    // Set after the file dialog has closed, so the user chooses the name with the normal cursor.
    const ui::HourglassCursor hourglass;
    // The rows are read anew: their count is not known before the end.
    WorkProgress progress(this, QStringLiteral("ProgressDialog_Planilha"), QStringLiteral("Gravando a planilha"), 0,
                          [](int rows) {
                              return rows == 0 ? QStringLiteral("Gravando a planilha...")
                                               : QStringLiteral("Gravando a planilha: %1 linhas...")
                                                     .arg(locale::displayLocale().toString(rows));
                          });
    // The callback refers to the progress object on this stack frame, so the writer may use it
    // only until it returns. A cancel is thrown from inside the callback and passes through the
    // writer on its way out.
    writeSpreadsheet_(fileName, [&progress](int rows) {
        // Cancelled: the writer drops what it wrote and an earlier file stays as it was.
        if (!progress.step(rows)) throw ui::SilentAbort();
    });
}

// The common way out: close() on a dialog goes through reject(), which ends here as accept() does,
// so the viewer is stopped however the window is left.
void TF_Preview::done(int result) {
    // Leaving while the pages are laid out ends the generation at its next page.
    ppViewer1->stop();
    QDialog::done(result);
}

void TF_Preview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A restore from minimised is a spontaneous event and must not run FormShow, which would reset
    // the zoom list and start the layout over.
    if (!event->spontaneous()) FormShow();
}

void TF_Preview::contextMenuEvent(QContextMenuEvent* event) { PopupMenu1->exec(event->globalPos()); }

void TF_Preview::FormShow() {
    Executed = false;
    {
        // The viewer already starts at page width: no zoom handler here.
        const QSignalBlocker blocker(AdrockComboBox1);
        AdrockComboBox1->setCurrentIndex(0);
    }
    // Setting the focus on a box that already has it raises no event, so the handler is called by
    // hand. Otherwise the box receives the focus and its entered signal leads to the same method.
    if (NumEdit1->hasFocus()) {
        NumEdit1Enter();
    } else {
        NumEdit1->setFocus(Qt::OtherFocusReason);
    }
}

void TF_Preview::NumEdit1Enter() {
    if (Executed) return;
    // Set before the timer is started, so leaving and re-entering the box does not schedule a
    // second layout. FormShow clears it for the next show.
    Executed = true;
    // Laid out once the window is up: page 1 shows as soon as it is ready.
    QTimer::singleShot(0, this, [this] {
        // The timer fires from the event loop, after the guard around NumEdit1Enter has ended, so
        // the layout needs a guard of its own. Having the window as context drops the call if the
        // window is destroyed first.
        ui::runGuarded(this, [this] {
            ui::HourglassCursor hourglass;
            ppViewer1->generate();
        });
    });
}

// Runs when the box loses the focus and again for Enter. The value goes through locale-free text
// so that a fraction is refused instead of cut: 12 becomes "12" and passes, while 2.5 would become
// "2.5", fail toInt and raise the error.
void TF_Preview::NumEdit1Exit() {
    const QString text = QLocale::c().toString(NumEdit1->value(), 'g', QLocale::FloatingPointShortest);
    bool ok = false;
    const int page = text.toInt(&ok);
    if (!ok) throw std::runtime_error(QStringLiteral("'%1' não é um valor inteiro válido").arg(text).toStdString());
    ppViewer1->gotoPage(page);
}

// The page box forwards its keys here. The keypad flag is masked out when testing for Ctrl, so
// Home and End on the numeric keypad count like the others; with Ctrl they go to the first or last
// page, without it they scroll.
void TF_Preview::NumEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // Ctrl alone: no other modifier and no mouse button.
    const bool ctrl = (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier &&
                      QApplication::mouseButtons() == Qt::NoButton;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: NumEdit1Exit(); break;
    case Qt::Key_PageUp: ppViewer1->pageUp(); break;
    case Qt::Key_PageDown: ppViewer1->pageDown(); break;
    case Qt::Key_End:
        if (ctrl) {
            ppViewer1->lastPage();
        } else {
            ppViewer1->scrollToBottom();
        }
        break;
    case Qt::Key_Home:
        if (ctrl) {
            ppViewer1->firstPage();
        } else {
            ppViewer1->scrollToTop();
        }
        break;
    // The arguments are horizontal and vertical steps, negative to the left and upwards.
    case Qt::Key_Left: ppViewer1->scrollSteps(-1, 0); break;
    case Qt::Key_Right: ppViewer1->scrollSteps(1, 0); break;
    case Qt::Key_Up: ppViewer1->scrollSteps(0, -1); break;
    case Qt::Key_Down: ppViewer1->scrollSteps(0, 1); break;
    default: break;
    }
}

void TF_Preview::AdrockComboBox1Change() {
    // The percentage counts only for the Percentage setting; the two fitting modes carry 0, which
    // is not read.
    struct Entry {
        const char* text;
        PageViewer::ZoomSetting setting;
        int percentage;
    };
    static const Entry entries[] = {
        {"Largura da Página", PageViewer::ZoomSetting::PageWidth, 0},
        {"Página Inteira", PageViewer::ZoomSetting::WholePage, 0},
        {"Tamanho Normal", PageViewer::ZoomSetting::Percentage, 100},
        {"10%", PageViewer::ZoomSetting::Percentage, 10},
        {"25%", PageViewer::ZoomSetting::Percentage, 25},
        {"50%", PageViewer::ZoomSetting::Percentage, 50},
        {"75%", PageViewer::ZoomSetting::Percentage, 75},
        {"100%", PageViewer::ZoomSetting::Percentage, 100},
        {"150%", PageViewer::ZoomSetting::Percentage, 150},
    };
    const QString current = AdrockComboBox1->currentText();
    for (const Entry& entry : entries) {
        // The captions have accents, so the table's bytes are decoded as UTF-8; comparing "Página
        // Inteira" as Latin-1 would not match. A text missing from the table leaves the zoom as it
        // was.
        if (current != QString::fromUtf8(entry.text)) continue;
        if (entry.setting == PageViewer::ZoomSetting::Percentage) {
            ppViewer1->setZoomPercentage(entry.percentage);
        } else {
            ppViewer1->setZoomSetting(entry.setting);
        }
        break;
    }
    // With the focus back in the page box, the arrow keys scroll the page again instead of
    // changing the zoom.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::ppViewer1PageChange() { NumEdit1->setValue(ppViewer1->absolutePageNo()); }

void TF_Preview::ppViewer1StatusChange() {
    // Overwrites whatever findNext left in the label, so a search message lasts only until the
    // viewer's next status change.
    L_Status->setText(ppViewer1->status());
    // While the pages are being laid out the report's rows may hold the connection: the
    // spreadsheet, which reads them anew, waits until they are done; printing, which prints the
    // pages laid out, likewise.
    B_Planilha->setEnabled(!ppViewer1->busy());
    B_Imprime->setEnabled(!ppViewer1->busy());
}

void TF_Preview::openFind() {
    // Shown first, because a hidden box cannot take the focus yet. Selecting the old text lets the
    // user type over it or press Enter to search for it again.
    Panel_Procura->show();
    E_Procura->setFocus(Qt::ShortcutFocusReason);
    E_Procura->selectAll();
}

void TF_Preview::findNext() {
    const QString text = E_Procura->text();
    if (text.isEmpty()) return;
    switch (ppViewer1->findText(text)) {
    case PageViewer::FindResult::Found: break;
    // The match was found after the search went round to page 1; the viewer's own status is kept
    // in front of that notice.
    case PageViewer::FindResult::FoundFromStart:
        L_Status->setText(
            QStringLiteral("%1 - fim do relatório: a busca continuou da página 1").arg(ppViewer1->status()));
        break;
    case PageViewer::FindResult::Cancelled:
        L_Status->setText(QStringLiteral("Busca de \"%1\" cancelada").arg(text));
        break;
    case PageViewer::FindResult::NotFound:
        // While the layout is running the text may still turn up on a later page, so the message
        // speaks only of the pages that are ready.
        L_Status->setText(ppViewer1->busy() ? QStringLiteral("\"%1\" não encontrado nas páginas prontas").arg(text)
                                            : QStringLiteral("\"%1\" não encontrado no relatório").arg(text));
        QApplication::beep();
        break;
    }
}

void TF_Preview::findAgain() {
    // With nothing to repeat, F3 opens the box. closeFind only hides the box and keeps its text,
    // which is how F3 can go on searching after it is closed.
    if (E_Procura->text().isEmpty()) {
        openFind();
        return;
    }
    findNext();
}

void TF_Preview::closeFind() {
    Panel_Procura->hide();
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

bool TF_Preview::previewKey(QWidget* focused, QKeyEvent* key) {
    // Inside the find box Ctrl+Z stays the box's own undo; anywhere else in the window it goes to
    // the zoom list.
    if (focused == E_Procura) return false;
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+Z passes through. Returning true consumes
    // the key, which keeps the page box from undoing its text as well.
    if (key->key() == Qt::Key_Z && key->modifiers() == Qt::ControlModifier) {
        Zoom1->trigger();
        return true;
    }
    return false;
}

}  // namespace vorka::forms
