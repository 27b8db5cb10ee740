/*
 * Fills the two tabs beside the page viewer, a tree of groups and pages and a list of page
 * pictures, while a report is being laid out. The viewer's signals drive it: a start empties both
 * tabs, more finished pages extend them, and a page change moves the selection in the pictures.
 * The tree is built incrementally, with counters remembering how many pages and groups are already
 * placed, so a start has to come before the pages of another report. In the other direction, a
 * click or Enter sends the viewer to the page or place stored with the node or picture.
 */
#include "forms/viewer/PreviewSidePanel.h"

#include "forms/viewer/PageViewer.h"

#include "platform/report/Report.h"

#include <QAbstractListModel>
#include <QCache>
#include <QHeaderView>
#include <QListView>
#include <QPixmap>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

namespace vorka::forms {

namespace {
// A group starting lower than this below the top of the body leaves room for its predecessor's
// last rows on that page (mm).
constexpr double placeTolerance = 0.5;
}  // namespace

// The pages as pictures, each drawn when a view first asks for it; only the last few drawn are
// kept.
class ThumbnailModel : public QAbstractListModel {
public:
    explicit ThumbnailModel(PageViewer& viewer, QObject* parent) : QAbstractListModel(parent), viewer_(viewer) {
        // Pictures are inserted at the default cost of 1, so the maximum cost is a count of
        // pictures; beyond it QCache deletes the least recently used.
        drawn_.setMaxCost(PreviewSidePanel::thumbnailsKept);
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : pages_; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= pages_) return {};
        const int page = index.row() + 1;
        switch (role) {
        case Qt::DisplayRole: return QString::number(page);
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole: return QStringLiteral("Página %1").arg(page);
        case Qt::DecorationRole: {
            if (const QPixmap* kept = drawn_.object(page)) return *kept;
            auto* pixmap = new QPixmap(QPixmap::fromImage(viewer_.pageImage(page, PreviewSidePanel::thumbnailWidth)));
            // The cache owns the pointer once it is inserted and may delete it, so the value to
            // return is copied first. The copy shares the pixels and costs little.
            const QPixmap shown = *pixmap;
            drawn_.insert(page, pixmap);
            return shown;
        }
        case PreviewSidePanel::PageRole: return page;
        default: return {};
        }
    }

    // A generation started: no pages, and none drawn.
    void restart() {
        beginResetModel();
        pages_ = 0;
        // The pictures are kept by page number alone, so page 1 of the next report would otherwise
        // show the old page 1.
        drawn_.clear();
        endResetModel();
    }

    // Rows are only appended here; a count that doesn't grow is ignored. Going from 5 to 8 pages
    // announces rows 5 to 7, as the last row given is inclusive.
    void setPages(int pages) {
        if (pages <= pages_) return;
        beginInsertRows({}, pages_, pages - 1);
        pages_ = pages;
        endInsertRows();
    }

    // How many drawn pictures are kept now (at most thumbnailsKept).
    int keptCount() const { return static_cast<int>(drawn_.count()); }

private:
    PageViewer& viewer_;
    int pages_ = 0;
    // Mutable because data() is const and yet stores what it draws.
    mutable QCache<int, QPixmap> drawn_;
};

PreviewSidePanel::PreviewSidePanel(PageViewer& viewer, QWidget* parent) : QTabWidget(parent), viewer_(viewer) {
    setObjectName(QStringLiteral("Panel_Lateral"));
    setDocumentMode(true);

    outline_ = new QTreeWidget(this);
    outline_->setObjectName(QStringLiteral("TV_Estrutura"));
    outline_->setHeaderHidden(true);
    outline_->setColumnCount(1);
    outline_->setUniformRowHeights(true);
    outline_->setSelectionMode(QAbstractItemView::SingleSelection);
    outline_->setFocusPolicy(Qt::StrongFocus);
    outline_->setToolTip(QStringLiteral("Enter ou um clique mostra a página"));
    outline_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    addTab(outline_, QStringLiteral("Estrutura"));

    thumbnails_ = new QListView(this);
    thumbnails_->setObjectName(QStringLiteral("LV_Miniaturas"));
    // Parented to the panel, which deletes it: a view doesn't own its model.
    model_ = new ThumbnailModel(viewer_, this);
    thumbnails_->setModel(model_);
    thumbnails_->setViewMode(QListView::IconMode);
    thumbnails_->setMovement(QListView::Static);
    thumbnails_->setResizeMode(QListView::Adjust);
    thumbnails_->setUniformItemSizes(true);
    thumbnails_->setSelectionMode(QAbstractItemView::SingleSelection);
    thumbnails_->setFocusPolicy(Qt::StrongFocus);
    thumbnails_->setSpacing(6);
    addTab(thumbnails_, QStringLiteral("Miniaturas"));

    connect(&viewer_, &PageViewer::pagesStarted, this, &PreviewSidePanel::restart);
    connect(&viewer_, &PageViewer::pagesAdded, this, &PreviewSidePanel::addPages);
    connect(&viewer_, &PageViewer::pageChanged, this, &PreviewSidePanel::markCurrentPage);
    // A click or Enter shows the page; the arrows only move.
    connect(outline_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { showNode(item); });
    connect(outline_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { showNode(item); });
    connect(thumbnails_, &QListView::clicked, this, &PreviewSidePanel::showThumbnail);
    connect(thumbnails_, &QListView::activated, this, &PreviewSidePanel::showThumbnail);
    // Gives the pictures their size before any generation has started.
    restart();
}

PreviewSidePanel::~PreviewSidePanel() = default;

int PreviewSidePanel::thumbnailsDrawn() const { return model_->keptCount(); }

void PreviewSidePanel::restart() {
    outline_->clear();
    // These entries and leaf_ point at tree items that the clear has just deleted, so they have to
    // be reset with it.
    open_.clear();
    leaf_ = nullptr;
    leafLastPage_ = 0;
    pagesDone_ = 0;
    groupsDone_ = 0;
    grouped_ = false;
    QSizeF paper = report::PageSetup{}.paperSizeMm();
    if (const report::Report* report = viewer_.report()) {
        paper = report->page.paperSizeMm();
        for (const auto& group : report->groups()) grouped_ = grouped_ || !group->header.empty();
    }
    model_->restart();
    // The height follows the paper's proportions: 210 x 297 mm gives 120 x 170 pixels.
    const QSize icon(thumbnailWidth, qRound(thumbnailWidth * paper.height() / paper.width()));
    thumbnails_->setIconSize(icon);
    thumbnails_->setGridSize(icon + QSize(16, fontMetrics().height() + 12));
}

void PreviewSidePanel::addPageNode(QTreeWidgetItem* parent, int page, double topMm) {
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(outline_);
    node->setText(0, QStringLiteral("Página %1").arg(page));
    node->setData(0, PageRole, page);
    node->setData(0, TopRole, topMm);
}

// Takes up after the last page placed. For each page it first opens the groups that start there,
// then gives the innermost open group a node for that page.
void PreviewSidePanel::addPages(int finishedPages) {
    const std::vector<report::OutlineEntry>& starts = viewer_.outline();
    for (int page = pagesDone_ + 1; page <= finishedPages; ++page) {
        // The outline may already hold groups of a page still being laid out; they wait here until
        // that page is finished.
        while (groupsDone_ < starts.size() && starts[groupsDone_].page <= page) {
            const report::OutlineEntry& start = starts[groupsDone_++];
            // A deeper group doesn't end the leaf, so it adds no page node here. Example: a group
            // opened on page 2 and followed by one of its level on page 4 has nodes for pages 2
            // and 3 already, and gets one for page 4 only if the follower starts more than 0.5 mm
            // below the body's top.
            if (leaf_ && open_.back().level >= start.level && leafLastPage_ < page) {
                // The group that ends here has rows on this page when it started here, or when
                // the next one starts below the top of the body.
                if (open_.back().firstPage == page || start.top > viewer_.bodyTopMm(start.level) + placeTolerance)
                    addPageNode(leaf_, page, open_.back().firstPage == page ? leaf_->data(0, TopRole).toDouble() : 0.0);
            }
            while (!open_.empty() && open_.back().level >= start.level) open_.pop_back();
            // What is left open encloses the new group: with levels 0, 1 and 2 open, a start at
            // level 1 closes 2 and 1 and goes under 0.
            QTreeWidgetItem* parent = open_.empty() ? nullptr : open_.back().item;
            auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(outline_);
            item->setText(0, start.title);
            item->setToolTip(0, start.title);
            item->setData(0, PageRole, start.page);
            item->setData(0, TopRole, start.top);
            open_.push_back({start.level, item, page});
            leaf_ = item;
            // Zero lets the new leaf get its own node for this page, even when the group before it
            // has one too.
            leafLastPage_ = 0;
        }
        if (leaf_ && leafLastPage_ < page) {
            // On its first page the node leads to the group's header, on later pages to the top of
            // the paper.
            addPageNode(leaf_, page, open_.back().firstPage == page ? leaf_->data(0, TopRole).toDouble() : 0.0);
            leafLastPage_ = page;
        }
        if (!grouped_) addPageNode(nullptr, page, 0.0);
    }
    pagesDone_ = std::max(pagesDone_, finishedPages);
    model_->setPages(finishedPages);
    // A page change that arrived before its row existed selected nothing, so the selection is made
    // up for here.
    if (viewer_.absolutePageNo() > 0 && !thumbnails_->currentIndex().isValid()) markCurrentPage();
}

void PreviewSidePanel::showNode(QTreeWidgetItem* item) {
    if (!item) return;
    viewer_.showPlace(item->data(0, PageRole).toInt(), item->data(0, TopRole).toDouble());
}

void PreviewSidePanel::showThumbnail(const QModelIndex& index) {
    if (index.isValid()) viewer_.gotoPage(index.row() + 1);
}

// Selecting from code emits neither clicked nor activated, so this doesn't send the viewer
// anywhere in turn.
void PreviewSidePanel::markCurrentPage() {
    const int page = viewer_.absolutePageNo();
    if (page < 1 || page > model_->rowCount()) return;
    const QModelIndex index = model_->index(page - 1);
    if (thumbnails_->currentIndex() != index) thumbnails_->setCurrentIndex(index);
    thumbnails_->scrollTo(index);
}

}  // namespace vorka::forms
