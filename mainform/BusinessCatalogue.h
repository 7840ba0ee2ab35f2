#pragma once

#include "business/common/ListParams.h"

#include <QList>
#include <QString>

class QWidget;
class TBaseListFrame;

// A type's creation function (CreateTA<code>Frame): creates the type's list frame with owner
// (the TA operations form) as its parent, clears its component name and keeps getParams for
// its list queries. The form then puts the frame into its client area, which it fills.
using CreateFrameFunc = TBaseListFrame* (*)(QWidget* owner, const QString& code,
                                            ListParamsCallback getParams);

// One business type as the navigation tree offers it.
struct BusinessCatalogueEntry {
    QString groupPath; // group captions joined by "|", outermost first; empty: top level
    QString caption;   // the tree text
    QString code;      // "SG"
    CreateFrameFunc create = nullptr; // null: the type is not offered
};
using BusinessCatalogue = QList<BusinessCatalogueEntry>;

inline const QString kTAGroup = QStringLiteral("TA业务");
inline const QString kCashGroup = QStringLiteral("资金收付");

// The 21 business types in tree order.
const BusinessCatalogue& TABusinessCatalogue();
