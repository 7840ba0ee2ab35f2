/*
 * Derives a supplementary entry's declaration by copying the base type's and changing the copy, so
 * the base stays as it was and whatever is not touched here is inherited.
 */
#include "business/engine/TASupplementary.h"

#include "business/engine/TADeclParts.h"

namespace {
const QString kCompletion = QStringLiteral("dtpBlwcrq");
const QString kWay = QStringLiteral("cbbSgfs");

void MoveFirst(std::optional<TAHideRule>& rule) {
    // Moves run in order, so this one must come first: the completion date takes the place of kWay
    // before a later move can shift kWay itself.
    if (rule)
        rule->moves.prepend(TAMove{kCompletion, kWay});
}
} // namespace

TATypeDecl SupplementaryOf(const TATypeDecl& base, const TASupplementary& entry) {
    using namespace TADecl;
    TATypeDecl type = base;
    type.code = entry.code;
    if (entry.listColumn)
        type.list.columns.append(
            {QStringLiteral("d_clrq"), QStringLiteral("width=80;title=补录完成日期;align=center")});
    TADialogDecl& dialog = type.dialog;
    dialog.displayName = entry.displayName;
    dialog.controls.append({QStringLiteral("Label6"), entry.labelText, kCompletion, HostDateInput(),
                            TAColumn::Right, 352, entry.labelTop});
    dialog.pairs.append({kCompletion, QStringLiteral("d_clrq")});
    // The existing attribute is redirected instead of a second one being added, so clrq keeps its
    // position in the request.
    for (TARequestAttr& attribute : dialog.request)
        if (attribute.name == u"clrq")
            attribute.value = DateOr(kCompletion, kConfirmDateControl);
    if (!entry.salesText.isEmpty())
        dialog.setup.salesText = entry.salesText;
    MoveFirst(dialog.setup.period);
    MoveFirst(dialog.setup.trustGroups);
    // Replaces the default of 1 and 2: with one item hidden, the completion date fills the gap and
    // the full height is still needed.
    dialog.layout.reducedAt = {2};
    dialog.layout.resetControls.append(kCompletion);
    return type;
}
