/*
 * Carries a list frame's column widths, order, shown flags and sort between its grid and a
 * per-user store. The layout captured at construction serves as the default; Restore applies it
 * first, lays the user's saved layout over it and notes the user in shownFor. Save reads the grid
 * back and files it under shownFor, so it does nothing until a Restore has run. Stored widths are
 * 96-per-inch values, which lets one saved layout serve screens of different density.
 */
#include "framework/ColumnLayoutMemory.h"

#include "framework/Base_ListFrame.h"
#include "framework/ColumnVisibility.h"
#include "platform/hostlib/HostServices.h"
#include "platform/toolkit/DataGrid.h"
#include "platform/toolkit/DataGridColumnMove.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr qreal layoutPixelsPerInch = 96.0;

// Rounds to the nearest pixel: 126 pixels at 120 per inch are 100.8 and give 101. A density of
// zero or less leaves the width unscaled and avoids dividing by zero.
int WidthAt96(int pixels, qreal pixelsPerInch) {
    if (pixelsPerInch <= 0)
        return pixels;
    return static_cast<int>(std::lround(pixels * layoutPixelsPerInch / pixelsPerInch));
}

// As layout strings scale their widths: truncated.
int ScreenWidth(int widthAt96, qreal pixelsPerInch) {
    if (pixelsPerInch <= 0)
        return widthAt96;
    // The fraction is cut: a stored 101 at 144 pixels per inch is 151.5 and becomes 151.
    return static_cast<int>(widthAt96 * pixelsPerInch / layoutPixelsPerInch);
}

struct KnownColumn {
    DataGridColumn* column;
    const TSavedColumn* saved;
};

// Pairs keep the saved order. Fields the grid lacks are dropped, and a column named twice keeps
// its first entry. The saved pointers refer into layout, which must outlive the result unchanged.
std::vector<KnownColumn> KnownColumns(const DataGrid& grid, const TSavedColumnLayout& layout) {
    std::vector<KnownColumn> known;
    for (const TSavedColumn& saved : layout.columns) {
        DataGridColumn* column = grid.FindColumn(saved.field);
        const bool taken = std::any_of(known.begin(), known.end(), [column](const KnownColumn& k) {
            return k.column == column;
        });
        if (column && !taken)
            known.push_back({column, &saved});
    }
    return known;
}

// Judges the outcome before any flag is touched: a known column counts with its saved flag, the
// others with their present one.
bool LeavesOneShown(const DataGrid& grid, const std::vector<KnownColumn>& known) {
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        const DataGridColumn* column = grid.Column(c);
        const auto entry = std::find_if(known.begin(), known.end(), [column](const KnownColumn& k) {
            return k.column == column;
        });
        if (entry != known.end() ? entry->saved->visible : column->Visible())
            return true;
    }
    return false;
}

// The known columns take the places they hold now, in the saved order.
void MoveKnownColumns(DataGrid& grid, const std::vector<KnownColumn>& known) {
    // With columns A, B, C and saved order C, A the places held are 0 and 2, so C goes to 0, A to
    // 2, and B stays at 1.
    std::vector<int> places;
    places.reserve(known.size());
    for (const KnownColumn& k : known)
        places.push_back(k.column->Index());
    std::sort(places.begin(), places.end());
    std::vector<DataGridColumn*> order;
    order.reserve(size_t(grid.ColumnCount()));
    for (int c = 0; c < grid.ColumnCount(); ++c)
        order.push_back(grid.Column(c));
    for (size_t i = 0; i < known.size(); ++i)
        order[size_t(places[i])] = known[i].column;
    // The grid is asked afresh at each position, because an earlier SetIndex may have changed
    // which column stands there.
    for (int position = 0; position < int(order.size()); ++position)
        if (grid.Column(position) != order[size_t(position)])
            order[size_t(position)]->SetIndex(position);
}

} // namespace

TSavedColumnLayout CaptureColumnLayout(const DataGrid& grid, qreal pixelsPerInch) {
    TSavedColumnLayout layout;
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        const DataGridColumn* column = grid.Column(c);
        layout.columns.append(
            {column->FieldName(), WidthAt96(column->Width(), pixelsPerInch), column->Visible()});
        // The first column with a sort marker decides the sort; markers further right are ignored.
        if (column->Marker() != DataGridColumn::SortMarker::None && layout.sortField.isEmpty()) {
            layout.sortField = column->FieldName();
            layout.descending = column->Marker() == DataGridColumn::SortMarker::Down;
        }
    }
    return layout;
}

void ApplySavedColumns(DataGrid& grid, const TSavedColumnLayout& layout, qreal pixelsPerInch) {
    const std::vector<KnownColumn> known = KnownColumns(grid, layout);
    if (known.empty())
        return;
    grid.BeginUpdate();
    for (const KnownColumn& k : known)
        k.column->SetWidth(ScreenWidth(k.saved->width, pixelsPerInch));
    if (LeavesOneShown(grid, known))
        for (const KnownColumn& k : known)
            k.column->SetVisible(k.saved->visible);
    MoveKnownColumns(grid, known);
    grid.EndUpdate();
}

// The defaults are captured before column moves and the visibility menu are switched on, so they
// hold the declared layout and no user's changes. The frame is the QObject parent and deletes this
// object.
TColumnLayoutMemory::TColumnLayoutMemory(TBaseListFrame* frame, QWidget* form,
                                         const QString& typeCode)
    : QObject(frame), frame(frame), store(form, typeCode) {
    setObjectName(QStringLiteral("ColumnLayoutMemory"));
    defaults = CaptureColumnLayout(*frame->DBGridEh1, frame->PixelsPerInch());
    defaults.sortField.clear();
    defaults.descending = false;
    AllowColumnMoves(frame->DBGridEh1);
    frame->SetColVisibility(true);
    frame->ColumnVisibilityMenu()->SetOnRestoreDefault([this] { RestoreDefault(); });
}

// Relies on the object name set in the constructor. The search stays with direct children, so the
// memory of a frame nested inside this one is not taken for its own.
TColumnLayoutMemory* TColumnLayoutMemory::Of(const TBaseListFrame& frame) {
    return frame.findChild<TColumnLayoutMemory*>(QStringLiteral("ColumnLayoutMemory"),
                                                 Qt::FindDirectChildrenOnly);
}

int TColumnLayoutMemory::User() const {
    return shownFor.value_or(CurrentUserID());
}

// The saved sort is used only when the frame sorts and still has that column; otherwise an empty
// field is passed to SetListOrder.
void TColumnLayoutMemory::Apply(const TSavedColumnLayout& layout) {
    ApplySavedColumns(*frame->DBGridEh1, layout, frame->PixelsPerInch());
    const bool sorts = frame->SortEnabled() && !layout.sortField.isEmpty() &&
                       frame->FindColumn(layout.sortField, false);
    frame->SetListOrder(sorts ? layout.sortField : QString(), layout.descending);
}

TSavedColumnLayout TColumnLayoutMemory::Shown() const {
    TSavedColumnLayout shown = CaptureColumnLayout(*frame->DBGridEh1, frame->PixelsPerInch());
    // The default carries no sort, so a marker on a frame that does not sort would make the layout
    // differ from it for nothing.
    if (!frame->SortEnabled()) {
        shown.sortField.clear();
        shown.descending = false;
    }
    return shown;
}

void TColumnLayoutMemory::Restore() {
    if (!frame)
        return;
    const int user = CurrentUserID();
    // An empty shownFor equals no user, so the first call always goes on.
    if (shownFor == user)
        return;
    // The previous user's layout has to be saved while the grid still shows it and shownFor still
    // names that user.
    if (shownFor)
        Save();
    // Columns the saved layout does not name thus start from the default and not from what the
    // previous user left.
    Apply(defaults);
    if (const std::optional<TSavedColumnLayout> saved = store.Read(user))
        Apply(*saved);
    shownFor = user;
}

void TColumnLayoutMemory::Save() const {
    if (!frame || !shownFor)
        return;
    const TSavedColumnLayout shown = Shown();
    // Without a stored entry the user follows the default, including a declared layout that
    // changes later.
    if (shown == defaults)
        store.Forget(*shownFor);
    else
        store.Write(*shownFor, shown);
}

void TColumnLayoutMemory::RestoreDefault() {
    if (!frame)
        return;
    Apply(defaults);
    store.Forget(User());
}

// A second call for the same frame keeps the memory it already has, with its first form and type
// code.
void RememberColumnLayout(TBaseListFrame& frame, QWidget* form, const QString& typeCode) {
    if (!TColumnLayoutMemory::Of(frame))
        new TColumnLayoutMemory(&frame, form, typeCode);
}

void RestoreColumnLayout(const TBaseListFrame& frame) {
    if (TColumnLayoutMemory* memory = TColumnLayoutMemory::Of(frame))
        memory->Restore();
}

void SaveColumnLayout(const TBaseListFrame& frame) {
    if (const TColumnLayoutMemory* memory = TColumnLayoutMemory::Of(frame))
        memory->Save();
}
