#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class DataGridModel;

// One column of a DataGrid: which field it shows and how. Columns are created and owned by
// the grid (DataGrid::AddColumn); every change repaints what it touches.
class DataGridColumn {
public:
    enum class SortMarker { None, Up, Down }; // Up = ascending
    // What a change touches: the title row, the width or visibility, or the cells.
    enum class Aspect { Title, Layout, Cells };

    DataGridColumn(const DataGridColumn&) = delete;
    DataGridColumn& operator=(const DataGridColumn&) = delete;

    QString FieldName() const { return fieldName; }
    void SetFieldName(const QString& name);
    // Index of the field in the grid's data set, -1 when the data set has no such field.
    int FieldIndex() const { return fieldIndex; }

    QString Title() const { return title; }
    void SetTitle(const QString& text);
    Qt::Alignment TitleAlignment() const { return titleAlignment; }
    void SetTitleAlignment(Qt::Alignment alignment);

    int Width() const { return width; } // pixels
    void SetWidth(int pixels);          // negative counts as 0
    bool Visible() const { return visible; }
    void SetVisible(bool on);

    // Cell alignment; unset means right for numbers and left for everything else.
    std::optional<Qt::Alignment> Alignment() const { return alignment; }
    void SetAlignment(Qt::Alignment horizontal);
    bool WordWrap() const { return wordWrap; }
    void SetWordWrap(bool on);
    bool CheckBoxes() const { return checkBoxes; }
    void SetCheckBoxes(bool on);
    // Fit the width to the title and the rows in view whenever the grid shows new data.
    bool AutoWidth() const { return autoWidth; }
    void SetAutoWidth(bool on);

    // Position among the grid's columns; SetIndex ignores positions outside 0..count-1.
    int Index() const;
    void SetIndex(int position);

    // Code list: a cell whose value equals KeyList()[i] shows PickList()[i]; any other value
    // (Null included) shows an empty cell. Numeric fields compare codes by number ("1" matches
    // 1.0), other fields by exact text. Lists of unequal length are refused.
    QStringList KeyList() const { return keys; }
    QStringList PickList() const { return texts; }
    bool HasCodeList() const { return !keys.isEmpty(); }
    bool SetCodeList(const QStringList& codes, const QStringList& names);
    void ClearCodeList();
    // Position of a cell value in the code list, -1 when absent.
    int CodePosition(const QString& text) const;
    int CodePosition(double number) const;

    SortMarker Marker() const { return marker; }
    void SetSortMarker(SortMarker value);

private:
    friend class DataGridModel;
    DataGridColumn(DataGridModel* owner, const QString& fieldName);
    void Notify(Aspect aspect);

    DataGridModel* owner;
    QString fieldName;
    int fieldIndex = -1;
    QString title;
    Qt::Alignment titleAlignment = Qt::AlignHCenter;
    int width = 64;
    bool visible = true;
    std::optional<Qt::Alignment> alignment;
    bool wordWrap = false;
    bool checkBoxes = false;
    bool autoWidth = false;
    QStringList keys;
    QStringList texts;
    std::vector<std::optional<double>> numericKeys; // keys parsed once, for numeric fields
    SortMarker marker = SortMarker::None;
};
