#pragma once

#include "business/common/BusinessType.h"
#include "framework/ColumnLayout.h"
#include "framework/ControlKinds.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What a business type states about itself. The list frame (TTAListFrame) and the edit
// dialog (TTAEditForm) run the mechanics once for every type from these tables; a type adds
// a declaration and two thin units that name its classes and entry functions.

// ---- List frame -------------------------------------------------------------------------

// A display format given to a numeric list field after each load, only when the list holds
// the field. The share rule builds the format from the book's share decimals.
struct TAListFormat {
    QString field;
    QString format; // fixed format; unused with shareDecimals
    bool shareDecimals = false;
};

struct TAListDecl {
    QList<TColumnDecl> columns; // in grid order
    int frozen = 2;
    QList<TAListFormat> formats;
};

// ---- Dialog controls --------------------------------------------------------------------

// Keys a text edit lets through (besides backspace).
enum class TAKeyFilter { None, Letters, Digits };

struct TAItem {
    QString text;
    QString value;
};

struct TAControlType {
    ControlKind kind; // a kind TraitsOf can create
    // Currency edit.
    int decimals = -1;   // -1: the edit's own
    QString format = {}; // empty: the edit's own
    double maxValue = 0;
    bool formatOnEditing = false;
    // Value list: items and values, and the item chosen at the start (-1: none).
    QList<TAItem> items = {};
    int selected = -1;
    // Text edit.
    int maxLength = 0;
    QString text = {};
    TAKeyFilter keyFilter = TAKeyFilter::None;
    // Lists.
    int dropDownCount = 0;
    QString hint = {};
};

// Where an input stands: labels at x 24 and 344, inputs 200 wide at x 88 and 408.
enum class TAColumn { Left, Right };

struct TAControlDecl {
    QString labelName; // empty: no label
    QString labelText; // "\n" breaks it into lines
    QString name;
    TAControlType type;
    TAColumn column;
    int top;
    int labelTop = -1; // -1: 4 pixels below the input's top
};

// ---- Record load and requests -----------------------------------------------------------

// A control and the item column it is loaded from and compared with.
struct TAItemPair {
    QString control;
    QString column;
};

// Where a request attribute takes its value from.
enum class TASource {
    Value,           // value list and picker value, currency number
    Text,            // drop-down list and text edit text
    DateText,        // a date picker's day as eight-digit date text
    AfterFirstSpace, // a value list's item text after its first space (all of it without one)
    ValueOrZero,     // a picker's value, "0" when none is chosen
    Integer,         // a control's text or value as an integer; anything else refuses the save,
                     // except from a hidden control, which sends the argument when one is given
    DateOrFallback,  // a host date picker's day, or the fallback picker's when it holds none
    Fixed,           // the fixed text
    VerifyFlag,      // "1" when verification is on, else "0"
};

struct TAValueSource {
    TASource source;
    QString control = {};
    QString argument = {}; // the fixed text, the fallback picker, or a hidden integer's text
};

struct TARequestAttr {
    QString name;
    TAValueSource value;
};

// ---- Book set-up and layout -------------------------------------------------------------

// A control, with its label, goes where the target and its label are.
struct TAMove {
    QString control;
    QString target;
};

// An item a parameter or a lookup may hide: counted items shrink the window; the moves
// close the gap, in order.
struct TAHideRule {
    QString control;
    bool counted = true;
    QList<TAMove> moves = {};
};

// The book-dependent set-up (InitControls). Absent parts are not read.
struct TABookSetup {
    // TAQS_SFAGZRQS "2": pricingText, else salesText, on the date label.
    QString dateLabel;
    QString pricingText = QStringLiteral("定价日期");
    QString salesText = QStringLiteral("销售日期");
    // JCSZ_ZCFEXSWS: the share quantity edit's decimals and format.
    QString quantity;
    // TAQS_SYLMXHSBZ "N" hides the beneficiary.
    std::optional<TAHideRule> beneficiary;
    // PTSZ_SFJGHFJ: class editable for 1, 3, 5 (else "1", read-only); levels editable for
    // 2 to 5 (else read-only and empty).
    QString shareClass;
    QStringList shareLevels;
    // JJZCFEKMSFFQ "0" hides the period.
    std::optional<TAHideRule> period;
    // The book's trust groups fill this list; a book without them hides it.
    std::optional<TAHideRule> trustGroups;
    // Flag 8: the sales date from the business-date offset of the confirmation date.
    bool dateOffset = true;
};

struct TADialogLayout {
    int width = 632;
    int height = 467;
    int reducedHeight = 427;
    QList<int> reducedAt{1, 2}; // hidden-item counts that give the reduced height
    QList<int> separators;      // y of the thin lines
    // cbZTChange: the window height (false: left alone) and the controls put back where
    // they are declared, shown.
    bool resetHeight = true;
    QStringList resetControls;
};

// ---- The type ---------------------------------------------------------------------------

struct TADialogDecl {
    QString displayName; // builds the captions: "申购" gives "申购－新增"
    TADialogLayout layout;
    QList<TAControlDecl> controls;
    QList<TAItemPair> pairs;      // load and comparison order; the first is the book
    QList<TARequestAttr> request; // add and edit, after lb and before id
    QStringList required;         // checked in order
    QString periodLimited;        // a text longer than 4 characters is refused
    QString institutions;         // value list filled from "销售商编码" at creation
    TABookSetup setup;
};

struct TATypeDecl {
    QString code; // the business type (BusinessTypes): lb, services, family
    TAListDecl list;
    TADialogDecl dialog;

    // The business type of the code; a code that names none is a programming error.
    const BusinessType& Business() const;
};

// Controls every dialog has, by the roles the shared code gives them.
inline const QString kBookControl = QStringLiteral("cbZT");
inline const QString kFundControl = QStringLiteral("cbJJDM");
inline const QString kConfirmDateControl = QStringLiteral("dtpQRRQ");
inline const QString kSalesDateControl = QStringLiteral("dtpYWRQ");

// ---- Declaration vocabulary -------------------------------------------------------------

// Short names for the declaration tables; a declaration file says `using namespace TADecl;`
// in its own scope.
namespace TADecl {
// List formats.
TAListFormat FixedFormat(const QString& field, const QString& format);
// "#,##0." + n zeros + ";-#,##0." + n zeros, n from JCSZ_ZCFEXSWS of the listed book.
TAListFormat ShareFormat(const QString& field);

// Request values.
TAValueSource Value(const QString& control);
TAValueSource Text(const QString& control);
TAValueSource DateText(const QString& control);
TAValueSource AfterFirstSpace(const QString& control);
TAValueSource ValueOrZero(const QString& control);
// A hidden control that holds no number sends whenHidden, when given: the user cannot see
// what would refuse the save.
TAValueSource Integer(const QString& control, const QString& whenHidden = {});
TAValueSource DateOr(const QString& control, const QString& fallback);
TAValueSource Fixed(const QString& text);
TAValueSource VerifyFlag();
// The attributes, each sent as "0".
QList<TARequestAttr> Zeros(const QStringList& names);
} // namespace TADecl
