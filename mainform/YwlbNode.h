#pragma once

#include "mainform/BusinessCatalogue.h"

#include <QPointer>
#include <QString>
#include <QTreeWidgetItem>

class ImageList;
class TBaseListFrame;

// A node of the business-type tree. A type node carries its code, its creation function and,
// once the type was first selected, its list frame; a group node carries none of them.
class TYwlbNode : public QTreeWidgetItem {
public:
    static constexpr int NodeType = QTreeWidgetItem::UserType + 1;
    static constexpr int GroupImage = 1;
    static constexpr int TypeImage = 2;
    static constexpr int SelectedTypeImage = 3;

    // A group node: image 1, normal and selected.
    TYwlbNode(const QString& caption, const ImageList* images);
    // A type node: image 2, and 3 while selected.
    TYwlbNode(const QString& caption, const QString& code, CreateFrameFunc create,
              const ImageList* images);

    QString Code() const { return code; }
    CreateFrameFunc CreateFunc() const { return create; }
    TBaseListFrame* Frame() const;
    void SetFrame(TBaseListFrame* value);
    // Only a node with a creation function or a frame may be selected.
    bool IsSelectable() const;

    int ImageIndex() const { return imageIndex; }
    int SelectedIndex() const { return selectedIndex; }

private:
    void SetImages(int normal, int selected, const ImageList* images);

    QString code;
    CreateFrameFunc create = nullptr;
    QPointer<TBaseListFrame> frame;
    int imageIndex = -1;
    int selectedIndex = -1;
};

// The node behind a tree item, or null.
TYwlbNode* AsYwlbNode(QTreeWidgetItem* item);
