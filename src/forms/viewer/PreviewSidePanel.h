#pragma once

#include <QTabWidget>
#include <vector>

class QListView;
class QModelIndex;
class QTreeWidget;
class QTreeWidgetItem;

namespace vorka::forms {

class PageViewer;
class ThumbnailModel;

// The preview's side panel beside its page viewer, with two tabs:
// - "Estrutura": a node per group as the layout's groups nest (those whose header prints
//   something), the innermost holding a node per page it spans; a layout without groups gives a
//   node per page. Filled as the pages are laid out.
// - "Miniaturas": small pictures of the pages, drawn from the viewer's pages only as they come
//   into view and only a few kept, so that a long report costs no more memory per page; the page
//   shown is the one selected.
// A click or Enter on a node shows its page (a group's at the place its header prints); on a
// picture, its page. Arrows move without leaving the page shown.
class PreviewSidePanel : public QTabWidget {
    Q_OBJECT
public:
    explicit PreviewSidePanel(PageViewer& viewer, QWidget* parent = nullptr);
    ~PreviewSidePanel() override;

    QTreeWidget* outline() const { return outline_; }
    QListView* thumbnails() const { return thumbnails_; }
    // How many thumbnails are drawn and kept now.
    int thumbnailsDrawn() const;

    // The width of a thumbnail, in pixels.
    static constexpr int thumbnailWidth = 120;
    // How many drawn thumbnails are kept.
    static constexpr int thumbnailsKept = 48;

    // Data of a node: the page it shows and where (mm from the paper's top).
    static constexpr int PageRole = Qt::UserRole;
    static constexpr int TopRole = Qt::UserRole + 1;

private:
    void restart();
    void addPages(int finishedPages);
    void addPageNode(QTreeWidgetItem* parent, int page, double topMm);
    void closeLeaf();
    void showNode(QTreeWidgetItem* item);
    void showThumbnail(const QModelIndex& index);
    void markCurrentPage();

    PageViewer& viewer_;
    QTreeWidget* outline_;
    QListView* thumbnails_;
    ThumbnailModel* model_;

    // The outline's filling: the pages and groups placed so far.
    bool grouped_ = false;
    int pagesDone_ = 0;
    size_t groupsDone_ = 0;
    struct Open {
        int level;
        QTreeWidgetItem* item;
        int firstPage;
    };
    std::vector<Open> open_;  // outermost first
    // The innermost group opened last, while no inner group has opened in it: it takes the pages.
    QTreeWidgetItem* leaf_ = nullptr;
    int leafLastPage_ = 0;  // the last page node it has
};

}  // namespace vorka::forms
