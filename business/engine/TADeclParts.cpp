/*
 * Builds the control types, the period source, the item lists and the book column that type
 * declarations are put together from. Each control function returns a new value that starts from
 * its kind and sets a few fields, leaving the others at the defaults of TAControlType, so callers
 * may change their copy. The item lists are built once and handed out by const reference.
 */
#include "business/engine/TADeclParts.h"

namespace {
// Upper limit shared by the share, money and fee inputs: twelve digits before the point and two
// after.
constexpr double kMaxAmount = 999999999999.99;
} // namespace

namespace TADecl {
TAControlType BookPicker() {
    TAControlType type{ControlKind::BookPicker};
    type.hint = QStringLiteral("选择帐套");
    return type;
}

TAControlType FundList() {
    TAControlType type{ControlKind::DropDownList};
    type.dropDownCount = 16;
    return type;
}

TAControlType DateInput() {
    return TAControlType{ControlKind::DatePicker};
}

TAControlType HostDateInput() {
    return TAControlType{ControlKind::HostDatePicker};
}

TAControlType ShareQuantity() {
    TAControlType type{ControlKind::CurrencyEdit};
    // Starting values only: for the control a declaration names as its quantity, the dialog
    // replaces decimals and format once a book is chosen.
    type.decimals = 4;
    type.format = QStringLiteral(",0.0###;-,0.0###");
    type.maxValue = kMaxAmount;
    type.formatOnEditing = true;
    return type;
}

TAControlType Money(bool formatOnEditing) {
    TAControlType type{ControlKind::CurrencyEdit};
    type.format = QStringLiteral(",0.00;-,0.00");
    type.maxValue = kMaxAmount;
    type.formatOnEditing = formatOnEditing;
    return type;
}

TAControlType Fee() {
    TAControlType type{ControlKind::CurrencyEdit};
    type.decimals = 4;
    type.format = QStringLiteral(",0.00###;-,0.00###");
    type.maxValue = kMaxAmount;
    type.formatOnEditing = true;
    return type;
}

TAControlType Choice(const QList<TAItem>& items) {
    TAControlType type{ControlKind::ValueList};
    type.items = items;
    type.selected = 0;
    return type;
}

TAControlType PickList() {
    return TAControlType{ControlKind::ValueList};
}

TAControlType Beneficiary() {
    return TAControlType{ControlKind::Counterparty};
}

TAControlType ShareLevel() {
    TAControlType type{ControlKind::TextEdit};
    type.maxLength = 1;
    type.keyFilter = TAKeyFilter::Letters;
    return type;
}

TAControlType Period() {
    TAControlType type{ControlKind::TextEdit};
    type.maxLength = 4;
    // The same constant is the fallback in PeriodOf, so an untouched period and one without a
    // number both send 1.
    type.text = kFirstPeriod;
    type.keyFilter = TAKeyFilter::Digits;
    return type;
}

TAValueSource PeriodOf(const QString& control) {
    return Integer(control, kFirstPeriod);
}

// The codes and names must stay in step with kShareClassCodes and kShareClassNames, which give the
// same list as text for the list columns.
const QList<TAItem>& ShareClassItems() {
    static const QList<TAItem> items{{QStringLiteral("普通"), QStringLiteral("1")},
                                     {QStringLiteral("优先级"), QStringLiteral("2")},
                                     {QStringLiteral("次级"), QStringLiteral("3")}};
    return items;
}

// Keep in step with kInterestOwnerCodes and kInterestOwnerNames, in the same order.
const QList<TAItem>& InterestOwnerItems() {
    static const QList<TAItem> items{{QStringLiteral("归信托资产"), QStringLiteral("0")},
                                     {QStringLiteral("转份额"), QStringLiteral("1")},
                                     {QStringLiteral("返还投资者"), QStringLiteral("2")},
                                     {QStringLiteral("不处理"), QStringLiteral("3")}};
    return items;
}

// Keep in step with kSubscribeWayCodes and kSubscribeWayNames.
const QList<TAItem>& SubscribeWayItems() {
    static const QList<TAItem> items{{QStringLiteral("资金"), QStringLiteral("0")},
                                     {QStringLiteral("实物"), QStringLiteral("1")}};
    return items;
}

TColumnDecl BookColumn() {
    TColumnDecl column{QStringLiteral("l_ztbh"),
                       QStringLiteral("width=120;title=账套名称;align=left")};
    column.dictionary = QStringLiteral("用户账套");
    column.showCode = true;
    return column;
}
} // namespace TADecl
