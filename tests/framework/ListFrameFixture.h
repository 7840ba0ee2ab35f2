/*
 * Gives the list frame tests a TBaseListFrame in a shown window and a list source they can change
 * between reloads. The refresh handler counts its calls in refreshes and turns source into a new
 * data set through the XML reader, so Data() is null until the first Load or RefreshList. The
 * mouse helpers send events straight to a widget, while Cell, ClickRow and ClickTitle work out the
 * point from a row position and a field name.
 */
#pragma once

#include "framework/Base_ListFrame.h"
#include "platform/hostlib/XmlToRecordSet.h"
#include "platform/toolkit/Action.h"
#include "platform/toolkit/ActionList.h"
#include "platform/toolkit/DataGrid.h"
#include "tests/support/Recordset.h"
#include "tests/support/ScriptedHost.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <algorithm>

namespace listframe_test {

// One record of the list source, as the host's list service would answer it.
struct SourceRow {
    int id;
    QString name;
    double amount = 0;
    int flag = 0;
    QString maker = {};
};

// Ids go up in tens from 10, so position p (0-based) holds id (p + 1) * 10; the third row is 30,
// 名称3, 3001.5.
inline QList<SourceRow> NumberedRows(int count) {
    QList<SourceRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({i * 10, QString("名称%1").arg(i), i * 1000.5, 0, "1"});
    return rows;
}

// The recordset text of the rows, read back through the module's own reader.
inline DataSetPtr ReadRows(const QList<SourceRow>& rows) {
    Recordset recordset({{"l_id", "int"},
                         {"vc_name", "string"},
                         {"en_je", "r8"},
                         {"l_xgbz", "int"},
                         {"vc_maker", "string"}});
    for (const SourceRow& row : rows)
        recordset.Row({row.id, row.name, row.amount, row.flag, row.maker});
    DataSetPtr dataSet;
    QString error;
    // The function returns a value, so it cannot use ASSERT_TRUE; after a failed read the test is
    // marked as failed but goes on.
    EXPECT_TRUE(XmlToRecordSet(recordset.Xml(), dataSet, &error)) << error.toStdString();
    return dataSet;
}

// The point is in coordinates of the target, which for a grid or header must be its viewport.
// sendEvent delivers before it returns, so the events may live on the stack. The release names the
// button that changed but reports none as still held.
inline void Click(QWidget* target, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = {}) {
    const QPointF global = target->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, button, button, modifiers);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, button, {}, modifiers);
    QApplication::sendEvent(target, &release);
}

// Sends the full sequence of press, release, double click and release, so the handling of a plain
// click has already run when the double click arrives.
inline void DoubleClick(QWidget* target, QPoint at) {
    Click(target, at);
    const QPointF global = target->mapToGlobal(QPointF(at));
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), global, Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(target, &twice);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, {}, {});
    QApplication::sendEvent(target, &release);
}

// A frame as a business type declares it, over a list source the tests change between
// refreshes, shown in a window of its own.
class ListFrameFixture : public ::testing::Test {
protected:
    ListFrameFixture() : frame(new TBaseListFrame(&window)) {
        frame->setObjectName("TestFrame");
        frame->SetLookField("l_id");
        frame->SetOnRefresh([this](DataSetPtr& dataSet) {
            ++refreshes;
            dataSet = ReadRows(source);
        });
        // The data also holds l_xgbz and vc_maker, which get no column here; a test that wants one
        // adds it.
        frame->DeclareColumns({{"l_id", "width=60;title=编号"},
                               {"vc_name", "width=100;title=名称;align=left"},
                               {"en_je", "width=100;title=金额;align=right"}});
        window.resize(640, 400);
        window.show();
        QApplication::processEvents();
    }

    DataGrid* Grid() const { return frame->DBGridEh1; }
    DataSetPtr Data() const { return frame->dsData(); }
    // Gives 0 when no record is current, because an invalid QVariant converts to 0; it suits a
    // look field with a single key.
    int CurrentId() const { return frame->GetCurrentID().toInt(); }
    void Load(const QList<SourceRow>& rows) {
        source = rows;
        frame->RefreshList();
        QApplication::processEvents();
    }
    // A failed ASSERT_TRUE leaves this helper but not the test that called it.
    void GoTo(int id) {
        ASSERT_TRUE(Data()->Locate({"l_id"}, {id})) << id;
        QApplication::processEvents();
    }
    // Looked up anew on each call, since switching on multi-select puts a column in front and
    // shifts the others.
    int ColumnOf(const QString& field) const {
        const DataGridColumn* column = Grid()->FindColumn(field);
        return column ? column->Index() : -1;
    }
    // An empty list can mean an empty selection or multi-select switched off; tests that care ask
    // SelectList() for null.
    QList<int> Selected() const {
        QList<int> ids;
        if (const TVariantList* list = frame->SelectList())
            for (const QVariant& id : list->Items())
                ids.append(id.toInt());
        return ids;
    }
    // The centre of a data cell at a 0-based position of the current order.
    QPoint Cell(int position, const QString& field) const {
        // A row outside the visible part would give a point the viewport does not show, so the
        // cell is scrolled into view before its rectangle is taken.
        Grid()->scrollTo(Grid()->model()->index(position, ColumnOf(field)));
        return Grid()->visualRect(Grid()->model()->index(position, ColumnOf(field))).center();
    }
    void ClickRow(int position, Qt::KeyboardModifiers modifiers = {},
                  Qt::MouseButton button = Qt::LeftButton, const QString& field = "vc_name") {
        Click(Grid()->viewport(), Cell(position, field), button, modifiers);
        QApplication::processEvents();
    }
    void ClickTitle(const QString& field) {
        QHeaderView* titles = Grid()->horizontalHeader();
        const int column = ColumnOf(field);
        // sectionViewportPosition already allows for horizontal scrolling, so the point fits the
        // header's viewport, to which the click is sent.
        const QPoint at(titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2,
                        titles->height() / 2);
        Click(titles->viewport(), at);
        QApplication::processEvents();
    }

    // Declared before window, so it is built first and destroyed after the window and the frame
    // that the window owns.
    ScriptedHost host;
    QWidget window;
    TBaseListFrame* frame;
    QList<SourceRow> source;
    int refreshes = 0;
};

} // namespace listframe_test
