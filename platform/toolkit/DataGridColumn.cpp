/*
 * Setters for one grid column that store a setting and report which aspect of the grid it touches.
 * Each compares first and returns on an equal value, so repeating a setting causes no repaint.
 * Notify hands the change to the owning model, which turns it into signals for the views. The code
 * list keeps three parallel lists, so one position serves codes, texts and parsed numbers.
 */
#include "platform/toolkit/DataGridColumn.h"

#include "platform/toolkit/DataGridModel.h"

#include <algorithm>

DataGridColumn::DataGridColumn(DataGridModel* owner, const QString& fieldName)
    : owner(owner), fieldName(fieldName), title(fieldName) {}

void DataGridColumn::Notify(Aspect aspect) {
    if (owner)
        owner->ColumnChanged(this, aspect);
}

void DataGridColumn::SetFieldName(const QString& name) {
    if (name == fieldName)
        return;
    // The field is bound again before Notify, so the repaint already reads the new field. The
    // title keeps its text.
    fieldName = name;
    if (owner)
        owner->BindField(this);
    Notify(Aspect::Cells);
}

void DataGridColumn::SetTitle(const QString& text) {
    if (text == title)
        return;
    title = text;
    Notify(Aspect::Title);
}

void DataGridColumn::SetTitleAlignment(Qt::Alignment value) {
    if (value == titleAlignment)
        return;
    titleAlignment = value;
    Notify(Aspect::Title);
}

void DataGridColumn::SetWidth(int pixels) {
    pixels = std::max(pixels, 0);
    if (pixels == width)
        return;
    width = pixels;
    Notify(Aspect::Layout);
}

void DataGridColumn::SetVisible(bool on) {
    if (on == visible)
        return;
    visible = on;
    Notify(Aspect::Layout);
}

void DataGridColumn::SetAlignment(Qt::Alignment horizontal) {
    // Vertical flags are dropped. An unset alignment differs from any value, so the first call is
    // stored.
    horizontal &= Qt::AlignHorizontal_Mask;
    if (alignment == horizontal)
        return;
    alignment = horizontal;
    Notify(Aspect::Cells);
}

void DataGridColumn::SetWordWrap(bool on) {
    if (on == wordWrap)
        return;
    wordWrap = on;
    Notify(Aspect::Cells);
}

void DataGridColumn::SetCheckBoxes(bool on) {
    if (on == checkBoxes)
        return;
    checkBoxes = on;
    Notify(Aspect::Cells);
}

void DataGridColumn::SetAutoWidth(bool on) {
    if (on == autoWidth)
        return;
    autoWidth = on;
    Notify(Aspect::Layout);
}

int DataGridColumn::Index() const {
    return owner ? owner->IndexOf(this) : -1;
}

void DataGridColumn::SetIndex(int position) {
    const int from = Index();
    if (from < 0 || position < 0 || position >= owner->columnCount() || position == from)
        return;
    // No Notify here: MoveColumn resets the whole model.
    owner->MoveColumn(from, position);
}

bool DataGridColumn::SetCodeList(const QStringList& codes, const QStringList& names) {
    // Checked before anything is stored, so a refused call leaves the old list in force.
    if (codes.size() != names.size())
        return false;
    keys = codes;
    texts = names;
    numericKeys.clear();
    numericKeys.reserve(keys.size());
    for (const QString& key : keys) {
        bool ok = false;
        const double number = key.trimmed().toDouble(&ok);
        // A code that is no number still takes a slot, keeping positions aligned: for "1", "x",
        // "2" the number 2.0 is found at position 2.
        numericKeys.push_back(ok ? std::optional<double>(number) : std::nullopt);
    }
    Notify(Aspect::Cells);
    return true;
}

void DataGridColumn::ClearCodeList() {
    if (keys.isEmpty())
        return;
    keys.clear();
    texts.clear();
    numericKeys.clear();
    Notify(Aspect::Cells);
}

int DataGridColumn::CodePosition(const QString& text) const {
    return static_cast<int>(keys.indexOf(text));
}

int DataGridColumn::CodePosition(double number) const {
    // An empty slot never equals a number; of equal codes the first wins.
    const auto found = std::find(numericKeys.begin(), numericKeys.end(), number);
    return found == numericKeys.end() ? -1 : static_cast<int>(found - numericKeys.begin());
}

void DataGridColumn::SetSortMarker(SortMarker value) {
    if (value == marker)
        return;
    marker = value;
    Notify(Aspect::Title);
}
