#pragma once

#include "framework/ColumnLayoutStore.h"
#include "framework/SavedColumnLayout.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class DataGrid;
class TBaseListFrame;
class QWidget;

// The grid's columns in order (widths written for 96 pixels per inch) and its sort marker.
TSavedColumnLayout CaptureColumnLayout(const DataGrid& grid, qreal pixelsPerInch);
// Widths, shown flags and order of the columns the layout names and the grid has; the
// grid's other columns keep their places, and a layout that would leave no column shown
// changes no shown flag. The sort is the frame's (TBaseListFrame::SetListOrder).
void ApplySavedColumns(DataGrid& grid, const TSavedColumnLayout& layout, qreal pixelsPerInch);

// A list frame's column layout remembered per host user for one business type. The layout
// the frame has when this is attached (its declared layout strings) is the default; a user's
// own layout is read when the list is shown to that user and written when it is left.
// Attaching it gives the user the means to change the layout: titles to drag, the "显示"
// submenu to hide columns and its "恢复默认列布局".
class TColumnLayoutMemory : public QObject {
    Q_OBJECT
public:
    TColumnLayoutMemory(TBaseListFrame* frame, QWidget* form, const QString& typeCode);

    // Shows the current user's layout (the default when none is saved), unless it is the
    // one shown; another user's layout shown so far is saved first.
    void Restore();
    // Saves the layout shown for the user it was shown to; a layout equal to the default
    // is not kept.
    void Save() const;
    // Back to the default layout and the load order; the saved layout is forgotten.
    void RestoreDefault();

    static TColumnLayoutMemory* Of(const TBaseListFrame& frame);

private:
    void Apply(const TSavedColumnLayout& layout);
    TSavedColumnLayout Shown() const;
    int User() const;

    QPointer<TBaseListFrame> frame;
    TColumnLayoutStore store;
    TSavedColumnLayout defaults;
    std::optional<int> shownFor;
};

// The main form's side: attach at creation, restore when the type's list is shown, save
// when it is left or the form closes. A frame without a memory is left alone.
void RememberColumnLayout(TBaseListFrame& frame, QWidget* form, const QString& typeCode);
void RestoreColumnLayout(const TBaseListFrame& frame);
void SaveColumnLayout(const TBaseListFrame& frame);
