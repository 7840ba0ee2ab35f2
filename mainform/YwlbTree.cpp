/*
 * Shows the business types as a permanently expanded tree in which group nodes cannot be picked. A
 * replacement selection model stands between the view and every change of current item: it asks
 * MayBecomeCurrent, which consults the owner's handler, and once the change is made the tree emits
 * Change. Fill rebuilds the nodes from a catalogue through AddBusinessType, which finds or creates
 * the groups on the way. The pictures are drawn in code and addressed by their position in the
 * image list.
 */
#include "mainform/YwlbTree.h"

#include "mainform/YwlbNode.h"
#include "platform/toolkit/ImageList.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPixmap>
#include <QScopeGuard>

// Refuses that a group node becomes current or selected, before the view changes anything.
class TYwlbTree::ChangingGuard : public QItemSelectionModel {
public:
    explicit ChangingGuard(TYwlbTree* tree)
        : QItemSelectionModel(tree->model(), tree), tree(tree) {}

    using QItemSelectionModel::select;

    void setCurrentIndex(const QModelIndex& index, SelectionFlags command) override {
        // Setting the same index again passes without asking, so the owner's handler runs only for
        // a real change.
        if (index != currentIndex() && !tree->MayBecomeCurrent(index))
            return;
        QItemSelectionModel::setCurrentIndex(index, command);
    }

    void select(const QItemSelection& selection, SelectionFlags command) override {
        // One group node in the selection refuses all of it. The owner's handler is not asked
        // here, only whether the nodes are selectable.
        for (const QModelIndex& index : selection.indexes())
            if (!tree->MayBeSelected(index))
                return;
        QItemSelectionModel::select(selection, command);
    }

private:
    TYwlbTree* tree;
};

namespace {
constexpr int kImageSize = 20;

QPixmap Blank() {
    QPixmap pixmap(kImageSize, kImageSize);
    // A new pixmap has undefined content until it is filled.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap Folder() {
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    painter.setPen(QColor(150, 110, 20));
    painter.setBrush(QColor(250, 210, 90));
    painter.drawRect(2, 4, 7, 3);
    painter.drawRect(2, 6, 15, 10);
    return pixmap;
}

QPixmap Page(const QColor& paper, const QColor& lines) {
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    painter.setPen(QColor(90, 90, 90));
    painter.setBrush(paper);
    painter.drawRect(4, 2, 11, 15);
    painter.setPen(lines);
    // Draws three text lines, at y = 6, 9 and 12; the next step, 15, is past the limit.
    for (int y = 6; y <= 14; y += 3)
        painter.drawLine(6, y, 13, y);
    return pixmap;
}
} // namespace

void FillTreeImages(ImageList* images) {
    // The order of adding fixes the indexes: 0 blank, then 1 to 3 as GroupImage, TypeImage and
    // SelectedTypeImage expect.
    images->Add(QIcon(Blank()));
    images->Add(QIcon(Folder()));
    images->Add(QIcon(Page(Qt::white, QColor(120, 120, 120))));
    images->Add(QIcon(Page(QColor(255, 240, 170), QColor(200, 40, 40))));
}

TYwlbTree::TYwlbTree(QWidget* parent)
    : QTreeWidget(parent), images(new ImageList(this, QStringLiteral("ImageList1"))) {
    setObjectName(QStringLiteral("tvYwlb"));
    FillTreeImages(images);
    header()->hide();
    setColumnCount(1);
    setIndentation(23);
    setIconSize(QSize(kImageSize, kImageSize));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRootIsDecorated(false);
    setSortingEnabled(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    // The view does not delete a selection model it is made to give up, so the old one is kept in
    // hand and deleted after the switch.
    QItemSelectionModel* own = selectionModel();
    auto* guard = new ChangingGuard(this);
    setSelectionModel(guard);
    delete own;
    // QTreeWidget's currentItemChanged stays with the selection model it was built with.
    connect(guard, &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        emit Change(AsYwlbNode(itemFromIndex(current)));
    });
    connect(this, &QTreeWidget::itemCollapsed, this, &TYwlbTree::tvYwlbCollapsing);
}

void TYwlbTree::tvYwlbCollapsing(QTreeWidgetItem* item) {
    // Nodes are never collapsed.
    expandItem(item);
}

bool TYwlbTree::MayBecomeCurrent(const QModelIndex& index) const {
    // An invalid index means no current item; it passes without the handler, which expects a node.
    if (!index.isValid())
        return true;
    TYwlbNode* node = AsYwlbNode(itemFromIndex(index));
    if (!node || !node->IsSelectable())
        return false;
    return !onChanging || onChanging(node);
}

bool TYwlbTree::MayBeSelected(const QModelIndex& index) const {
    const TYwlbNode* node = AsYwlbNode(itemFromIndex(index));
    return node && node->IsSelectable();
}

TYwlbNode* TYwlbTree::Fill(const BusinessCatalogue& catalogue) {
    setUpdatesEnabled(false);
    // Runs on every way out, so painting resumes only once the new nodes are expanded.
    const auto resume = qScopeGuard([this] {
        expandAll();
        setUpdatesEnabled(true);
    });
    clear();
    // clear() has deleted the node this pointed to, and AddBusinessType sets it only while it is
    // null.
    firstType = nullptr;
    for (const BusinessCatalogueEntry& entry : catalogue)
        AddBusinessType(entry.groupPath, entry.caption, entry.code, entry.create);
    return firstType;
}

TYwlbNode* TYwlbTree::AddBusinessType(const QString& groupPath, const QString& caption,
                                      const QString& code, CreateFrameFunc create) {
    if (!create)
        return nullptr;
    TYwlbNode* parent = nullptr;
    const QString path = groupPath.trimmed();
    // Each piece becomes the parent of the next. Only the ends of the whole path are trimmed: "A|
    // B" gives a group "A" holding " B", with its blank.
    if (!path.isEmpty())
        for (const QString& piece : path.split(QLatin1Char('|')))
            parent = FindOrAddGroup(piece, parent);
    auto* node = new TYwlbNode(caption, code, create, images);
    if (parent)
        parent->addChild(node);
    else
        addTopLevelItem(node);
    if (!firstType)
        firstType = node;
    return node;
}

TYwlbNode* TYwlbTree::FindOrAddGroup(const QString& caption, TYwlbNode* parent) {
    if (parent) {
        // Searches direct children only, from the last backwards.
        for (int i = parent->childCount() - 1; i >= 0; --i)
            if (TYwlbNode* child = AsYwlbNode(parent->child(i)); child && child->text(0) == caption)
                return child;
    } else {
        // Without a parent every level is searched: if "A|B" exists, the path "B" reuses the B
        // under A instead of adding a top-level one.
        const QList<TYwlbNode*> nodes = Nodes();
        for (auto it = nodes.crbegin(); it != nodes.crend(); ++it)
            if ((*it)->text(0) == caption)
                return *it;
    }
    auto* group = new TYwlbNode(caption, images);
    if (parent)
        parent->addChild(group);
    else
        addTopLevelItem(group);
    return group;
}

QList<TYwlbNode*> TYwlbTree::Nodes() const {
    QList<TYwlbNode*> nodes;
    // The iterator takes a non-const tree, though the walk changes nothing.
    for (QTreeWidgetItemIterator it(const_cast<TYwlbTree*>(this)); *it; ++it)
        if (TYwlbNode* node = AsYwlbNode(*it))
            nodes.append(node);
    return nodes;
}

TYwlbNode* TYwlbTree::CurrentNode() const {
    return AsYwlbNode(currentItem());
}
