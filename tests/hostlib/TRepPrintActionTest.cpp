/*
 * Checks the printing of a data grid from the laid-out page up to the preview command.
 * PrintFixture holds a form with a grid, a data set and the print action, and Fill supplies the
 * rows and columns. Layout tests take a GridTable of the filled grid, hand it to a ListPrintout
 * and call Layout before PageCount or PaintPage. RecordingPage and its TextRecorder turn the
 * painted pages into lists of positioned texts, while a QImage serves for colours. The remaining
 * tests go through the action itself, reading back the PDF it writes or inspecting its preview
 * dialog through a ModalDriver.
 */
#include "platform/hostlib/TRepPrintAction.h"

#include "platform/hostlib/GridTable.h"
#include "platform/toolkit/ActionList.h"
#include "platform/toolkit/DataGrid.h"
#include "platform/toolkit/ModalRunner.h"
#include "tests/support/ScriptedHost.h"

#include <QFile>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// ---- A page that records the texts drawn on it ----------------------------------------------

struct DrawnText {
    QString text;
    QPointF at;  // device coordinates of the baseline's start
    QPointF end; // and of its end
};

// Keeps the texts and drops shapes and pictures. With AllFeatures claimed, QPainter leaves
// coordinates untransformed and reports the transform through updateState, so the engine has to
// map positions to the device itself.
class TextRecorder : public QPaintEngine {
public:
    TextRecorder() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
        // The state describes only what changed, so the last transform stays in force until a new
        // one is flagged.
        if (state.state() & DirtyTransform)
            transform = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    // One drawText may come as several items (a run per script); an item that starts where
    // the last one ended on the same baseline continues its text.
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        const QPointF start = transform.map(at);
        // The item's width is in logical units. Mapping the far end, not adding the width to the
        // mapped start, keeps the end right when the painter is scaled.
        const QPointF stop = transform.map(at + QPointF(item.width(), 0));
        // An item starting at x = 50.2 joins one that ended at 50.0 on the same baseline, so 行 and
        // 0003 become 行0003. Separate cells must therefore lie at least half a pixel apart to be
        // recorded as two texts.
        if (!texts.empty() && std::abs(texts.back().end.x() - start.x()) < 0.5 &&
            std::abs(texts.back().end.y() - start.y()) < 0.5)
            texts.back().text += item.text();
        else
            texts.push_back({item.text(), start, stop});
        // After a join the text ends where the new item does; without this a third run would be
        // compared with the end of the first.
        texts.back().end = stop;
    }
    Type type() const override { return User; }

    std::vector<DrawnText> texts;
    QTransform transform;
};

// Stands in for an A4 sheet at 96 dots per inch. The answers of metric() have to agree with each
// other, because font sizes in points are converted to pixels through them.
class RecordingPage : public QPaintDevice {
public:
    RecordingPage(int width, int height) : width(width), height(height) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    // Mutable because paintEngine() is const but has to return a pointer through which the painter
    // can change the engine.
    mutable TextRecorder engine;
    // These two hide QPaintDevice::width() and height(), which is why PrintedPages reads
    // page.width without parentheses.
    const int width;
    const int height;

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return width;
        case PdmHeight:
            return height;
        case PdmWidthMM:
            // 25.4 mm per inch over 96 dots, in whole numbers: 794 * 254 / 960 gives 210 and, for
            // the height, 1123 * 254 / 960 gives 297.
            return width * 254 / 960;
        case PdmHeightMM:
            return height * 254 / 960;
        case PdmNumColors:
            // A depth of 32 bits allows more colours than an int can count.
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // The ratio 1 as a fixed-point number; a plain 1 here would be read as a ratio close
            // to zero.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }
};

constexpr int kPageWidth = 794; // A4 at 96 ppi
constexpr int kPageHeight = 1123;

// The texts of every page of the printout, laid out on an A4 page.
std::vector<std::vector<DrawnText>> PrintedPages(ListPrintout& printout) {
    // Declared before the painter so that it is destroyed after it; a painter must not outlive its
    // device.
    RecordingPage page(kPageWidth, kPageHeight);
    QPainter painter(&page);
    printout.Layout(painter, QRectF(0, 0, page.width, page.height));
    std::vector<std::vector<DrawnText>> pages;
    for (int p = 0; p < printout.PageCount(); ++p) {
        // Gives each page its own list, and keeps a page's first text from being joined to the
        // last one of the page before if their positions meet.
        page.engine.texts.clear();
        printout.PaintPage(painter, p);
        pages.push_back(page.engine.texts);
    }
    return pages;
}

// The first text drawn as `text`, or null.
const DrawnText* Drawn(const std::vector<DrawnText>& drawn, const QString& text) {
    auto at = std::find_if(drawn.begin(), drawn.end(),
                           [&](const DrawnText& d) { return d.text == text; });
    // The pointer leads into `drawn`, so the vector has to outlive it. The match is on the whole
    // text: one that was cut or joined to a neighbour is not found.
    return at == drawn.end() ? nullptr : &*at;
}

// ---- The list shown -------------------------------------------------------------------------

QString RowName(int id) {
    // RowName(3) is 行0003. The fixed four digits let the tests pick out row names with a pattern
    // and hold for ids up to 9999.
    return QString("行%1").arg(id, 4, 10, QChar('0'));
}

// Members are built in the order declared: `frame` has to exist before the grid and the action
// list receive its address, and `actions` before the printer.
struct PrintFixture : ::testing::Test {
    ScriptedHost host;
    QTemporaryDir dir;
    QWidget frame;
    DataGrid* grid = new DataGrid(&frame);
    DataSetPtr dataSet = std::make_shared<DataSet>();
    ActionList actions{&frame};
    TRepPrintAction* printer = new TRepPrintAction(&actions, "actReportPrint");

    PrintFixture() {
        grid->setObjectName("DBGridEh1");
        // The action is given the form, not the grid. EnabledOnlyWithAGridThatHasData covers a
        // source that has no grid in it.
        printer->SetSource(&frame);
        printer->SetTitle("申购列表");
    }

    // Rows with ids 1..count, shown in descending id order.
    void Fill(int count, int width = 100) {
        // The values follow from the id: row 3 has flag 3 % 2 = 1, shown as 新增, and amount 3 *
        // 1234.5, shown as 3,703.50. Meant for one call per test, since fields, rows and columns
        // are all added anew.
        const int select = dataSet->AddField("_Select", FieldType::Boolean);
        const int id = dataSet->AddField("l_id", FieldType::Integer);
        const int name = dataSet->AddField("vc_name", FieldType::Text);
        const int flag = dataSet->AddField("l_xgbz", FieldType::Integer);
        const int amount = dataSet->AddField("en_je", FieldType::Float);
        dataSet->SetDisplayFormat(amount, ",##0.00");
        for (int i = 1; i <= count; ++i) {
            const int row = dataSet->AppendRow();
            dataSet->SetBool(row, select, true);
            dataSet->SetInt(row, id, i);
            dataSet->SetText(row, name, RowName(i));
            dataSet->SetInt(row, flag, i % 2);
            dataSet->SetFloat(row, amount, 1234.5 * i);
        }
        // Rows were appended with ascending ids, so the shown order is the reverse of the stored
        // one. A printout that followed storage would fail against ExpectedNames.
        dataSet->SetSort("l_id DESC");
        grid->AddColumn("_Select")->SetCheckBoxes(true);
        // Hidden, yet with a title and values, so the tests can check that neither reaches the
        // paper.
        AddColumn("l_id", "编号", width)->SetVisible(false);
        AddColumn("vc_name", "名称", width);
        AddColumn("l_xgbz", "状态", width)->SetCodeList({"0", "1"}, {"正常", "新增"});
        AddColumn("en_je", "金额", width);
        grid->SetDataSet(dataSet);
    }
    DataGridColumn* AddColumn(const char* field, const char* title, int width) {
        DataGridColumn* column = grid->AddColumn(field);
        column->SetTitle(QString::fromUtf8(title));
        column->SetWidth(width);
        return column;
    }
    QStringList ExpectedNames(int count) const {
        QStringList names;
        for (int i = count; i >= 1; --i)
            names << RowName(i);
        return names;
    }
};

QStringList TextsOf(const std::vector<DrawnText>& drawn) {
    QStringList texts;
    for (const DrawnText& d : drawn)
        texts << d.text;
    return texts;
}

class PrintoutPages : public PrintFixture, public testing::WithParamInterface<int> {};

TEST_P(PrintoutPages, EveryPageHasTitlesAndPageNumberAndTheRowsRunOnInOrder) {
    const int count = GetParam();
    Fill(count);
    const GridTable table(grid);
    ListPrintout printout(table, "申购列表");
    const std::vector<std::vector<DrawnText>> printed = PrintedPages(printout);
    const int pages = int(printed.size());
    if (count > 100) {
        EXPECT_GE(pages, 2);
    }

    QStringList names;
    std::vector<int> perPage;
    for (int p = 0; p < pages; ++p) {
        for (const DrawnText& d : printed[p])
            EXPECT_LE(d.at.y(), kPageHeight) << d.text.toStdString() << " below page " << p;
        const QStringList texts = TextsOf(printed[p]);
        // Exactly one of each: the titles must be repeated on later pages and not be drawn twice
        // on one.
        for (const char* title : {"申购列表", "名称", "状态", "金额"})
            EXPECT_EQ(texts.count(QString::fromUtf8(title)), 1) << title << " page " << p;
        EXPECT_FALSE(texts.contains("编号")) << p;
        EXPECT_TRUE(texts.contains(QString("第 %1 页 共 %2 页").arg(p + 1).arg(pages))) << p;
        // Each row draws its name once, so the matches give both the number of rows on the page
        // and their order.
        const QStringList onPage = texts.filter(QRegularExpression("^行\\d{4}$"));
        names += onPage;
        perPage.push_back(int(onPage.size()));
        EXPECT_EQ(int(onPage.size()), printout.RowsOnPage(p)) << p;
    }
    // Comparing the names of all pages joined together catches a row lost, repeated or swapped at
    // a page break.
    EXPECT_EQ(names, ExpectedNames(count));
    // Written as p + 1 < size() because size() - 1 would wrap around for an empty vector.
    for (size_t p = 0; p + 1 < perPage.size(); ++p)
        EXPECT_EQ(perPage[p], perPage[0]) << "only the last page may be short";
    if (count > 0) {
        EXPECT_GE(perPage.back(), 1) << "no empty last page";
    }
}

INSTANTIATE_TEST_SUITE_P(RowCounts, PrintoutPages, testing::Values(0, 1, 40, 150));

TEST_F(PrintFixture, CellsShowWhatTheGridShows) {
    Fill(3);
    const GridTable table(grid);
    ListPrintout printout(table, "申购列表");
    const QStringList texts = TextsOf(PrintedPages(printout).at(0));
    for (const char* shown : {"行0003", "新增", "3,703.50", "行0002", "正常", "2,469.00"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(shown))) << shown;
    // The list is searched for whole texts, so 3,703.50 does not count as a 3.
    EXPECT_FALSE(texts.contains("3")) << "the hidden id column is not printed";
}

TEST_F(PrintFixture, AListWiderThanThePageIsShrunkToItsWidth) {
    Fill(5, 600);
    const GridTable table(grid);
    ListPrintout printout(table, "申购列表");
    const std::vector<DrawnText> drawn = PrintedPages(printout).at(0);
    ASSERT_FALSE(drawn.empty());
    double right = 0;
    for (const DrawnText& d : drawn) {
        EXPECT_GE(d.at.x(), 0) << d.text.toStdString();
        EXPECT_LT(d.at.x(), kPageWidth) << d.text.toStdString();
        right = std::max(right, d.at.x());
    }
    // Guards against shrinking too far. Three equal columns filling the page put the start of the
    // last near two thirds of the width, past 794 / 2 = 397.
    EXPECT_GT(right, kPageWidth / 2) << "the last column is drawn on the right half";
}

// The state column is 30 pixels on screen, too narrow for 新增: on paper it widens so that
// its text prints whole and the next column starts after it.
TEST_F(PrintFixture, TextTooLongForItsCellPrintsWholeAndWidensItsColumn) {
    Fill(3, 12);
    const GridTable table(grid);
    ListPrintout printout(table, "申购列表");
    const std::vector<DrawnText> drawn = PrintedPages(printout).at(0);
    EXPECT_TRUE(TextsOf(drawn).filter(QRegularExpression("…")).isEmpty());
    const DrawnText* name = Drawn(drawn, "行0003");
    const DrawnText* state = Drawn(drawn, "新增");
    const DrawnText* amount = Drawn(drawn, "3,703.50");
    // Drawn matches whole texts, so this already fails if a cell was shortened or ran into its
    // neighbour; it also protects the dereferences below.
    ASSERT_TRUE(name && state && amount);
    EXPECT_DOUBLE_EQ(name->at.y(), state->at.y());
    EXPECT_LT(name->end.x(), state->at.x());
    EXPECT_LT(state->end.x(), amount->at.x());
}

// A page painted into an image, for the colours.
QImage PaintedPage(ListPrintout& printout, int page = 0) {
    QImage image(kPageWidth, kPageHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, which could otherwise be counted as tint or red.
    image.fill(Qt::white);
    QPainter painter(&image);
    printout.Layout(painter, QRectF(0, 0, image.width(), image.height()));
    printout.PaintPage(painter, page);
    return image;
}

int PixelsOf(const QImage& image, const std::function<bool(QColor)>& wanted) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += wanted(image.pixelColor(x, y));
    return count;
}

TEST_F(PrintFixture, RowsPrintInTheGridsRowColours) {
    Fill(4);
    const QColor tint(245, 255, 240);
    // `position` gives the stripes and `row` addresses the data set. Of four rows, two positions
    // are odd and get the tint, while ids 1 and 3 have flag 1 and get red text.
    grid->SetCellParamsHook([&](const DataGridCell& cell, DataGridCellParams& params) {
        if (cell.position % 2 == 1)
            params.background = tint;
        if (dataSet->IntValue(cell.row, dataSet->FieldIndex("l_xgbz")) == 1)
            params.foreground = Qt::red;
    });
    const GridTable table(grid);
    ListPrintout printout(table, "申购列表");
    const QImage image = PaintedPage(printout);
    const int tinted = PixelsOf(image, [&](QColor c) { return c == tint; });
    // Smoothed glyph edges blend red into the background, so a range is accepted instead of one
    // exact colour. The tint, with green at 255, stays outside it.
    const int red = PixelsOf(
        image, [](QColor c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; });
    EXPECT_GT(tinted, 1000) << "two tinted rows";
    EXPECT_GT(red, 20) << "the pending rows' texts";

    // The same table and printout are painted again, so the tint can only vanish if the row
    // colours are asked for anew and not kept from when the table was built.
    grid->SetCellParamsHook({});
    const QImage plain = PaintedPage(printout);
    EXPECT_EQ(PixelsOf(plain, [&](QColor c) { return c == tint; }), 0);
}

TEST_F(PrintFixture, EveryPageCarriesTheHeaderLineUnderTheTitle) {
    Fill(150);
    const QString header = "账套：1_信托一号    日期：2024-01-01 至 2024-01-31    用户：张经办";
    const GridTable table(grid);
    ListPrintout printout(table, "申购列表", header);
    const std::vector<std::vector<DrawnText>> printed = PrintedPages(printout);
    ASSERT_GE(printed.size(), 2U);
    for (size_t p = 0; p < printed.size(); ++p) {
        const DrawnText* line = Drawn(printed[p], header);
        // The header mixes Chinese and Latin runs; it is found as one text because TextRecorder
        // joins them.
        ASSERT_NE(line, nullptr) << "page " << p;
        const DrawnText* title = Drawn(printed[p], "申购列表");
        const DrawnText* column = Drawn(printed[p], "名称");
        ASSERT_TRUE(title && column);
        EXPECT_LT(title->at.y(), line->at.y());
        EXPECT_LT(line->at.y(), column->at.y());
    }
}

// The last page ends with the footer's totals: the count under the first column without a
// sum, the amounts in their display format; the pages before carry none.
TEST_F(PrintFixture, TheLastPageEndsWithTheTotals) {
    Fill(150); // 1234.5 × (1 + … + 150)
    const GridTable table(grid);
    ListPrintout printout(table, "申购列表");
    const std::vector<std::vector<DrawnText>> printed = PrintedPages(printout);
    ASSERT_GE(printed.size(), 2U);
    for (size_t p = 0; p < printed.size(); ++p) {
        const std::vector<DrawnText>& drawn = printed[p];
        const QStringList texts = TextsOf(drawn);
        const bool last = p + 1 == printed.size();
        EXPECT_EQ(texts.contains("合计 150 条"), last) << p;
        // 1 + … + 150 is 11,325, and 11,325 * 1234.5 is 13,980,712.50. Comparing with `last`
        // demands the total on the final page and its absence on the earlier ones.
        EXPECT_EQ(texts.contains("13,980,712.50"), last) << p;
        if (!last)
            continue;
        auto at = [&](const QString& text) { return Drawn(drawn, text); };
        EXPECT_NEAR(at("合计 150 条")->at.y(), at("13,980,712.50")->at.y(), 2) << "one row";
        // Ids descend, so RowName(1) is the last row printed.
        EXPECT_GT(at("合计 150 条")->at.y(), at(RowName(1))->at.y()) << "under the last row";
    }
}

// ---- Printing to PDF ------------------------------------------------------------------------

struct PdfFile {
    // Stays empty if the file cannot be opened, in which case IsPdf() answers false.
    QByteArray bytes;
    explicit PdfFile(const QString& path) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    // The end marker is checked as well because a file broken off while being written would still
    // have the right start.
    bool IsPdf() const { return bytes.startsWith("%PDF-") && bytes.contains("%%EOF"); }
    int Pages() const {
        // Latin-1 turns each byte into one character, so binary streams do not upset the search.
        // The lookahead leaves out /Type /Pages, the node of the page tree.
        return int(QString::fromLatin1(bytes).count(QRegularExpression("/Type\\s*/Page(?!s)")));
    }
    // A PDF text string as Qt writes non-Latin ones: UTF-16BE after a byte-order mark.
    bool HasTitle(const QString& title) const {
        QByteArray utf16("\xFE\xFF");
        for (const QChar c : title) {
            // High byte first: 申 is U+7533 and becomes 75 33. The bytes are compared without PDF
            // escapes, which suits titles whose UTF-16 form contains no byte equal to a
            // parenthesis or a backslash.
            utf16 += char(c.unicode() >> 8);
            utf16 += char(c.unicode() & 0xFF);
        }
        return bytes.contains("/Title (" + utf16 + ")");
    }
};

void SetPdf(QPrinter& target, const QString& path) {
    target.setOutputFormat(QPrinter::PdfFormat);
    target.setOutputFileName(path);
    target.setPageSize(QPageSize(QPageSize::A4));
}

struct PdfCase {
    int rows;
    // Both ends are included, so 2 to 3 means two pages.
    int from, to; // page range, 0 for all pages
};

class PrintToPdf : public PrintFixture, public testing::WithParamInterface<PdfCase> {};

TEST_P(PrintToPdf, WritesAPdfWithThePagesOfTheLayout) {
    const PdfCase c = GetParam();
    Fill(c.rows);
    const QString path = dir.filePath("list.pdf");
    QPrinter pdf(QPrinter::HighResolution);
    SetPdf(pdf, path);
    if (c.from > 0)
        pdf.setFromTo(c.from, c.to);
    ASSERT_TRUE(printer->PrintTo(&pdf));

    // The expected page count comes from laying out the same list on a second printer with equal
    // settings. It gets its own file name so that list.pdf is not overwritten before it is read.
    QPrinter same(QPrinter::HighResolution);
    SetPdf(same, dir.filePath("layout.pdf"));
    QPainter painter(&same);
    const GridTable table(grid);
    ListPrintout printout(table, "申购列表");
    // A printer's painter has its origin at the corner of the printable area, so only the size of
    // that area is used, not its offset.
    printout.Layout(painter, QRectF(QPointF(0, 0),
                                    same.pageLayout().paintRectPixels(same.resolution()).size()));
    painter.end();
    const int all = printout.PageCount();
    const int expected = c.from > 0 ? c.to - c.from + 1 : all;

    const PdfFile file(path);
    ASSERT_TRUE(file.IsPdf());
    EXPECT_EQ(file.Pages(), expected);
    EXPECT_TRUE(file.HasTitle("申购列表"));
    if (c.rows > 100) {
        // Also makes sure that the case printing pages 2 to 3 asks for pages that exist.
        EXPECT_GE(all, 3);
    }
    if (c.rows == 0) {
        EXPECT_EQ(all, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, PrintToPdf,
                         testing::Values(PdfCase{0, 0, 0}, PdfCase{30, 0, 0}, PdfCase{200, 0, 0},
                                         PdfCase{200, 2, 3}));

TEST_F(PrintFixture, APrinterThatCannotBeOpenedAnswersFalse) {
    Fill(3);
    QPrinter pdf(QPrinter::HighResolution);
    // The folder `missing` is never created, so the output file cannot be opened. PrintTo has to
    // report that and leave nothing behind.
    SetPdf(pdf, dir.filePath("missing/list.pdf"));
    EXPECT_FALSE(printer->PrintTo(&pdf));
    EXPECT_FALSE(QFile::exists(dir.filePath("missing/list.pdf")));
}

// ---- The command ----------------------------------------------------------------------------

TEST_F(PrintFixture, RunShowsThePreviewOfAllPages) {
    Fill(200);
    int previewPages = 0;
    // Starts as the opposite of the expected value, so the test fails if the callback finds no
    // preview widget to read.
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    ModalDriver driver([&](QDialog* dialog) {
        EXPECT_NE(qobject_cast<QPrintPreviewDialog*>(dialog), nullptr);
        EXPECT_EQ(dialog->objectName(), "PrintPreview");
        EXPECT_EQ(dialog->windowTitle().toStdString(), "打印预览");
        EXPECT_EQ(dialog->parentWidget(), &frame);
        if (auto* preview = dialog->findChild<QPrintPreviewWidget*>()) {
            previewPages = preview->pageCount();
            orientation = preview->orientation();
        }
        return mrCancel;
    });
    // Execute answers true although the dialog is cancelled: having shown the preview is what
    // counts.
    EXPECT_TRUE(printer->Execute());
    EXPECT_EQ(driver.Calls(), 1);
    EXPECT_GE(previewPages, 3);
    EXPECT_EQ(orientation, QPageLayout::Portrait);
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(PrintFixture, AWideListIsPreviewedInLandscape) {
    // At 96 pixels to the inch, 300 pixels are 225 points; three columns need 675, more than
    // portrait offers.
    Fill(10, 300); // three columns of 225 points, on a portrait page of 575
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    ModalDriver driver([&](QDialog* dialog) {
        if (auto* preview = dialog->findChild<QPrintPreviewWidget*>())
            orientation = preview->orientation();
        return mrCancel;
    });
    printer->Execute();
    EXPECT_EQ(orientation, QPageLayout::Landscape);
}

TEST_F(PrintFixture, EnabledOnlyWithAGridThatHasData) {
    Fill(1);
    printer->Update();
    EXPECT_TRUE(printer->Enabled());

    QWidget empty;
    printer->SetSource(&empty);
    printer->Update();
    EXPECT_FALSE(printer->Enabled());
    // No dialog is expected here. The driver counts any that opens and cancels it, so a failure
    // shows up as a count and not as a test that hangs.
    ModalDriver driver([](QDialog*) { return mrCancel; });
    EXPECT_FALSE(printer->Execute());
    EXPECT_EQ(driver.Calls(), 0);

    printer->SetSource(nullptr);
    printer->Update();
    EXPECT_FALSE(printer->Enabled());
}

} // namespace

// Paper shows the glyphs the screen does: the list's own face, not the application's.
TEST_F(PrintFixture, PrintsInTheGridsFace) {
    Fill(3);
    // Two faces, since a single one might happen to be the application's own and pass without the
    // grid's font being used.
    for (const char* face : {"Noto Serif CJK SC", "Noto Sans CJK SC"}) {
        grid->setFont(QFont(QString::fromLatin1(face)));
        const QString path = dir.filePath(QString("face-%1.pdf").arg(face).remove(' '));
        QPrinter pdf(QPrinter::HighResolution);
        SetPdf(pdf, path);
        ASSERT_TRUE(printer->PrintTo(&pdf));
        // Builds the name the font carries inside the PDF: Noto Serif CJK SC becomes
        // NotoSerifCJKsc. Both fonts have to be installed for the test to pass.
        const QByteArray embedded = QByteArray(face).replace(" ", "").replace("SC", "sc");
        EXPECT_TRUE(PdfFile(path).bytes.contains(embedded)) << face;
    }
}
