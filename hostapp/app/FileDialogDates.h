#pragma once

#include <QObject>

// Qt's file dialog writes its 修改日期 column in the system's locale, English on a desktop
// that runs in C or English, while the rest of the dialog is Chinese. Installed on the
// application, this filter gives every file dialog, as it is shown, a view of its entries
// with the dates in the application's locale.
class FileDialogDates : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
