#include "business/RG/TARGDecl.h"

#include "business/SG/TASGDecl.h"

#include <algorithm>

// 认购 is 申购 made in the offering period: the same record, list and dialog, with 认购 in
// their texts and without the POS transfer fee, which travels as "0"; the interest fields
// move up into the fee's place.
namespace {
using namespace TADecl;
using enum TAColumn;

const QString kFee = QStringLiteral("edtHKSXF");

template <class Row, class Key> Row& Find(QList<Row>& rows, Key key, const QString& name) {
    auto found =
        std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.*key == name; });
    if (found == rows.end())
        qFatal("No %s in the subscription declaration", qPrintable(name));
    return *found;
}

TColumnDecl& Column(TAListDecl& list, const QString& field) {
    return Find(list.columns, &TColumnDecl::field, field);
}

TAControlDecl& Control(QList<TAControlDecl>& controls, const QString& name) {
    return Find(controls, &TAControlDecl::name, name);
}

void Place(TAControlDecl& control, TAColumn column, int top, int labelTop = -1) {
    control.column = column;
    control.top = top;
    control.labelTop = labelTop;
}

TAListDecl List(TAListDecl list) {
    list.columns.removeIf([](const TColumnDecl& column) { return column.field == u"en_hksxf"; });
    Column(list, "l_sgsl").layout = "width=150;title=认购数量;align=Right";
    Column(list, "en_sgje").layout = "width=150;title=认购金额;align=Right";
    // l_zclx keeps the title "申购方式" although the dialog reads "认购方式".
    return list;
}

QList<TAControlDecl> Controls(QList<TAControlDecl> controls) {
    controls.removeIf([](const TAControlDecl& control) { return control.name == kFee; });
    Control(controls, "edtSGSL").labelText = "认购数量*";
    Control(controls, "edtSGJE").labelText = "认购金额*";
    Control(controls, "cbbSgfs").labelText = "认购方式";
    Place(Control(controls, "edtMjhlx"), Left, 176, 174);
    Place(Control(controls, "edtBghlx"), Right, 176, 174);
    Place(Control(controls, "cbbLxgs"), Left, 208);
    return controls;
}

// After lb ("13"), before id (edit only): the subscription's attributes with the fee "0".
QList<TARequestAttr> Request(QList<TARequestAttr> request) {
    for (TARequestAttr& attribute : request)
        if (attribute.name == u"hksxf")
            attribute.value = Fixed("0");
    return request;
}

TATypeDecl FromSubscription(TATypeDecl type) {
    type.code = "RG";
    type.list = List(type.list);
    TADialogDecl& dialog = type.dialog;
    dialog.displayName = "认购";
    dialog.controls = Controls(dialog.controls);
    dialog.pairs.removeIf([](const TAItemPair& pair) { return pair.control == kFee; });
    dialog.request = Request(dialog.request);
    return type;
}
} // namespace

const TATypeDecl& TARGType() {
    static const TATypeDecl type = FromSubscription(TASGType());
    return type;
}
