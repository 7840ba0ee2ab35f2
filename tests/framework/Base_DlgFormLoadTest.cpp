/*
 * Checks how a dialog moves a record's values into its controls with LoadControls and how
 * MarkDifferences then colours the controls, and their labels, that differ from another record.
 * Tests build one-row records with RecordOf, pass controls and field names as two lists paired by
 * position, and read back values, colours and the messages collected by the scripted host. Loading
 * comes first, because marking compares the row with what the controls currently show. The
 * parameterised suites at the end of each topic repeat this for the null date and for the kinds of
 * control.
 */
#include "tests/framework/DlgFormFixture.h"

#include "framework/ControlKinds.h"
#include "platform/toolkit/ControlProps.h"

namespace {
// The first of four lists that belong together by index: entry i of columns, controls, fields and
// fullRow describes the same value. Inserting or moving an entry in one of them means doing the
// same in the others. For example, index 4 is L_SGSL, shown in edtSGSL, with 1500.5 in the full
// row.
const QList<Recordset::Column> columns = {
    {"l_ztbh", "int"},        {"VC_JJDM"},   {"D_RQ"},     {"D_QRRQ", "dateTime"}, {"L_SGSL", "r8"},
    {"EN_SGJE", "number", 2}, {"en_lxczfs"}, {"vc_syrbh"}, {"l_qc", "int"},        {"d_blwcrq"},
    {"d_rl", "dateTime"}};
const QStringList controls = {"cbZT",    "cbJJDM", "dtpYWRQ", "dtpQRRQ",   "edtSGSL", "edtSGJE",
                              "cbbLxgs", "cbbSYR", "edtqc",   "dtpBlwcrq", "calRQ"};
// Names match without regard to case.
const QStringList fields = {"L_ZTBH",    "VC_JJDM",  "D_RQ", "D_QRRQ",   "L_SGSL", "EN_SGJE",
                            "en_lxczfs", "vc_syrbh", "l_qc", "d_blwcrq", "D_RL"};

// Without a time this is midnight, the value expected for a date loaded from text such as
// 20240131.
QDateTime Day(int y, int m, int d, QTime time = QTime(0, 0)) {
    return QDateTime(QDate(y, m, d), time);
}

// Dates come in both forms a record may carry: text of eight digits in the untyped columns and a
// date-time in the typed ones.
const QVariantList fullRow = {2,   "F002", "20240131", Day(2024, 2, 1), 1500.5,          1000.25,
                              "2", "C02",  3,          "20240305",      Day(2024, 3, 10)};

// Compares through TColorOf, so the font colour and clRed are in the same colour representation.
bool IsRed(const QWidget* widget) {
    return TColorOf(FontColor(widget)) == clRed;
}
} // namespace

TEST_F(DlgFormTest, LoadControlsFillsEveryKindFromTheCurrentRow) {
    DataSetPtr record = RecordOf(columns, fullRow);
    dialog->LoadControls(*record, dialog->Fields(controls), fields);

    // What the controls hold after conversion, not the raw row: the book number 2 and the count 3
    // become text, and the text 20240131 becomes a date at midnight.
    const QList<QVariant> expected = {
        "2",   "F002", Day(2024, 1, 31), Day(2024, 2, 1), 1500.5, 1000.25, "2",
        "C02", "3",    Day(2024, 3, 5),  Day(2024, 3, 10)};
    for (int i = 0; i < controls.size(); ++i)
        EXPECT_EQ(ControlValue(dialog->Field<QWidget>(controls[i])), expected[i])
            << controls[i].toStdString();
    // The null format is the normal display. A picker that shows an empty date has EmptyFormat
    // instead.
    EXPECT_EQ(Get<TDateTimePicker>("dtpQRRQ")->Format(), QString());
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(DlgFormTest, LoadControlsTakesNullAsEmpty) {
    // Filling the controls first makes sure the empty values below are the work of the second load
    // and not the controls' initial state.
    DataSetPtr full = RecordOf(columns, fullRow);
    dialog->LoadControls(*full, dialog->Fields(controls), fields);
    // A list built from a size alone holds invalid variants, which the record presents as Null in
    // each column.
    DataSetPtr empty = RecordOf(columns, QVariantList(columns.size()));
    dialog->LoadControls(*empty, dialog->Fields(controls), fields);

    EXPECT_EQ(Get<TComboBox>("cbJJDM")->ItemIndex(), -1);
    // A currency box has no empty state here: Null ends as 0. That is why Null and 0 count as
    // equal in the marking cases further down.
    EXPECT_EQ(Get<TCurrencyEdit>("edtSGSL")->Value(), 0);
    EXPECT_EQ(Get<TCurrencyEdit>("edtSGJE")->Value(), 0);
    EXPECT_EQ(Get<TqnComboBoxValue>("cbbLxgs")->Value(), "");
    EXPECT_EQ(Get<TqnCounterparty>("cbbSYR")->Value(), "");
    EXPECT_EQ(Get<TQnEdit>("edtqc")->text(), "");
    EXPECT_TRUE(Get<TqnfDateTimePicker>("dtpBlwcrq")->IsNull());
    EXPECT_EQ(Get<TqnfMonthCalendar>("calRQ")->selectedDate(), QDate(2024, 3, 10)); // unchanged
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(DlgFormTest, LoadControlsReadsNumbersSentAsText) {
    // Both columns lack a numeric type, so the values arrive as text: 2500.75 is converted, and
    // text that is no number becomes 0.
    DataSetPtr record = RecordOf({{"L_SGSL"}, {"EN_SGJE"}}, {"2500.75", "abc"});
    dialog->LoadControls(*record, dialog->Fields({"edtSGSL", "edtSGJE"}), {"L_SGSL", "EN_SGJE"});
    EXPECT_EQ(Get<TCurrencyEdit>("edtSGSL")->Value(), 2500.75);
    EXPECT_EQ(Get<TCurrencyEdit>("edtSGJE")->Value(), 0);
}

TEST_F(DlgFormTest, LoadControlsKeepsAValueTheListsNoLongerOffer) {
    const QStringList names{"cbJJDM", "cbbLxgs"};
    const QStringList listed{"VC_JJDM", "en_lxczfs"};
    // Neither value is on offer: the drop-down lists F001 and F002, the value list 0 to 3.
    // Dropping them on load would lose stored data at the next save.
    DataSetPtr stored = RecordOf({{"VC_JJDM"}, {"en_lxczfs"}}, {"F777", "9"});
    dialog->LoadControls(*stored, dialog->Fields(names), listed);
    EXPECT_EQ(Get<TComboBox>("cbJJDM")->Text(), "F777");
    EXPECT_EQ(Get<TqnComboBoxValue>("cbbLxgs")->Value(), "9");
    // With no caption known for the code, the code itself is what the user sees.
    EXPECT_EQ(Get<TqnComboBoxValue>("cbbLxgs")->Text(), "9");

    // Compared like any value: the same row marks nothing, a row with listed values both.
    dialog->MarkDifferences(*stored, dialog->Fields(names), listed);
    // The kept value must compare equal to the row it came from, otherwise a record with a retired
    // code would look changed when it is not.
    EXPECT_FALSE(IsRed(Get<QWidget>("cbJJDM")));
    EXPECT_FALSE(IsRed(Get<QWidget>("cbbLxgs")));
    DataSetPtr base = RecordOf({{"VC_JJDM"}, {"en_lxczfs"}}, {"F001", "1"});
    dialog->MarkDifferences(*base, dialog->Fields(names), listed);
    EXPECT_TRUE(IsRed(Get<QWidget>("cbJJDM")));
    EXPECT_TRUE(IsRed(Get<QWidget>("cbbLxgs")));

    // Showing the base row leaves the lists as they were.
    dialog->LoadControls(*base, dialog->Fields(names), listed);
    // The unlisted F777 and 9 must not remain as choices after another row is loaded, or a user
    // could pick them for a different record.
    EXPECT_EQ(Get<TComboBox>("cbJJDM")->Items(), (QStringList{"F001", "F002"}));
    EXPECT_EQ(Get<TqnComboBoxValue>("cbbLxgs")->Values(), (QStringList{"0", "1", "2", "3"}));
    EXPECT_TRUE(host.messages.isEmpty());
}

// The parameter says whether the picker has its own check box, since that decides how a missing
// date can be expressed.
class DlgFormNullDate : public DlgFormTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DlgFormNullDate, KeepsTheDateButShowsItEmpty) {
    const bool box = GetParam();
    auto* picker = Get<TDateTimePicker>("dtpYWRQ");
    // Set before the load, because the load treats a picker with a box differently from one
    // without.
    picker->SetShowCheckbox(box);
    picker->SetDateTime(Day(2023, 5, 6));
    DataSetPtr record = RecordOf({{"D_RQ"}}, {QVariant()});
    dialog->LoadControls(*record, {picker}, {"D_RQ"});

    // Null leaves the old date in place and hides it through the format, so code that reads
    // DateTime() alone still gets 6 May 2023.
    EXPECT_EQ(picker->DateTime(), Day(2023, 5, 6));
    EXPECT_EQ(picker->Format(), TDateTimePicker::EmptyFormat);
    EXPECT_TRUE(picker->text().trimmed().isEmpty());
    // With a box the load unticks it and the control counts as empty. Without one the picker stays
    // checked and is not regarded as empty, although it displays nothing.
    EXPECT_EQ(picker->Checked(), !box);
    EXPECT_EQ(IsControlEmpty(picker), box);

    // The change handler the load gave it brings the date back into view.
    if (box)
        picker->SetChecked(true);
    else
        picker->SetDate(QDate(2023, 5, 7));
    // Ticking the box, or choosing another day where there is no box, has to restore the normal
    // format; otherwise the user would enter a date without seeing it.
    EXPECT_EQ(picker->Format(), QString());
    EXPECT_FALSE(picker->text().trimmed().isEmpty());
    if (box) {
        // The handler works in both directions: removing the tick hides the date again.
        picker->SetChecked(false);
        EXPECT_EQ(picker->Format(), TDateTimePicker::EmptyFormat);
    }
}

// The generator turns true and false into readable suffixes for the test names.
INSTANTIATE_TEST_SUITE_P(CheckBox, DlgFormNullDate, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithBox" : "WithoutBox"; });

TEST_F(DlgFormTest, LoadingADateTicksThePicker) {
    auto* picker = Get<TDateTimePicker>("dtpQRRQ");
    picker->SetShowCheckbox(true);
    // Puts the picker into the state a Null load leaves behind, so the checks below show that a
    // real date undoes both the missing tick and the hidden format.
    picker->SetChecked(false);
    picker->SetFormat(TDateTimePicker::EmptyFormat);
    DataSetPtr record = RecordOf({{"D_QRRQ"}}, {"20240229"});
    dialog->LoadControls(*record, {picker}, {"D_QRRQ"});
    EXPECT_TRUE(picker->Checked());
    EXPECT_EQ(picker->Format(), QString());
    EXPECT_EQ(picker->Date(), QDate(2024, 2, 29));
}

TEST_F(DlgFormTest, MissingFieldIsReportedAndTheOtherPairsLoad) {
    // Preset so that the empty text checked below is seen to come from the load.
    Get<TQnEdit>("edtqc")->setText("9");
    DataSetPtr record = RecordOf(columns, fullRow);
    // Four controls meet three names. The second name is unknown and gets reported, the third pair
    // still loads, and the fourth control has no partner and is skipped without a message.
    dialog->LoadControls(*record, dialog->Fields({"edtSGSL", "edtqc", "cbbLxgs", "edtSGJE"}),
                         {"L_SGSL", "NOPE", "en_lxczfs"});

    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0], (ScriptedHost::Message{"未找到字段『NOPE』", "错误", 16}));
    // A control whose field is missing is cleared, not left with the value of an earlier record.
    EXPECT_EQ(Get<TQnEdit>("edtqc")->text(), "");
    EXPECT_EQ(Get<TCurrencyEdit>("edtSGSL")->Value(), 1500.5);
    EXPECT_EQ(Get<TqnComboBoxValue>("cbbLxgs")->Value(), "2");
    EXPECT_EQ(Get<TCurrencyEdit>("edtSGJE")->Value(), 0); // no field name: not paired
}

TEST_F(DlgFormTest, AValueThatIsNoDateIsReportedAndChangesNothing) {
    auto* picker = Get<TDateTimePicker>("dtpYWRQ");
    // Both pickers get a known date first, since the point is that unreadable text must leave them
    // as they were. This differs from Null, which hides or clears the date.
    picker->SetDateTime(Day(2023, 5, 6));
    auto* host_picker = Get<TqnfDateTimePicker>("dtpBlwcrq");
    host_picker->SetValue(Day(2022, 1, 2));
    DataSetPtr record = RecordOf({{"D_RQ"}, {"d_blwcrq"}}, {"abc", "2024-13-45"});
    dialog->LoadControls(*record, {picker, host_picker}, {"D_RQ", "d_blwcrq"});

    EXPECT_EQ(picker->DateTime(), Day(2023, 5, 6));
    EXPECT_EQ(host_picker->Value(), QVariant(Day(2022, 1, 2)));
    // One message for each bad field, in the order of the pairs; the first bad value does not stop
    // the second from being tried.
    ASSERT_EQ(host.messages.size(), 2);
    EXPECT_EQ(host.messages[0],
              (ScriptedHost::Message{"字段『D_RQ』的值『abc』不是日期", "错误", 16}));
    EXPECT_EQ(host.messages[1].text, "字段『d_blwcrq』的值『2024-13-45』不是日期");
}

// One comparison: column describes the single field, shown goes into the control, base is the row
// to compare with, and differs is the expected mark. setup may adjust the dialog beforehand.
struct MarkCase {
    const char* what;
    const char* control;
    Recordset::Column column;
    QVariant shown; // loaded into the control
    QVariant base;  // the row it is compared with
    bool differs;
    std::function<void(SampleDialog&)> setup = nullptr;

    // GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.what; }
};

class DlgFormMark : public DlgFormTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(DlgFormMark, ColoursRedWhatDiffersAndItsLabel) {
    const MarkCase& c = GetParam();
    // Has to run before the load, since a check box or the time mode affects how the value is
    // loaded and compared.
    if (c.setup)
        c.setup(*dialog);
    QWidget* control = dialog->Field<QWidget>(c.control);
    QLabel* label = TBaseDialogForm::LabelOf(control);
    ASSERT_NE(label, nullptr);
    DataSetPtr shown = RecordOf({c.column}, {c.shown});
    // The value shown is loaded the ordinary way instead of being set directly, so the comparison
    // also covers any conversion done on loading.
    dialog->LoadControls(*shown, {control}, {c.column.name});
    DataSetPtr base = RecordOf({c.column}, {c.base});
    dialog->MarkDifferences(*base, {control}, {c.column.name});

    EXPECT_EQ(IsRed(control), c.differs);
    EXPECT_EQ(IsRed(label), c.differs);
    // Nothing else is touched.
    QWidget* other = Get<QWidget>(c.control == QString("edtqc") ? "edtSGJE" : "edtqc");
    // A second control that took no part must stay unmarked, and so must its label. It is edtqc,
    // or edtSGJE when edtqc is the one being tested.
    EXPECT_FALSE(IsRed(other));
    EXPECT_FALSE(IsRed(TBaseDialogForm::LabelOf(other)));
    EXPECT_TRUE(host.messages.isEmpty());
}

namespace {
// In this mode the time of day decides and the date is ignored: 9:00 on 5 and 6 March are equal,
// while 9:00 and 9:01 differ.
void TimePicker(SampleDialog& d) {
    d.Field<TqnfDateTimePicker>("dtpBlwcrq")->SetKind(TqnfDateTimePicker::dtkTime);
}
// The box gives the picker a way to say that there is no date, which changes the outcome for a
// Null base row.
void BoxedPicker(SampleDialog& d) {
    d.Field<TDateTimePicker>("dtpYWRQ")->SetShowCheckbox(true);
}
} // namespace

// Some outcomes depend on the kind of control. 0.1 + 0.2 is not exactly 0.3 in a double, yet
// currency values must match. The plain picker counts a different time as a difference, while the
// host's date picker ignores it. A Null base marks a plain picker only if it has a ticked box. For
// the host's picker Null equals 30 December 1899, day zero of the TDateTime scale.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DlgFormMark,
    ::testing::Values(
        MarkCase{"value list same", "cbbLxgs", {"en_lxczfs"}, "2", "2", false},
        MarkCase{"value list differs", "cbbLxgs", {"en_lxczfs"}, "2", "3", true},
        MarkCase{"book picker same", "cbZT", {"l_ztbh", "int"}, 1, 1, false},
        MarkCase{"book picker differs", "cbZT", {"l_ztbh", "int"}, 1, 2, true},
        MarkCase{"counterparty same", "cbbSYR", {"vc_syrbh"}, "C01", "C01", false},
        MarkCase{"counterparty differs", "cbbSYR", {"vc_syrbh"}, "C01", "C02", true},
        MarkCase{"currency within rounding", "edtSGSL", {"L_SGSL", "r8"}, 0.3, 0.1 + 0.2, false},
        MarkCase{"currency differs", "edtSGSL", {"L_SGSL", "r8"}, 1500.5, 1500.25, true},
        MarkCase{"currency Null and 0", "edtSGSL", {"L_SGSL", "r8"}, QVariant(), 0.0, false},
        MarkCase{"currency decimal same", "edtSGJE", {"EN_SGJE", "number", 2}, 10.1, 10.1, false},
        MarkCase{"text same", "edtqc", {"l_qc", "int"}, 3, 3, false},
        MarkCase{"text differs", "edtqc", {"l_qc", "int"}, 3, 4, true},
        MarkCase{"drop-down same", "cbJJDM", {"VC_JJDM"}, "F001", "F001", false},
        MarkCase{"drop-down differs", "cbJJDM", {"VC_JJDM"}, "F001", "F002", true},
        MarkCase{"drop-down base not listed", "cbJJDM", {"VC_JJDM"}, "F001", "F009", true},
        MarkCase{"date same",
                 "dtpQRRQ",
                 {"D_QRRQ", "dateTime"},
                 Day(2024, 1, 31),
                 Day(2024, 1, 31),
                 false},
        MarkCase{"date differs",
                 "dtpQRRQ",
                 {"D_QRRQ", "dateTime"},
                 Day(2024, 1, 31),
                 Day(2024, 2, 1),
                 true},
        MarkCase{"date differs by the time",
                 "dtpQRRQ",
                 {"D_QRRQ", "dateTime"},
                 Day(2024, 1, 31),
                 Day(2024, 1, 31, QTime(10, 0)),
                 true},
        MarkCase{"date text same", "dtpYWRQ", {"D_RQ"}, "20240131", "20240131", false},
        MarkCase{"Null without a box", "dtpYWRQ", {"D_RQ"}, "20240131", QVariant(), false},
        MarkCase{
            "Null, unticked box", "dtpYWRQ", {"D_RQ"}, QVariant(), QVariant(), false, BoxedPicker},
        MarkCase{
            "Null, ticked box", "dtpYWRQ", {"D_RQ"}, "20240131", QVariant(), true, BoxedPicker},
        MarkCase{"host date same", "dtpBlwcrq", {"d_blwcrq"}, "20240305", "20240305", false},
        MarkCase{"host date differs", "dtpBlwcrq", {"d_blwcrq"}, "20240305", "20240306", true},
        MarkCase{"host date Null both", "dtpBlwcrq", {"d_blwcrq"}, QVariant(), QVariant(), false},
        MarkCase{
            "host date Null and day 0", "dtpBlwcrq", {"d_blwcrq"}, QVariant(), "18991230", false},
        MarkCase{"host date Null against a date",
                 "dtpBlwcrq",
                 {"d_blwcrq"},
                 QVariant(),
                 "20240305",
                 true},
        MarkCase{"host date same day, other time",
                 "dtpBlwcrq",
                 {"d_blwcrq", "dateTime"},
                 Day(2024, 3, 5, QTime(9, 0)),
                 Day(2024, 3, 5, QTime(17, 0)),
                 false},
        MarkCase{"host time same time, other day",
                 "dtpBlwcrq",
                 {"d_blwcrq", "dateTime"},
                 Day(2024, 3, 5, QTime(9, 0)),
                 Day(2024, 3, 6, QTime(9, 0)),
                 false,
                 TimePicker},
        MarkCase{"host time differs",
                 "dtpBlwcrq",
                 {"d_blwcrq", "dateTime"},
                 Day(2024, 3, 5, QTime(9, 0)),
                 Day(2024, 3, 5, QTime(9, 1)),
                 true,
                 TimePicker},
        MarkCase{"calendar same",
                 "calRQ",
                 {"d_rl", "dateTime"},
                 Day(2024, 3, 10),
                 Day(2024, 3, 10),
                 false},
        MarkCase{"calendar differs",
                 "calRQ",
                 {"d_rl", "dateTime"},
                 Day(2024, 3, 10),
                 Day(2024, 3, 11),
                 true},
        MarkCase{"calendar against Null",
                 "calRQ",
                 {"d_rl", "dateTime"},
                 Day(2024, 3, 10),
                 QVariant(),
                 true}));

TEST_F(DlgFormTest, MarksStayWhicheverRowIsShownAndMissingFieldsAreReported) {
    DataSetPtr changed = RecordOf(columns, fullRow);
    // A copy with two changes, so exactly these two controls and their labels should turn red in
    // the loop below.
    QVariantList baseRow = fullRow;
    baseRow[4] = 1400.0; // quantity
    baseRow[1] = "F001"; // fund
    DataSetPtr base = RecordOf(columns, baseRow);
    const QList<QWidget*> all = dialog->Fields(controls);
    dialog->LoadControls(*changed, all, fields);
    dialog->MarkDifferences(*base, all, fields);

    for (const QString& name : controls) {
        const bool marked = name == "edtSGSL" || name == "cbJJDM";
        QWidget* control = dialog->Field<QWidget>(name);
        EXPECT_EQ(IsRed(control), marked) << name.toStdString();
        EXPECT_EQ(IsRed(TBaseDialogForm::LabelOf(control)), marked) << name.toStdString();
    }
    // Showing the base row and marking again leaves the marks.
    dialog->LoadControls(*base, all, fields);
    // The controls now show the base row itself, so nothing differs any more, but the earlier
    // marks stay. MarkDifferences adds red and does not take it away, which keeps the changes
    // visible while the user switches between the two rows.
    dialog->MarkDifferences(*base, all, fields);
    EXPECT_TRUE(IsRed(Get<QWidget>("edtSGSL")));
    EXPECT_TRUE(IsRed(LabelNamed("Label2")));
    EXPECT_TRUE(host.messages.isEmpty());

    // The field does not exist, so it is reported and treated as having no value. edtqc was
    // unmarked until now, which makes the red below the result of this call.
    dialog->MarkDifferences(*base, dialog->Fields({"edtqc"}), {"l_qcx"});
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0], (ScriptedHost::Message{"未找到字段『l_qcx』", "错误", 16}));
    EXPECT_TRUE(IsRed(Get<QWidget>("edtqc"))); // "3" differs from no value
}
