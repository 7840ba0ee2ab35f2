/*
 * Keeps icons in a list that only grows, so an index handed out by Add stays valid.
 */
#include "platform/toolkit/ImageList.h"

ImageList::ImageList(QObject* parent, const QString& name) : QObject(parent) {
    setObjectName(name);
}

int ImageList::Add(const QIcon& icon) {
    icons.append(icon);
    return Count() - 1;
}

QIcon ImageList::Icon(int index) const {
    return index >= 0 && index < Count() ? icons.at(index) : QIcon();
}
