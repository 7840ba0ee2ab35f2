#pragma once

#include "mainform/BusinessCatalogue.h"

#include <QList>
#include <QTreeWidget>

#include <functional>

class ImageList;
class TYwlbNode;

// The business-type tree (tvYwlb): groups and types in catalogue order, always fully
// expanded, and a selection that only type nodes may take.
class TYwlbTree : public QTreeWidget {
    Q_OBJECT
public:
    // Asked before a node becomes the selected one; false refuses the change.
    using ChangingHandler = std::function<bool(TYwlbNode* node)>;

    explicit TYwlbTree(QWidget* parent = nullptr);

    void SetOnChanging(ChangingHandler handler) { onChanging = std::move(handler); }
    const ImageList* Images() const { return images; }

    // Removes every node and adds the catalogue's entries in order, all expanded; answers
    // the first type node, or null when no entry has a creation function.
    TYwlbNode* Fill(const BusinessCatalogue& catalogue);
    // Adds a type under its group path (created as needed); null, adding nothing, without
    // a creation function.
    TYwlbNode* AddBusinessType(const QString& groupPath, const QString& caption,
                               const QString& code, CreateFrameFunc create);
    // The group node for one path piece: the last node under parent (anywhere in the tree
    // without one) whose text is exactly the caption, else a new last child.
    TYwlbNode* FindOrAddGroup(const QString& caption, TYwlbNode* parent);

    // Every node, parents before their children, in tree order.
    QList<TYwlbNode*> Nodes() const;
    TYwlbNode* CurrentNode() const;

signals:
    // tvYwlbChange: a node became the selected one (null when the tree was emptied).
    void Change(TYwlbNode* node);

private:
    class ChangingGuard;
    friend class ChangingGuard;

    bool MayBecomeCurrent(const QModelIndex& index) const;
    bool MayBeSelected(const QModelIndex& index) const;
    void tvYwlbCollapsing(QTreeWidgetItem* item);

    ImageList* images;
    ChangingHandler onChanging;
    TYwlbNode* firstType = nullptr;
};

// The 20 by 20 pictures of the tree: 1 group, 2 type, 3 selected type.
void FillTreeImages(ImageList* images);
