/*
 * Implements the tree items that tie a business type to its lazily created list frame. The node
 * only refers to the frame: whoever removes nodes must delete their frames first, as the form
 * does.
 */
#include "mainform/YwlbNode.h"

#include "framework/Base_ListFrame.h"
#include "platform/toolkit/ImageList.h"

TYwlbNode::TYwlbNode(const QString& caption, const ImageList* images)
    : QTreeWidgetItem(QStringList{caption}, NodeType) {
    SetImages(GroupImage, GroupImage, images);
}

TYwlbNode::TYwlbNode(const QString& caption, const QString& code, CreateFrameFunc create,
                     const ImageList* images)
    : QTreeWidgetItem(QStringList{caption}, NodeType), code(code), create(create) {
    SetImages(TypeImage, SelectedTypeImage, images);
}

TBaseListFrame* TYwlbNode::Frame() const {
    return frame;
}

void TYwlbNode::SetFrame(TBaseListFrame* value) {
    frame = value;
}

bool TYwlbNode::IsSelectable() const {
    return create || frame;
}

void TYwlbNode::SetImages(int normal, int selected, const ImageList* images) {
    imageIndex = normal;
    selectedIndex = selected;
    if (!images)
        return;
    // The view paints a selected item's icon in its Selected mode.
    QIcon icon;
    // Each stored size is copied under its own mode; without Selected pixmaps Qt would derive the
    // selected look from the normal picture.
    for (const QSize& size : images->Icon(normal).availableSizes())
        icon.addPixmap(images->Icon(normal).pixmap(size), QIcon::Normal);
    for (const QSize& size : images->Icon(selected).availableSizes())
        icon.addPixmap(images->Icon(selected).pixmap(size), QIcon::Selected);
    setIcon(0, icon);
}

TYwlbNode* AsYwlbNode(QTreeWidgetItem* item) {
    // Both constructors pass NodeType, so the type check is what makes the static cast valid; a
    // null item gives null.
    return item && item->type() == TYwlbNode::NodeType ? static_cast<TYwlbNode*>(item) : nullptr;
}
