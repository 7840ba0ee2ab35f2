/*
 * Shows a preview as a grid with ticks and lets the user choose the rows to import. The form and
 * its model hold a reference to the caller's ImportPreview, so a tick is written straight into it
 * and the caller finds the choice there after the dialog closes. A click goes through setData,
 * which changes the row and emits TicksChanged; UpdateSummary then counts the rows again and
 * enables or disables the OK button. The preview must outlive the form.
 */
#include "business/import/ImportPreviewForm.h"

#include "platform/toolkit/ModalRunner.h"

#include <QBrush>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QColor kRefused(192, 0, 0);
const QColor kDuplicate(176, 112, 0);
} // namespace

TImportPreviewModel::TImportPreviewModel(ImportPreview& preview, QObject* parent)
    : QAbstractTableModel(parent), preview(preview) {}

// A table has no child rows, so a valid parent must give 0, as Qt expects of table models; the
// same holds for columnCount.
int TImportPreviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(preview.rows.size());
}

int TImportPreviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FirstValueColumn + int(preview.shown.size());
}

// Reasons come before the duplicate mark: a row that has both shows only its reasons, and data
// picks its colour in the same order.
QString TImportPreviewModel::StateText(const ImportRow& row) {
    if (!row.Importable())
        return row.reasons.join(QStringLiteral("；"));
    return row.duplicate ? QStringLiteral("可能重复") : QStringLiteral("可导入");
}

QVariant TImportPreviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= preview.rows.size())
        return {};
    const ImportRow& row = preview.rows[index.row()];
    const int column = index.column();
    // The tick column answers the check state alone. A row that cannot be imported gives no value,
    // so no box is drawn for it.
    if (column == TickColumn)
        return role == Qt::CheckStateRole && row.Importable()
                   ? QVariant(row.ticked ? Qt::Checked : Qt::Unchecked)
                   : QVariant();
    if (role == Qt::ForegroundRole && column == StateColumn && (!row.Importable() || row.duplicate))
        return QBrush(row.Importable() ? kDuplicate : kRefused);
    // The tooltip repeats the cell's text, so a long list of reasons can be read in full when the
    // column is too narrow for it.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    if (column == LineColumn)
        return row.line;
    if (column == StateColumn)
        return StateText(row);
    // Value columns start after the three fixed ones: grid column 5 is entry 2 of row.shown.
    const int value = column - FirstValueColumn;
    return value < row.shown.size() ? row.shown[value] : QString();
}

bool TImportPreviewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != TickColumn || role != Qt::CheckStateRole)
        return false;
    ImportRow& row = preview.rows[index.row()];
    // Keeps a row with reasons from ever being ticked by an edit, whatever flags the view goes by.
    if (!row.Importable())
        return false;
    row.ticked = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    // Sent after the tick is stored, because the form's summary counts the rows anew when it gets
    // this.
    emit TicksChanged();
    return true;
}

Qt::ItemFlags TImportPreviewModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Without this flag the view shows the box but does not let a click change it.
    if (index.isValid() && index.column() == TickColumn && preview.rows[index.row()].Importable())
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant TImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case TickColumn:
        return QStringLiteral("导入");
    case LineColumn:
        return QStringLiteral("行号");
    case StateColumn:
        return QStringLiteral("状态");
    default:
        break;
    }
    const int value = section - FirstValueColumn;
    // Goes through preview.shown, as unmatched columns are not in the grid: with columns 0 and 2
    // matched, the second value column has the title at index 2.
    return value < preview.shown.size() ? preview.titles[preview.shown[value]] : QVariant();
}

// The model is a child of the form and is deleted with it. The closing UpdateSummary call needs
// the summary label and the OK button, so both must be created before it.
TImportPreviewForm::TImportPreviewForm(const QString& typeName, ImportPreview& preview,
                                       QWidget* parent)
    : QDialog(parent), preview(preview), model(new TImportPreviewModel(preview, this)) {
    setObjectName(QStringLiteral("ImportPreviewForm"));
    setWindowTitle(typeName + QStringLiteral("－导入预览"));
    resize(900, 560);
    auto* layout = new QVBoxLayout(this);
    LabelSummary = new QLabel(this);
    LabelSummary->setObjectName(QStringLiteral("LabelSummary"));
    LabelUnmatched = new QLabel(this);
    LabelUnmatched->setObjectName(QStringLiteral("LabelUnmatched"));
    LabelUnmatched->setWordWrap(true);
    QStringList unmatched;
    // A column without a title is named by its place counted from 1, so index 2 becomes 第3列.
    for (const int column : preview.columns.unmatched)
        unmatched.append(preview.titles[column].isEmpty()
                             ? QStringLiteral("（第%1列）").arg(column + 1)
                             : preview.titles[column]);
    LabelUnmatched->setText(QStringLiteral("未匹配、不导入的列：%1")
                                .arg(unmatched.isEmpty() ? QStringLiteral("无")
                                                         : unmatched.join(QStringLiteral("、"))));
    GridRows = new QTableView(this);
    GridRows->setObjectName(QStringLiteral("GridRows"));
    GridRows->setModel(model);
    GridRows->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridRows->verticalHeader()->hide();
    GridRows->horizontalHeader()->setStretchLastSection(true);
    GridRows->setColumnWidth(TImportPreviewModel::StateColumn, 240);
    auto* buttons = new QHBoxLayout;
    BBtnOK = new QPushButton(QStringLiteral("确定导入"), this);
    BBtnOK->setObjectName(QStringLiteral("BBtnOK"));
    BBtnCancel = new QPushButton(QStringLiteral("取消"), this);
    BBtnCancel->setObjectName(QStringLiteral("BBtnCancel"));
    buttons->addStretch();
    buttons->addWidget(BBtnOK);
    buttons->addWidget(BBtnCancel);
    layout->addWidget(LabelSummary);
    layout->addWidget(LabelUnmatched);
    layout->addWidget(GridRows, 1);
    layout->addLayout(buttons);
    // Closes with the toolkit's own result code rather than through accept(), so the caller of
    // ShowModal should compare with mrOk.
    connect(BBtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BBtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(model, &TImportPreviewModel::TicksChanged, this, &TImportPreviewForm::UpdateSummary);
    UpdateSummary();
}

// Counts all rows on each call instead of keeping running totals, so the numbers cannot drift from
// the ticks.
void TImportPreviewForm::UpdateSummary() {
    int importable = 0;
    int duplicates = 0;
    int ticked = 0;
    for (const ImportRow& row : preview.rows) {
        importable += row.Importable() ? 1 : 0;
        duplicates += row.duplicate ? 1 : 0;
        ticked += row.ticked ? 1 : 0;
    }
    // The arguments fill %1 to %5 in turn, so their order must follow the text. Duplicates are
    // counted apart from the other groups and may include rows that cannot be imported: 10 rows
    // with 7 importable give 3 that are not, whatever the duplicates are.
    LabelSummary->setText(
        QStringLiteral("共%1行：可导入%2行，不能导入%3行，可能重复%4行；已勾选%5行")
            .arg(preview.rows.size())
            .arg(importable)
            .arg(preview.rows.size() - importable)
            .arg(duplicates)
            .arg(ticked));
    BBtnOK->setEnabled(ticked > 0);
}

int TImportPreviewForm::ShowModal() {
    // The leading :: picks the free function; the bare name would find this member instead.
    return ::ShowModal(this);
}
