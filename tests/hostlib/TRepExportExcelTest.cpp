/*
 * Exports a grid through TRepExportExcel into real .xlsx files and reads the stored XML back with
 * the unzip program and pugixml, so the checks rest on what is in the file. ListFixture sets up a
 * sorted list with null values, a hidden column, a code list and several display formats. The
 * tests adjust the exporter or the list, call ExportTo or Execute, and inspect the file through
 * Workbook, RawCellAt or PageSetup, or the messages collected by the scripted host. The last part
 * checks the conversion of display formats into Excel's notation by tables of cases.
 */
#include "platform/hostlib/TRepExportExcel.h"

#include "platform/hostlib/ExcelFormats.h"
#include "platform/toolkit/ActionList.h"
#include "platform/toolkit/DataGrid.h"
#include "tests/support/ScriptedHost.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <sys/stat.h>

#include <map>
#include <optional>
#include <vector>

namespace {

// ---- Reading an .xlsx back ------------------------------------------------------------------

QByteArray ZipMember(const QString& zip, const QString& member) {
    // Prints one member of the zip to standard output, so nothing is unpacked to disk. A missing
    // member, a failed start of unzip and a timeout all come back as an empty array, which callers
    // can't tell apart.
    QProcess unzip;
    unzip.start("unzip", {"-p", zip, member});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

struct Cell {
    QString text; // the string, or the number as written
    bool isString = false;
    QString numFormat; // format code of the cell's style
    bool bold = false;
};

// Excel's built-in number formats (ECMA-376, 18.8.30) that a writer may use by id.
const std::map<int, QString> builtinFormats{
    {0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}};

// Holds copies of the values in the first sheet. Only cells with a value get an entry, so
// rows.size() counts the rows that have at least one such cell, not the last row number. When
// parsed is false the other members are still empty, which is why tests assert it first.
struct Workbook {
    QString sheetName;
    std::map<int, std::map<int, Cell>> rows; // 1-based row -> 0-based column -> cell
    std::map<int, double> widths;            // 0-based column -> width
    bool parsed = false;

    // The XML documents live only as long as the constructor; what is needed later is copied into
    // the members. The sheet, the styles and the workbook part are required, while a failed load
    // of the shared strings just leaves that list empty.
    explicit Workbook(const QString& file) {
        pugi::xml_document sheet, strings, styles, book;
        parsed = Load(sheet, file, "xl/worksheets/sheet1.xml") &&
                 Load(styles, file, "xl/styles.xml") && Load(book, file, "xl/workbook.xml");
        if (!parsed)
            return;
        Load(strings, file, "xl/sharedStrings.xml"); // absent when no cell holds text
        sheetName = book.select_node("//sheet").node().attribute("name").as_string();
        ReadWidths(sheet);
        ReadCells(sheet, SharedStrings(strings), styles);
    }

    // Returns null for a cell without a value. The pointer leads into rows and is valid only while
    // this Workbook lives.
    const Cell* At(int row, int column) const {
        auto r = rows.find(row);
        if (r == rows.end())
            return nullptr;
        auto c = r->second.find(column);
        return c == r->second.end() ? nullptr : &c->second;
    }
    // Fills the gaps between cells with empty texts, so a position in the list equals the column:
    // values in columns 0 and 3 give four texts. Blanks after the last value are not added, and a
    // row without values gives an empty list.
    QStringList RowTexts(int row) const {
        QStringList texts;
        auto r = rows.find(row);
        if (r == rows.end())
            return texts;
        for (const auto& [column, cell] : r->second) {
            while (texts.size() < column)
                texts << QString();
            texts << cell.text;
        }
        return texts;
    }

private:
    static bool Load(pugi::xml_document& doc, const QString& file, const char* member) {
        const QByteArray xml = ZipMember(file, member);
        return !xml.isEmpty() && doc.load_buffer(xml.constData(), size_t(xml.size()));
    }
    // Cells refer to these texts by position, so each si must add exactly one entry, even an empty
    // one. Text with mixed formatting is split over several t elements, which are joined here.
    static QStringList SharedStrings(const pugi::xml_document& doc) {
        QStringList texts;
        for (pugi::xml_node si : doc.child("sst").children("si")) {
            QString text;
            for (pugi::xpath_node t : si.select_nodes(".//t"))
                text += QString::fromUtf8(t.node().text().get());
            texts << text;
        }
        return texts;
    }
    // Reads the letters as a base-26 number with digits 1 to 26 and then shifts it to count from
    // 0. For "AB7" column becomes 1, then 1 * 26 + 2 = 28, and the result is 27. The first digit
    // ends the loop.
    static int ColumnOf(const QString& ref) {
        int column = 0;
        for (const QChar c : ref) {
            if (!c.isLetter())
                break;
            column = column * 26 + (c.unicode() - 'A' + 1);
        }
        return column - 1;
    }
    // Strips the leading capitals and converts the rest, so "AB12" gives 12.
    static int RowOf(const QString& ref) {
        QString digits = ref;
        digits.remove(QRegularExpression("^[A-Z]+"));
        return digits.toInt();
    }
    // One col element may cover a range of columns counted from 1. With min 2 and max 4 the same
    // width goes to keys 1, 2 and 3.
    void ReadWidths(const pugi::xml_document& sheet) {
        for (pugi::xml_node col : sheet.child("worksheet").child("cols").children("col"))
            for (int c = col.attribute("min").as_int(); c <= col.attribute("max").as_int(); ++c)
                widths[c - 1] = col.attribute("width").as_double();
    }
    // Follows each cell's style to its format and font: attribute s is an index into cellXfs, and
    // the entry there names a number format id and a font index. The order of xfs and fonts must
    // therefore be that of the file. A cell without s reads as 0 and gets the first style.
    void ReadCells(const pugi::xml_document& sheet, const QStringList& strings,
                   const pugi::xml_document& styles) {
        const pugi::xml_node styleSheet = styles.child("styleSheet");
        std::map<int, QString> custom;
        for (pugi::xml_node f : styleSheet.child("numFmts").children("numFmt"))
            custom[f.attribute("numFmtId").as_int()] =
                QString::fromUtf8(f.attribute("formatCode").as_string());
        std::vector<pugi::xml_node> xfs, fonts;
        for (pugi::xml_node xf : styleSheet.child("cellXfs").children("xf"))
            xfs.push_back(xf);
        for (pugi::xml_node font : styleSheet.child("fonts").children("font"))
            fonts.push_back(font);
        for (pugi::xpath_node found : sheet.select_nodes("//sheetData/row/c")) {
            const pugi::xml_node c = found.node();
            const QString ref = c.attribute("r").as_string();
            Cell cell;
            if (!c.child("v"))
                continue; // a blank cell, e.g. inside a merged range
            const QString value = QString::fromUtf8(c.child("v").text().get());
            // Type "s" means that the value is an index into the shared strings. The text result
            // of a formula has another type and so is not counted as a string here.
            cell.isString = QString(c.attribute("t").as_string()) == "s";
            // QStringList::value gives an empty text for an index out of range, so a broken
            // reference shows up as a failed comparison, not as a crash.
            cell.text = cell.isString ? strings.value(value.toInt()) : value;
            const size_t style = c.attribute("s").as_uint();
            if (style < xfs.size()) {
                const int id = xfs[style].attribute("numFmtId").as_int();
                // The built-in ids are looked up first, because a file need not declare them under
                // numFmts. An id found in neither map gives an empty format.
                cell.numFormat = builtinFormats.count(id) ? builtinFormats.at(id) : custom[id];
                const size_t font = xfs[style].attribute("fontId").as_uint();
                cell.bold = font < fonts.size() && fonts[font].child("b");
            }
            rows[RowOf(ref)][ColumnOf(ref)] = cell;
        }
    }
};

// ---- The list shown -------------------------------------------------------------------------

struct Fields {
    // The field indexes that AddField returned, needed to set values row by row.
    int select, id, name, flag, amount, shares, date, confirmed;
};

// Members are destroyed in reverse order, so the action list is gone before the frame it was built
// on. The grid has the frame as its parent.
struct ListFixture : ::testing::Test {
    ScriptedHost host;
    QTemporaryDir dir;
    QWidget frame;
    DataGrid* grid = new DataGrid(&frame);
    DataSetPtr dataSet = std::make_shared<DataSet>();
    Fields f{};
    ActionList actions{&frame};
    TRepExportExcel* exporter = new TRepExportExcel(&actions, "actExportExcel");

    ListFixture() {
        grid->setObjectName("DBGridEh1");
        f.select = dataSet->AddField("_Select", FieldType::Boolean);
        f.id = dataSet->AddField("l_id", FieldType::Integer);
        f.name = dataSet->AddField("vc_name", FieldType::Text);
        f.flag = dataSet->AddField("l_xgbz", FieldType::Integer);
        f.amount = dataSet->AddField("en_je", FieldType::Decimal, 2);
        f.shares = dataSet->AddField("en_fe", FieldType::Float);
        f.date = dataSet->AddField("d_rq", FieldType::DateTime);
        f.confirmed = dataSet->AddField("d_qrrq", FieldType::DateTime);
        // No display format is set for d_rq, so its expected values show the default: the date
        // alone for a whole day, and date with time for a value such as 45001.5.
        dataSet->SetDisplayFormat(f.amount, ",##0.00");
        dataSet->SetDisplayFormat(f.shares, "#,##0.;-#,##0.");
        dataSet->SetDisplayFormat(f.confirmed, "yyyy年MM月dd日");
        AddRow(1, "甲", 0, 123450, -1234.5, 45000);
        AddRow(2, "乙", 1, 25, 1000000, 45001.5);
        AddRow(3, "丙", 2, std::nullopt, 3, 45002);
        AddRow(4, "丁", 3, 9999999, 0, std::nullopt);
        // The shares -1234.5, 0, 3 and 1000000 decide the order. With both title rows on, the ids
        // land in file rows 3 to 6, and the row numbers in the tests rely on that.
        dataSet->SetSort("en_fe ASC"); // ids 1, 4, 3, 2

        // Grid order differs from field order; the selection and id columns are not shown data.
        grid->AddColumn("_Select")->SetCheckBoxes(true);
        AddColumn("l_id", "编号", 50)->SetVisible(false);
        AddColumn("vc_name", "名称", 120);
        AddColumn("en_fe", "份额", 100);
        // The field holds an integer code and the column shows the text at the matching place of
        // the second list, so 3 is shown as 删除.
        AddColumn("l_xgbz", "状态", 60)
            ->SetCodeList({"0", "1", "2", "3"}, {"正常", "新增", "修改", "删除"});
        AddColumn("en_je", "金额", 110);
        AddColumn("d_rq", "日期", 90);
        AddColumn("d_qrrq", "确认日期", 130);
        grid->SetDataSet(dataSet);

        // The source is the frame, so the exporter has to find the grid inside it.
        exporter->SetSource(&frame);
        exporter->SetTitle("申购");
        exporter->SetExportTitle(true);
        exporter->SetExportFormat(true);
    }
    // The provider is static and would outlive the test, while the lambdas set by tests may refer
    // to the fixture and to local variables.
    ~ListFixture() override { TRepExportExcel::SetFileNameProvider(nullptr); }

    // The amount is given in hundredths, matching the two decimals of its field: 123450 stands for
    // 1234.50. A missing amount or date is never set and stays null. The confirmed date is one day
    // after the date, so 45000 brings 45001, and both are null together.
    void AddRow(int id, const char* name, int flag, std::optional<qint64> cents, double shares,
                std::optional<double> date) {
        const int row = dataSet->AppendRow();
        dataSet->SetBool(row, f.select, id % 2 == 0);
        dataSet->SetInt(row, f.id, id);
        dataSet->SetText(row, f.name, QString::fromUtf8(name));
        dataSet->SetInt(row, f.flag, flag);
        if (cents)
            dataSet->SetScaled(row, f.amount, *cents);
        dataSet->SetFloat(row, f.shares, shares);
        if (date) {
            dataSet->SetDateTime(row, f.date, *date);
            dataSet->SetDateTime(row, f.confirmed, *date + 1);
        }
    }
    DataGridColumn* AddColumn(const char* field, const char* title, int width) {
        DataGridColumn* column = grid->AddColumn(field);
        column->SetTitle(QString::fromUtf8(title));
        column->SetWidth(width);
        return column;
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    // Hidden files are listed as well, so a temporary file left behind under a dotted name would
    // be noticed. Directories are not listed.
    QStringList FilesInDir() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

// The visible columns in grid order. The position of a title is also its column in the file, from
// A for 名称 to F for 确认日期.
const QStringList columnTitles{"名称", "份额", "状态", "金额", "日期", "确认日期"};

// A cell of sheet1.xml as written: its formula and its cached value.
struct RawCell {
    QString formula;
    QString value;
};

// Reads formulas, which Workbook does not keep. A cell that is not there gives two empty strings,
// because pugixml answers queries on a null node with empty values.
RawCell RawCellAt(const QString& file, const char* ref) {
    pugi::xml_document sheet;
    sheet.load_string(ZipMember(file, "xl/worksheets/sheet1.xml").constData());
    const pugi::xml_node cell =
        sheet.select_node((QString("//c[@r='%1']").arg(ref)).toUtf8().constData()).node();
    return {QString::fromUtf8(cell.child("f").text().get()),
            QString::fromUtf8(cell.child("v").text().get())};
}

TEST_F(ListFixture, EndsWithATotalsRowOfSumFormulas) {
    const QString file = Path("totals.xlsx");
    ASSERT_TRUE(exporter->ExportTo(file));
    const Workbook book(file);
    ASSERT_TRUE(book.parsed);
    // Title, column titles, four rows (3 to 6), then the totals in row 7.
    EXPECT_EQ(book.rows.size(), 7u);
    // Excel shows the cached value until it recalculates, and this test reads nothing else, so
    // each formula must be stored with its result. The shares add up to 998768.5. The amounts add
    // up to 101234.74, with the null amount of id 3 adding nothing.
    const RawCell count = RawCellAt(file, "A7");
    EXPECT_EQ(count.formula, "\"合计 \"&ROWS(A3:A6)&\" 条\"");
    EXPECT_EQ(count.value, "合计 4 条");
    const RawCell shares = RawCellAt(file, "B7");
    EXPECT_EQ(shares.formula, "SUM(B3:B6)");
    EXPECT_DOUBLE_EQ(shares.value.toDouble(), -1234.5 + 1000000 + 3 + 0);
    const RawCell amounts = RawCellAt(file, "D7");
    EXPECT_EQ(amounts.formula, "SUM(D3:D6)");
    EXPECT_NEAR(amounts.value.toDouble(), 1234.50 + 0.25 + 99999.99, 1e-6);
    for (const char* plain : {"C7", "E7", "F7"})
        EXPECT_TRUE(RawCellAt(file, plain).formula.isEmpty()) << plain;
}

TEST_F(ListFixture, WritesTitleColumnTitlesAndTheRowsInTheCurrentOrder) {
    const QString file = Path("list.xlsx");
    ASSERT_TRUE(exporter->ExportTo(file));
    const Workbook book(file);
    ASSERT_TRUE(book.parsed);

    EXPECT_EQ(book.sheetName, "申购");
    ASSERT_NE(book.At(1, 0), nullptr);
    EXPECT_EQ(book.At(1, 0)->text, "申购");
    EXPECT_TRUE(book.At(1, 0)->bold);
    EXPECT_EQ(book.RowTexts(2), columnTitles); // no check-box column, no hidden column
    for (int c = 0; c < columnTitles.size(); ++c)
        EXPECT_TRUE(book.At(2, c)->bold) << c;
    const QStringList names{book.At(3, 0)->text, book.At(4, 0)->text, book.At(5, 0)->text,
                            book.At(6, 0)->text};
    EXPECT_EQ(names, QStringList({"甲", "丁", "丙", "乙"}));
    EXPECT_EQ(book.rows.size(), 7u); // and the totals
}

// The row counts from 1 and the column from 0, as in Workbook::At. The text is compared literally
// for a string cell and as a parsed number otherwise, so the spelling of a number does not matter.
struct CellCase {
    int row;
    int column;
    const char* text;
    bool isString;
    const char* numFormat;
};

TEST_F(ListFixture, NumbersAndDatesAreTypedWithExcelFormatsAndCodesBecomeTexts) {
    const QString file = Path("typed.xlsx");
    ASSERT_TRUE(exporter->ExportTo(file));
    const Workbook book(file);
    ASSERT_TRUE(book.parsed);
    // Dates are stored as serial day numbers and become dates only through their format. That
    // format is chosen per cell where the column sets none: in column 4 the whole day 45000 gets a
    // date format, while 45001.5 gets one with the time. Codes are replaced by their texts and
    // stored as strings.
    const CellCase cases[] = {
        {3, 1, "-1234.5", false, "#,##0;-#,##0"},
        {3, 2, "正常", true, "General"},
        {3, 3, "1234.5", false, "#,##0.00"},
        {3, 4, "45000", false, "yyyy-mm-dd"},
        {3, 5, "45001", false, "yyyy\"年\"mm\"月\"dd\"日\""},
        {4, 2, "删除", true, "General"},
        {4, 3, "99999.99", false, "#,##0.00"},
        {5, 1, "3", false, "#,##0;-#,##0"},
        {6, 1, "1000000", false, "#,##0;-#,##0"},
        {6, 3, "0.25", false, "#,##0.00"},
        {6, 4, "45001.5", false, "yyyy-mm-dd hh:mm:ss"},
    };
    for (const CellCase& c : cases) {
        const Cell* cell = book.At(c.row, c.column);
        ASSERT_NE(cell, nullptr) << c.row << "," << c.column;
        if (c.isString)
            EXPECT_EQ(cell->text.toStdString(), c.text) << c.row << "," << c.column;
        else
            EXPECT_DOUBLE_EQ(cell->text.toDouble(), QString(c.text).toDouble())
                << c.row << "," << c.column;
        EXPECT_EQ(cell->isString, c.isString) << c.row << "," << c.column;
        EXPECT_EQ(cell->numFormat.toStdString(), c.numFormat) << c.row << "," << c.column;
    }
    // Null cells stay empty.
    EXPECT_EQ(book.At(5, 3), nullptr);
    EXPECT_EQ(book.At(4, 4), nullptr);
}

TEST_F(ListFixture, ColumnWidthsFollowTheGrid) {
    const QString file = Path("widths.xlsx");
    ASSERT_TRUE(exporter->ExportTo(file));
    const Workbook book(file);
    ASSERT_TRUE(book.parsed);
    // The widths given to the visible columns by the fixture, in file order. The hidden column's
    // 50 must not appear among them.
    const int pixels[] = {120, 100, 60, 110, 90, 130};
    for (int c = 0; c < 6; ++c) {
        ASSERT_TRUE(book.widths.count(c)) << c;
        // A stored width w of the default font (padding included) shows as w * 7 pixels.
        EXPECT_NEAR(book.widths.at(c) * 7, pixels[c], 1) << c;
    }
}

TEST_F(ListFixture, FilteredRowsAreLeftOut) {
    // Only id 1 has code 0 and drops out. Ids 4, 3 and 2 keep their sorted order and move up to
    // file rows 3 to 5.
    ASSERT_TRUE(dataSet->SetFilter("l_xgbz>0"));
    const QString file = Path("filtered.xlsx");
    ASSERT_TRUE(exporter->ExportTo(file));
    const Workbook book(file);
    ASSERT_TRUE(book.parsed);
    EXPECT_EQ(book.rows.size(), 6u); // title, column titles, three rows, totals
    EXPECT_EQ(book.At(3, 0)->text, "丁");
    EXPECT_EQ(book.At(5, 0)->text, "乙");
}

TEST_F(ListFixture, WithoutExportFormatEveryCellIsTheTextShown) {
    exporter->SetExportFormat(false);
    const QString file = Path("texts.xlsx");
    ASSERT_TRUE(exporter->ExportTo(file));
    const Workbook book(file);
    ASSERT_TRUE(book.parsed);
    // Here the display format decides what is stored, so digits can be lost: -1234.5 under
    // "#,##0." becomes "-1,235". The typed export keeps the full value in the same cell.
    EXPECT_EQ(book.RowTexts(3),
              QStringList({"甲", "-1,235", "正常", "1,234.50", "2023-03-15", "2023年03月16日"}));
    EXPECT_EQ(book.RowTexts(6), QStringList({"乙", "1,000,000", "新增", "0.25",
                                             "2023-03-16 12:00:00", "2023年03月17日"}));
    // Goes through the whole sheet, not just the two rows above, so the titles and whatever
    // follows the list must be stored as shared strings too.
    for (const auto& [row, cells] : book.rows)
        for (const auto& [column, cell] : cells)
            EXPECT_TRUE(cell.isString) << row << "," << column;
}

TEST_F(ListFixture, WithoutExportTitleTheColumnTitlesComeFirst) {
    exporter->SetExportTitle(false);
    const QString file = Path("untitled.xlsx");
    ASSERT_TRUE(exporter->ExportTo(file));
    const Workbook book(file);
    ASSERT_TRUE(book.parsed);
    // Without the title everything moves up by one: column titles in row 1, the list in rows 2 to
    // 5, the totals in row 6.
    EXPECT_EQ(book.RowTexts(1), columnTitles);
    EXPECT_EQ(book.At(2, 0)->text, "甲");
    EXPECT_EQ(book.rows.size(), 6u); // column titles, four rows, totals
}

TEST_F(ListFixture, SheetNameDropsWhatExcelRefuses) {
    exporter->SetTitle("'申购/认购[明细]:*?'");
    const QString file = Path("named.xlsx");
    ASSERT_TRUE(exporter->ExportTo(file));
    const Workbook book(file);
    ASSERT_TRUE(book.parsed);
    EXPECT_EQ(book.sheetName, "申购认购明细");
    EXPECT_EQ(book.At(1, 0)->text, "'申购/认购[明细]:*?'");
}

TEST_F(ListFixture, RunAsksForTheFileNameAndAddsTheExtension) {
    QString suggested;
    // The provider takes the place of the file dialog. It returns a name without an extension, so
    // the exporter has to add .xlsx before writing and also before naming the file in its message.
    TRepExportExcel::SetFileNameProvider([&](QWidget* parent, const QString& name) {
        EXPECT_EQ(parent, &frame);
        suggested = name;
        return Path("chosen");
    });
    EXPECT_TRUE(exporter->Execute());
    // Only the end is compared, since the directory that is suggested depends on the machine.
    EXPECT_TRUE(suggested.endsWith("/申购.xlsx")) << suggested.toStdString();
    EXPECT_EQ(FilesInDir(), QStringList({"chosen.xlsx"}));
    EXPECT_TRUE(Workbook(Path("chosen.xlsx")).parsed);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0].text, "已导出到 " + QDir::toNativeSeparators(Path("chosen.xlsx")));
    EXPECT_EQ(host.messages[0].flags, MsgBox::IconInformation);
}

TEST_F(ListFixture, TheFileHasTheUsersNormalModeNotThePrivateOneOfItsTemporaryFile) {
    // The mode must be 0666 without the bits of the mask: 022 gives 0644, 077 gives 0600 and 002
    // gives 0664.
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(002)}) {
        const mode_t before = umask(mask);
        const QString file = Path(QString("mode%1.xlsx").arg(mask, 3, 8, QChar('0')));
        const bool written = exporter->ExportTo(file);
        // The mask belongs to the whole process. It is put back before the assertion, because a
        // failing ASSERT leaves the test at once and would carry the changed mask into later ones.
        umask(before);
        ASSERT_TRUE(written);
        struct stat info {};
        ASSERT_EQ(stat(QFile::encodeName(file).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask) << std::oct << mask;
    }
}

// Page setup as sheet1.xml states it.
struct PageSetup {
    QString orientation;
    int fitToWidth = -1, fitToHeight = -1;
    bool fitToPage = false;
    QString printTitles; // the defined name _xlnm.Print_Titles
    explicit PageSetup(const QString& file) {
        pugi::xml_document sheet, book;
        sheet.load_string(ZipMember(file, "xl/worksheets/sheet1.xml").constData());
        book.load_string(ZipMember(file, "xl/workbook.xml").constData());
        const pugi::xml_node setup = sheet.select_node("//pageSetup").node();
        orientation = setup.attribute("orientation").as_string();
        // The file format lets a writer leave out both counts when they are 1, so a missing
        // attribute must read as 1.
        fitToWidth = setup.attribute("fitToWidth").as_int(1);
        fitToHeight = setup.attribute("fitToHeight").as_int(1);
        // Excel applies the two page counts only when this flag is set, so it is checked
        // separately from them.
        fitToPage = sheet.select_node("//sheetPr/pageSetUpPr[@fitToPage='1']") != nullptr;
        for (pugi::xml_node name : book.select_node("//definedNames").node().children())
            if (QString(name.attribute("name").as_string()) == "_xlnm.Print_Titles")
                printTitles = name.text().get();
    }
};

TEST_F(ListFixture, PrintsOnePageWideWithTitleRowsRepeatedAndLandscapeWhenWide) {
    // An amount column of 700 pixels brings the visible columns to 1200, which calls for
    // landscape. The rows repeated on each printed page are 1 to 2 with the title, and row 1 alone
    // without it.
    struct Case {
        int amountWidth;
        bool withTitle;
        const char* orientation;
        const char* titles;
    } cases[] = {
        {110, true, "portrait", "'申购'!$1:$2"}, // 650 pixels fit a portrait page
        {700, true, "landscape", "'申购'!$1:$2"},
        {700, false, "landscape", "'申购'!$1:$1"},
    };
    for (const Case& c : cases) {
        // The grid and the exporter are shared by all cases, so both settings are made anew in
        // each round.
        grid->FindColumn("en_je")->SetWidth(c.amountWidth);
        exporter->SetExportTitle(c.withTitle);
        const QString file = Path(QString("pages%1%2.xlsx").arg(c.amountWidth).arg(c.withTitle));
        ASSERT_TRUE(exporter->ExportTo(file));
        const PageSetup setup(file);
        EXPECT_EQ(setup.orientation, c.orientation) << c.amountWidth;
        EXPECT_TRUE(setup.fitToPage);
        EXPECT_EQ(setup.fitToWidth, 1);
        EXPECT_EQ(setup.fitToHeight, 0) << "as many pages down as it takes";
        EXPECT_EQ(setup.printTitles, c.titles);
    }
}

TEST_F(ListFixture, CancelledFileNameWritesNothing) {
    // An empty name stands for a cancelled dialog. It is not an error, so there must be neither a
    // file nor a message.
    TRepExportExcel::SetFileNameProvider([](QWidget*, const QString&) { return QString(); });
    exporter->Execute();
    EXPECT_TRUE(FilesInDir().isEmpty());
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(ListFixture, ReplacesAnEarlierFile) {
    const QString file = Path("again.xlsx");
    {
        // The inner block closes the old file, and so flushes it, before the export replaces it.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ASSERT_TRUE(exporter->ExportTo(file));
    EXPECT_TRUE(Workbook(file).parsed);
    EXPECT_EQ(FilesInDir(), QStringList({"again.xlsx"}));
}

TEST_F(ListFixture, AFileThatCannotBeCreatedIsReportedAndLeavesNothing) {
    // Takes the target name with a directory, so that the second case fails at a path whose parent
    // exists. The first case fails because the parent is missing.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.xlsx"));
    const struct {
        QString target;
        QString mentioned;
    } cases[] = {
        {Path("missing/list.xlsx"), QDir::toNativeSeparators(Path("missing/list.xlsx"))},
        {Path("taken.xlsx"), QDir::toNativeSeparators(Path("taken.xlsx"))},
    };
    for (const auto& c : cases) {
        // Messages pile up in the host, so they are cleared to let the count below stand for this
        // case alone.
        host.messages.clear();
        EXPECT_FALSE(exporter->ExportTo(c.target)) << c.target.toStdString();
        ASSERT_EQ(host.messages.size(), 1) << c.target.toStdString();
        EXPECT_EQ(host.messages[0].flags, 16);
        EXPECT_EQ(host.messages[0].title, "导出");
        EXPECT_TRUE(host.messages[0].text.contains(c.mentioned))
            << host.messages[0].text.toStdString();
        EXPECT_TRUE(FilesInDir().isEmpty()) << FilesInDir().join(",").toStdString();
    }
    // The failed export must not have removed or replaced the directory that was in its way.
    EXPECT_TRUE(QFileInfo(Path("taken.xlsx")).isDir());
}

TEST_F(ListFixture, AListLongerThanASheetIsRefused) {
    DataSetPtr tall = std::make_shared<DataSet>();
    const int field = tall->AddField("l_id", FieldType::Integer);
    const int rows = 1048576 - 1; // with the column titles and the title one row too many
    tall->Reserve(rows);
    for (int i = 0; i < rows; ++i)
        tall->SetInt(tall->AppendRow(), field, i);
    DataGrid tallGrid;
    tallGrid.AddColumn("l_id");
    tallGrid.SetDataSet(tall);
    exporter->SetSource(&tallGrid);

    // The refusal must come as a single message that names the row limit, with not even a hidden
    // temporary file left over.
    EXPECT_FALSE(exporter->ExportTo(Path("tall.xlsx")));
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0].flags, 16);
    EXPECT_TRUE(host.messages[0].text.contains("1048576")) << host.messages[0].text.toStdString();
    EXPECT_TRUE(FilesInDir().isEmpty());
}

TEST_F(ListFixture, EnabledOnlyWithAGridThatHasData) {
    // Enabled gives the state as of the last Update, so each change of source is followed by
    // Update before it is checked.
    exporter->Update();
    EXPECT_TRUE(exporter->Enabled());
    exporter->SetSource(grid); // the grid itself serves as well
    exporter->Update();
    EXPECT_TRUE(exporter->Enabled());

    // A source with no grid in it disables the action, and running it regardless must return
    // false.
    QWidget empty;
    exporter->SetSource(&empty);
    exporter->Update();
    EXPECT_FALSE(exporter->Enabled());
    EXPECT_FALSE(exporter->Execute());

    // This source does contain a grid, but one without a data set, and that alone must keep the
    // action disabled.
    QWidget unloaded;
    (new DataGrid(&unloaded))->setObjectName("DBGridEh1");
    exporter->SetSource(&unloaded);
    exporter->Update();
    EXPECT_FALSE(exporter->Enabled());
}

// ---- Display formats in Excel's notation ----------------------------------------------------

struct FormatCase {
    const char* display;
    const char* excel;
};

// GoogleTest finds this overload by argument type and uses it to print the parameter. Otherwise it
// would print the raw bytes of the struct, which are pointers and can differ from run to run.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << '"' << c.display << '"';
}

// The tables named Formats and Reading both run through this suite; the prefix keeps their test
// names apart.
class ExcelNumberFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(ExcelNumberFormatTest, Converts) {
    EXPECT_EQ(ExcelNumberFormat(QString::fromUtf8(GetParam().display)).toStdString(),
              GetParam().excel);
}

// A comma anywhere in a section asks for thousands separation, so ",0" and "0.00," become "#,##0"
// and "#,##0.00", while "0000," keeps its four digits as "0,000". A point with no decimals after
// it is dropped. An empty negative section becomes the first one with a minus, and an empty zero
// section a copy of the first, because Excel would show nothing for an empty section. Plain text
// goes into double quotes. The percent sign is quoted too, or Excel would multiply the value by
// 100.
INSTANTIATE_TEST_SUITE_P(
    Formats, ExcelNumberFormatTest,
    testing::Values(FormatCase{",##0.00", "#,##0.00"}, FormatCase{"#,##0.00", "#,##0.00"},
                    FormatCase{"#,##0.;-#,##0.", "#,##0;-#,##0"}, FormatCase{"0.00,", "#,##0.00"},
                    FormatCase{",0", "#,##0"}, FormatCase{"0000,", "0,000"},
                    FormatCase{",0.0###;-,0.0###", "#,##0.0###;-#,##0.0###"},
                    FormatCase{"0.00", "0.00"}, FormatCase{"#.##", "#.##"}, FormatCase{"0.", "0"},
                    FormatCase{"", ""}, FormatCase{"0.00E+00", "0.00E+00"},
                    FormatCase{"0;(0);'zero'", "0;(0);\"zero\""},
                    FormatCase{"0;;'nil'", "0;-0;\"nil\""},
                    FormatCase{"0.00;-0.00;", "0.00;-0.00;0.00"},
                    FormatCase{"#,##0.00元", "#,##0.00\"元\""}, FormatCase{"0.0%", "0.0\"%\""},
                    FormatCase{"'#'0", "\"#\"0"}, FormatCase{"'\"'0", "\\\"0"},
                    FormatCase{"$ 0.00", "$ 0.00"}));

// Scientific sections keep no thousands separation, an exponent has at least one digit, a
// quoted comma or a second point is a literal.
INSTANTIATE_TEST_SUITE_P(
    Reading, ExcelNumberFormatTest,
    testing::Values(FormatCase{"#,##0.00E+00", "###0.00E+00"}, FormatCase{"0.0E+", "0.0E+0"},
                    FormatCase{"0.00e-00", "0.00e-00"}, FormatCase{"0E+00000", "0E+00000"},
                    FormatCase{"0'a,b'", "0\"a,b\""}, FormatCase{"0.0.0", "0.0\".\"0"}));

// Shares FormatCase with the number tests but needs a class of its own, since a table of cases is
// tied to its suite.
class ExcelDateFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(ExcelDateFormatTest, Converts) {
    EXPECT_EQ(ExcelDateFormat(QString::fromUtf8(GetParam().display)).toStdString(),
              GetParam().excel);
}

// Excel writes months and minutes both as m and tells them apart by their neighbours, so MM and mm
// both become mm. The hour is always h, with AM/PM deciding on the twelve-hour clock, and
// milliseconds turn into zeros after the point. Inside single quotes a doubled quote stands for
// one apostrophe: 'o''clock' becomes "o'clock".
INSTANTIATE_TEST_SUITE_P(Formats, ExcelDateFormatTest,
                         testing::Values(FormatCase{"yyyy-MM-dd", "yyyy-mm-dd"},
                                         FormatCase{"yyyy-MM-dd HH:mm:ss", "yyyy-mm-dd hh:mm:ss"},
                                         FormatCase{"yyyy年M月d日", "yyyy\"年\"m\"月\"d\"日\""},
                                         FormatCase{"dd/MM/yy", "dd/mm/yy"},
                                         FormatCase{"h:mm AP", "h:mm AM/PM"},
                                         FormatCase{"HH:mm:ss.zzz", "hh:mm:ss.000"},
                                         FormatCase{"'Day' d", "\"Day\" d"},
                                         FormatCase{"d 'o''clock'", "d \"o'clock\""},
                                         FormatCase{"MMM dddd", "mmm dddd"}));

} // namespace
