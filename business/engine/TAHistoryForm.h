#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QTableWidget;

// One line of a record's history as the user reads it. The time, user and action stand on
// the first line of a change only; the lines below it carry its further fields.
struct TAHistoryLine {
    QString time;
    QString user;
    QString action;
    QString field;
    QString before;
    QString after;
};

// The read-only window of a record's history: a grid of its changes, oldest first, and 关闭.
// Escape closes it too.
class TTAHistoryForm : public QDialog {
    Q_OBJECT
public:
    TTAHistoryForm(const QString& displayName, const QList<TAHistoryLine>& lines,
                   QWidget* parent = nullptr);

    QTableWidget* gridHistory = nullptr;
    QLabel* lblEmpty = nullptr;
    QPushButton* BBtnClose = nullptr;

private:
    void Fill(const QList<TAHistoryLine>& lines);
};
