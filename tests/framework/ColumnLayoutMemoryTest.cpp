#include "framework/ColumnLayoutMemory.h"
#include "framework/ColumnVisibility.h"
#include "platform/hostlib/IniFile.h"
#include "platform/toolkit/PopupMenu.h"
#include "tests/framework/ListFrameFixture.h"

#include <memory>

namespace listframe_test {
namespace {

using Marker = DataGridColumn::SortMarker;

const QList<TColumnDecl> declared{{"l_id", "width=60;title=编号"},
                                  {"vc_name", "width=100;title=名称;align=left"},
                                  {"en_je", "width=100;title=金额;align=right"}};

// A column as the grid shows it.
struct Shown {
    QString field;
    int width;
    bool visible;
    bool operator==(const Shown&) const = default;
};

std::vector<Shown> ShownColumns(const DataGrid& grid) {
    std::vector<Shown> shown;
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        const DataGridColumn* column = grid.Column(c);
        shown.push_back({column->FieldName(), column->Width(), column->Visible()});
    }
    return shown;
}

void PrintTo(const Shown& s, std::ostream* os) {
    *os << s.field.toStdString() << ':' << s.width << (s.visible ? "" : " hidden");
}

const std::vector<Shown> defaultColumns{
    {"l_id", 60, true}, {"vc_name", 100, true}, {"en_je", 100, true}};

// The frame of the fixture remembers its layout as the type "SG"; a list opened later (a new
// form, or tahost started again) is a new frame over the same settings file.
class ColumnLayoutMemoryTest : public ListFrameFixture {
protected:
    ColumnLayoutMemoryTest() {
        Prepare(*frame);
        RestoreColumnLayout(*frame);
        Load({{1, "甲", 30}, {2, "丙", 10}, {3, "乙", 20}});
    }

    void Prepare(TBaseListFrame& list) {
        list.SetSortEnabled(true);
        RememberColumnLayout(list, &window, "SG");
    }

    // A new frame of the type, shown to the host's current user and loaded.
    TBaseListFrame* Reopen(const QList<TColumnDecl>& columns = declared) {
        later = std::make_unique<QWidget>();
        auto* list = new TBaseListFrame(later.get());
        list->SetLookField("l_id");
        list->SetOnRefresh([this](DataSetPtr& dataSet) { dataSet = ReadRows(source); });
        list->DeclareColumns(columns);
        Prepare(*list);
        RestoreColumnLayout(*list);
        list->RefreshList();
        return list;
    }

    QString Section(int user) const { return QString("RIviruForm.ColumnLayout.%1").arg(user); }
    std::optional<QString> Stored(int user = 1) const {
        QString text;
        if (!ReadIniValue(host.iniFilename, Section(user), "SG", text))
            return std::nullopt;
        return text;
    }
    void Store(const QString& text, int user = 1) const {
        ASSERT_TRUE(WriteIniValue(host.iniFilename, Section(user), "SG", text));
    }

    QHeaderView* Titles() const { return Grid()->horizontalHeader(); }
    void Resize(const QString& field, int width) {
        Titles()->resizeSection(ColumnOf(field), width);
    }
    // What dropping a dragged title does.
    void Drop(const QString& field, int visualPlace) {
        Titles()->moveSection(ColumnOf(field), visualPlace);
    }
    QAction* OpenMenu(const QString& path, TBaseListFrame* list = nullptr) {
        list = list ? list : frame;
        emit list->PopupMenu1->aboutToShow();
        return list->PopupMenu1->FindPath(path, false);
    }
    QStringList Names(const TBaseListFrame& list) const {
        QStringList names;
        const DataSetPtr data = list.dsData();
        const int field = data->FieldIndex("vc_name");
        for (int position = 0; position < data->RecordCount(); ++position)
            names.append(data->TextValue(data->RowAt(position), field));
        return names;
    }

    std::unique_ptr<QWidget> later;
};

TEST_F(ColumnLayoutMemoryTest, WidthsOrderHiddenColumnsAndSortComeBackInANewList) {
    ASSERT_EQ(frame->PixelsPerInch(), 96) << "the widths below are the stored ones";
    Resize("vc_name", 150);
    Drop("en_je", 0);
    EXPECT_EQ(ColumnOf("en_je"), 0) << "the column itself moved";
    for (int c = 0; c < Grid()->ColumnCount(); ++c)
        EXPECT_EQ(Titles()->visualIndex(c), c) << "the titles keep no order of their own";
    OpenMenu("显示|编号")->trigger();
    ClickTitle("vc_name");
    ClickTitle("vc_name");
    SaveColumnLayout(*frame);
    EXPECT_EQ(Stored(), "sort=vc_name DESC;en_je:100:1;l_id:60:0;vc_name:150:1");

    TBaseListFrame* reopened = Reopen();
    EXPECT_EQ(
        ShownColumns(*reopened->DBGridEh1),
        (std::vector<Shown>{{"en_je", 100, true}, {"l_id", 60, false}, {"vc_name", 150, true}}));
    EXPECT_TRUE(reopened->DBGridEh1->isColumnHidden(1)) << "the grid hides it too";
    EXPECT_EQ(reopened->FindColumn("vc_name", false)->Marker(), Marker::Down);
    EXPECT_EQ(reopened->FindColumn("en_je", false)->Marker(), Marker::None);
    EXPECT_EQ(reopened->dsData()->Sort(), "vc_name DESC") << "the order waited for the first load";
    EXPECT_EQ(Names(*reopened), (QStringList{"乙", "甲", "丙"})) << "pinyin, descending";
}

TEST_F(ColumnLayoutMemoryTest, LeavingTheDefaultLayoutKeepsNoValue) {
    SaveColumnLayout(*frame);
    EXPECT_FALSE(Stored().has_value());
    Resize("en_je", 120);
    SaveColumnLayout(*frame);
    EXPECT_TRUE(Stored().has_value());
    Resize("en_je", 100);
    SaveColumnLayout(*frame);
    EXPECT_FALSE(Stored().has_value()) << "back at the default by hand: forgotten";
}

struct UnknownCase {
    const char* name;
    const char* stored;
    QString sortField;
    QString sort;
};

void PrintTo(const UnknownCase& c, std::ostream* os) {
    *os << c.name;
}

class ColumnLayoutUnknownColumns : public ColumnLayoutMemoryTest,
                                   public ::testing::WithParamInterface<UnknownCase> {};

// The type lost vc_gone and gained vc_new (declared second) since the layout was saved.
TEST_P(ColumnLayoutUnknownColumns, AreIgnoredOneByOneAndNewOnesKeepTheirPlace) {
    Store(GetParam().stored);
    const QList<TColumnDecl> now{{"l_id", "width=60;title=编号"},
                                 {"vc_new", "width=55;title=新列"},
                                 {"vc_name", "width=100;title=名称"},
                                 {"en_je", "width=100;title=金额"}};
    TBaseListFrame* reopened = Reopen(now);
    EXPECT_EQ(ShownColumns(*reopened->DBGridEh1), (std::vector<Shown>{{"en_je", 120, true},
                                                                      {"vc_new", 55, true},
                                                                      {"vc_name", 70, false},
                                                                      {"l_id", 40, true}}));
    EXPECT_EQ(reopened->dsData()->Sort(), GetParam().sort);
    for (const char* field : {"l_id", "vc_new", "vc_name", "en_je"})
        EXPECT_EQ(reopened->FindColumn(field, false)->Marker(),
                  field == GetParam().sortField ? Marker::Up : Marker::None)
            << field;
}

INSTANTIATE_TEST_SUITE_P(
    Saved, ColumnLayoutUnknownColumns,
    ::testing::Values(
        UnknownCase{"SortOnAGoneColumn",
                    "sort=vc_gone ASC;en_je:120:1;vc_gone:90:1;vc_name:70:0;l_id:40:1", "", ""},
        UnknownCase{"SortOnAKeptColumn",
                    "sort=EN_JE ASC;EN_JE:120:1;VC_GONE:90:1;VC_NAME:70:0;L_ID:40:1", "en_je",
                    "EN_JE ASC"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColumnLayoutMemoryTest, ALayoutOfOnlyGoneColumnsChangesNothing) {
    Store("sort=vc_gone DESC;vc_gone:90:1;vc_old:50:1");
    TBaseListFrame* reopened = Reopen();
    EXPECT_EQ(ShownColumns(*reopened->DBGridEh1), defaultColumns);
    EXPECT_EQ(reopened->dsData()->Sort(), "");
}

TEST_F(ColumnLayoutMemoryTest, HidingOnlyTheColumnsLeftShownIsNotApplied) {
    // vc_gone was the one column shown; the type's own would all be hidden.
    Store("sort=;vc_gone:90:1;l_id:61:0;vc_name:101:0;en_je:102:0");
    TBaseListFrame* reopened = Reopen();
    EXPECT_EQ(
        ShownColumns(*reopened->DBGridEh1),
        (std::vector<Shown>{{"l_id", 61, true}, {"vc_name", 101, true}, {"en_je", 102, true}}));
}

class ColumnLayoutCorruptValue : public ColumnLayoutMemoryTest,
                                 public ::testing::WithParamInterface<const char*> {};

TEST_P(ColumnLayoutCorruptValue, IsIgnoredAndLeftAsItIs) {
    const QString bad = QString::fromUtf8(GetParam());
    Store(bad);
    TBaseListFrame* reopened = Reopen();
    EXPECT_EQ(ShownColumns(*reopened->DBGridEh1), defaultColumns);
    EXPECT_EQ(reopened->dsData()->Sort(), "");
    EXPECT_EQ(Names(*reopened), (QStringList{"甲", "丙", "乙"})) << "load order";
    EXPECT_EQ(Stored(), bad);
}

INSTANTIATE_TEST_SUITE_P(Values, ColumnLayoutCorruptValue,
                         ::testing::Values("garbage", "sort=;l_id:0:1;vc_name:100:1",
                                           "sort=vc_name DESC;l_id:60:1;L_ID:90:1",
                                           "sort=;l_id:60:0;vc_name:100:0;en_je:100:0",
                                           "sort=vc_name UP;en_je:100:1", "sort=;en_je:100000:1",
                                           "sort=;en_je:100:1;;"));

TEST_F(ColumnLayoutMemoryTest, EachUserHasALayoutOfTheirOwn) {
    Resize("vc_name", 150);
    Drop("en_je", 0);
    host.userId = 2;
    RestoreColumnLayout(*frame); // shown again, to another user
    EXPECT_EQ(Stored(1), "sort=;en_je:100:1;l_id:60:1;vc_name:150:1")
        << "the first user's layout was saved under that user";
    EXPECT_EQ(ShownColumns(*Grid()), defaultColumns) << "the second user has none yet";
    OpenMenu("显示|金额")->trigger();
    SaveColumnLayout(*frame);
    EXPECT_EQ(Stored(2), "sort=;l_id:60:1;vc_name:100:1;en_je:100:0");

    TBaseListFrame* second = Reopen();
    EXPECT_EQ(
        ShownColumns(*second->DBGridEh1),
        (std::vector<Shown>{{"l_id", 60, true}, {"vc_name", 100, true}, {"en_je", 100, false}}));
    host.userId = 1;
    TBaseListFrame* first = Reopen();
    EXPECT_EQ(
        ShownColumns(*first->DBGridEh1),
        (std::vector<Shown>{{"en_je", 100, true}, {"l_id", 60, true}, {"vc_name", 150, true}}));
}

TEST_F(ColumnLayoutMemoryTest, ShowingToTheSameUserAgainKeepsTheLayoutShown) {
    Resize("vc_name", 150);
    RestoreColumnLayout(*frame);
    EXPECT_EQ(Grid()->FindColumn("vc_name")->Width(), 150);
    EXPECT_FALSE(Stored().has_value()) << "saved when left, not when shown";
}

TEST_F(ColumnLayoutMemoryTest, RestoreDefaultIsTheLastItemOfTheShowSubmenu) {
    QAction* show = OpenMenu("显示");
    ASSERT_NE(show, nullptr);
    ASSERT_NE(show->menu(), nullptr);
    const QList<QAction*> items = show->menu()->actions();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[2]->text(), "金额");
    EXPECT_TRUE(items[3]->isSeparator());
    EXPECT_EQ(items[4]->text(), TColumnVisibility::RestoreDefaultCaption);
    EXPECT_EQ(items[4]->text(), "恢复默认列布局");

    frame->SetMultiSelect(true); // adds the selection column, whose item comes at the next opening
    const QList<QAction*> grown = OpenMenu("显示")->menu()->actions();
    ASSERT_EQ(grown.size(), 6);
    EXPECT_EQ(grown[3]->text(), "选择");
    EXPECT_TRUE(grown[4]->isSeparator());
    EXPECT_EQ(grown[5]->text(), "恢复默认列布局");
}

TEST_F(ColumnLayoutMemoryTest, RestoreDefaultReturnsToTheDeclaredLayoutAndForgetsTheSavedOne) {
    Store("sort=en_je DESC;en_je:130:1;vc_name:90:0;l_id:70:1");
    TBaseListFrame* reopened = Reopen();
    ASSERT_EQ(
        ShownColumns(*reopened->DBGridEh1),
        (std::vector<Shown>{{"en_je", 130, true}, {"vc_name", 90, false}, {"l_id", 70, true}}));
    ASSERT_EQ(Names(*reopened), (QStringList{"甲", "乙", "丙"})) << "amounts descending";

    OpenMenu("显示|恢复默认列布局", reopened)->trigger();
    EXPECT_EQ(ShownColumns(*reopened->DBGridEh1), defaultColumns);
    EXPECT_EQ(reopened->dsData()->Sort(), "");
    EXPECT_EQ(Names(*reopened), (QStringList{"甲", "丙", "乙"})) << "load order";
    for (const char* field : {"l_id", "vc_name", "en_je"})
        EXPECT_EQ(reopened->FindColumn(field, false)->Marker(), Marker::None) << field;
    EXPECT_FALSE(Stored().has_value());

    SaveColumnLayout(*reopened);
    EXPECT_FALSE(Stored().has_value());
    EXPECT_EQ(ShownColumns(*Reopen()->DBGridEh1), defaultColumns);
}

TEST_F(ColumnLayoutMemoryTest, TheSelectionColumnSavedInMultipleSelectionIsIgnoredWithout) {
    frame->SetMultiSelect(true);
    Resize("en_je", 90);
    SaveColumnLayout(*frame);
    EXPECT_EQ(Stored(), "sort=;_Select:30:1;l_id:60:1;vc_name:100:1;en_je:90:1");
    TBaseListFrame* reopened = Reopen();
    EXPECT_EQ(
        ShownColumns(*reopened->DBGridEh1),
        (std::vector<Shown>{{"l_id", 60, true}, {"vc_name", 100, true}, {"en_je", 90, true}}));
}

TEST_F(ColumnLayoutMemoryTest, WithoutAFormSectionNothingIsReadOrWritten) {
    Store("sort=;en_je:130:1;vc_name:90:1;l_id:70:1");
    host.formSection.clear();
    TBaseListFrame* reopened = Reopen();
    EXPECT_EQ(ShownColumns(*reopened->DBGridEh1), defaultColumns);
    Resize("en_je", 50);
    SaveColumnLayout(*frame);
    EXPECT_EQ(Stored(), "sort=;en_je:130:1;vc_name:90:1;l_id:70:1");
}

} // namespace
} // namespace listframe_test
