#pragma once

#include "hostapp/store/Store.h"

#include <QDialog>

class QTableWidget;
class QTableWidgetItem;
class TaHostServices;

// The system parameters the module reads, one per row: the global value and the value of
// each book, in plain text. The store encrypts the names registered as encrypted. Only
// changed cells are written, so a book without a value of its own keeps using the global one;
// such a cell shows the global value in grey italics. "恢复继承全局" removes the current
// cell's own value when saved.
class SysParamsDialog : public QDialog {
public:
    struct ParamDecl {
        const char* name;
        const char* meaning;
        bool perBook;
        const char* pattern; // what a value must match
    };
    static const QList<ParamDecl>& Params();

    SysParamsDialog(Store& store, TaHostServices& host, QWidget* parent = nullptr);

    // Checks and writes the changed cells; false (with a message, nothing written) when a
    // value is refused.
    bool Save();

private:
    void Fill();
    QTableWidgetItem* ValueItem(int book, const QString& name) const;
    void InheritCurrent();
    void UserEdited(QTableWidgetItem* item);
    QString Method(const QString& name) const;
    int BookOfColumn(int column) const;

    Store& store;
    TaHostServices& host;
    QList<BookInfo> books;
    std::optional<QMap<QString, int>> methods; // registered encryption methods by name
    QTableWidget* gridParams = nullptr;
};

// Opens the dialog for an administrator; refuses anyone else with a message.
void EditSystemParameters(Store& store, TaHostServices& host, QWidget* parent);
