#pragma once

#include "business/import/ImportPreview.h"

#include <QAbstractTableModel>
#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

// The rows of a preview, one line each: a tick, the file's row number, 可导入 or the reasons,
// then the values read from the matched columns. Only rows that can be imported take a tick.
class TImportPreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int TickColumn = 0;
    static constexpr int LineColumn = 1;
    static constexpr int StateColumn = 2;
    static constexpr int FirstValueColumn = 3;

    explicit TImportPreviewModel(ImportPreview& preview, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The state text of a row: 可导入, 可能重复, or its reasons.
    static QString StateText(const ImportRow& row);

signals:
    void TicksChanged();

private:
    ImportPreview& preview;
};

// The preview window of an import: what the file holds, row by row, before anything is
// stored. 确定导入 closes it with OK when at least one row is ticked.
class TImportPreviewForm : public QDialog {
    Q_OBJECT
public:
    TImportPreviewForm(const QString& typeName, ImportPreview& preview, QWidget* parent = nullptr);

    QLabel* LabelSummary = nullptr;
    QLabel* LabelUnmatched = nullptr;
    QTableView* GridRows = nullptr;
    QPushButton* BBtnOK = nullptr;
    QPushButton* BBtnCancel = nullptr;
    TImportPreviewModel* Model() const { return model; }

    int ShowModal();

private:
    void UpdateSummary();

    ImportPreview& preview;
    TImportPreviewModel* model;
};
