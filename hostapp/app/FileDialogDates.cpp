#include "hostapp/app/FileDialogDates.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace {
constexpr int dateColumn = 3; // QFileSystemModel: name, size, type, date modified

class LocaleDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files && role == Qt::DisplayRole && index.column() == dateColumn)
            return QLocale().toString(files->lastModified(mapToSource(index)),
                                      QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};
} // namespace

bool FileDialogDates::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show)
        if (auto* dialog = qobject_cast<QFileDialog*>(watched))
            if (!dynamic_cast<LocaleDates*>(dialog->proxyModel()))
                dialog->setProxyModel(new LocaleDates(dialog)); // the dialog owns it
    return QObject::eventFilter(watched, event);
}
