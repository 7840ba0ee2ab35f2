/*
 * Builds the history window in code and fills its grid once, in the constructor. Fill comes last
 * there because it needs both the grid and the label for an empty history. The titles, the widths
 * and the cells in Fill are matched by position.
 */
#include "business/engine/TAHistoryForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QStringList kTitles = {QStringLiteral("时间"), QStringLiteral("用户"),
                             QStringLiteral("操作"), QStringLiteral("字段"),
                             QStringLiteral("原值"), QStringLiteral("新值")};
// One width per title, in the same order; a new column needs an entry here, in kTitles and in the
// cells of Fill.
constexpr int kWidths[] = {140, 80, 50, 110, 150, 150};
} // namespace

TTAHistoryForm::TTAHistoryForm(const QString& displayName, const QList<TAHistoryLine>& lines,
                               QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TAHistoryForm"));
    setWindowTitle(displayName + QStringLiteral("－历史"));
    // A window does not take its parent's font by itself; the history reads as the dialog.
    if (parent)
        setFont(parent->font());
    resize(740, 380);
    gridHistory = new QTableWidget(0, int(kTitles.size()), this);
    gridHistory->setObjectName(QStringLiteral("gridHistory"));
    gridHistory->setHorizontalHeaderLabels(kTitles);
    gridHistory->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridHistory->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridHistory->verticalHeader()->hide();
    // The row height follows the window's font, so the parent's font has to be set before this
    // line.
    gridHistory->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The last column takes the space that is left, so its entry in kWidths does not fix its final
    // width.
    gridHistory->horizontalHeader()->setStretchLastSection(true);
    for (int column = 0; column < int(kTitles.size()); ++column)
        gridHistory->setColumnWidth(column, kWidths[column]);
    lblEmpty = new QLabel(QStringLiteral("该记录没有历史记录"), this);
    lblEmpty->setObjectName(QStringLiteral("lblEmpty"));
    BBtnClose = new QPushButton(QStringLiteral("关闭"), this);
    BBtnClose->setObjectName(QStringLiteral("BBtnClose"));
    // Without this the button would be auto-default in a QDialog, and Enter would press it and
    // close the window.
    BBtnClose->setAutoDefault(false);
    connect(BBtnClose, &QPushButton::clicked, this, &QDialog::reject);
    auto* foot = new QHBoxLayout;
    foot->addWidget(lblEmpty);
    foot->addStretch();
    foot->addWidget(BBtnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gridHistory);
    layout->addLayout(foot);
    Fill(lines);
}

void TTAHistoryForm::Fill(const QList<TAHistoryLine>& lines) {
    gridHistory->setRowCount(int(lines.size()));
    for (int row = 0; row < int(lines.size()); ++row) {
        const TAHistoryLine& line = lines[row];
        const QString cells[] = {line.time,  line.user,   line.action,
                                 line.field, line.before, line.after};
        for (int column = 0; column < int(kTitles.size()); ++column)
            gridHistory->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    lblEmpty->setVisible(lines.isEmpty());
}
