#pragma once

#include <QIcon>
#include <QList>
#include <QObject>

// Pictures numbered from 0, shared by command lists, toolbars and menus.
class ImageList : public QObject {
    Q_OBJECT
public:
    explicit ImageList(QObject* parent = nullptr,
                       const QString& name = QStringLiteral("ImageList"));

    int Add(const QIcon& icon); // its index
    int Count() const { return static_cast<int>(icons.size()); }
    // The picture at the index; a null icon outside the list (index -1 = no picture).
    QIcon Icon(int index) const;

private:
    QList<QIcon> icons;
};
