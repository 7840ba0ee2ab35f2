#pragma once

#include "business/engine/TATypeDecl.h"

// Parts the type declarations share: the usual kinds of input with their settings, and the
// code lists several types show.

namespace TADecl {
// Inputs.
TAControlType BookPicker();    // hint "选择帐套"
TAControlType FundList();      // 16 rows dropped down
TAControlType DateInput();     // short date, calendar drop-down
TAControlType HostDateInput(); // the host's date picker, without a date at first
// Quantities of shares: 4 decimals until the book says otherwise, formatted while editing.
TAControlType ShareQuantity();
// Amounts: ",0.00;-,0.00"; formatted while editing when asked.
TAControlType Money(bool formatOnEditing);
// A fee with up to 4 decimals: ",0.00###;-,0.00###", formatted while editing.
TAControlType Fee();
// A value list with its items, the first chosen.
TAControlType Choice(const QList<TAItem>& items);
// A value list filled later (institutions, trust groups).
TAControlType PickList();
TAControlType Beneficiary(); // counterparty type "受益人"
TAControlType ShareLevel();  // one letter
TAControlType Period();      // up to four digits, kFirstPeriod at first
inline const QString kFirstPeriod = QStringLiteral("1");
// The period as an integer; hidden and holding no number, it sends a new record's period.
TAValueSource PeriodOf(const QString& control);

// Items.
const QList<TAItem>& ShareClassItems();    // 普通 1, 优先级 2, 次级 3
const QList<TAItem>& InterestOwnerItems(); // 归信托资产 0 .. 不处理 3
const QList<TAItem>& SubscribeWayItems();  // 资金 0, 实物 1

// List columns.
TColumnDecl BookColumn(); // l_ztbh from "用户账套", codes shown
inline const QString kShareClassCodes = QStringLiteral("1,2,3");
inline const QString kShareClassNames = QStringLiteral("普通,优先级,次级");
inline const QString kInterestOwnerCodes = QStringLiteral("0,1,2,3");
inline const QString kInterestOwnerNames = QStringLiteral("归信托资产,转份额,返还投资者,不处理");
inline const QString kSubscribeWayCodes = QStringLiteral("0,1");
inline const QString kSubscribeWayNames = QStringLiteral("资金,实物");

// The amount format of the lists.
inline const QString kAmountFormat = QStringLiteral(",##0.00");
} // namespace TADecl
