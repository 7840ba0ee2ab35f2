/*
 * Builds the controls of a declared dialog and resolves the names in the declaration to widget
 * pointers, so that later code need not look them up by name. The declaration is checked first,
 * then Create fills the name table, then Bind reads each role through a Binder. Binder and the
 * entry function share one fault list, and a single entry in it is enough to withhold the result.
 */
#include "business/engine/TABoundControls.h"

#include "business/engine/TAControls.h"
#include "business/engine/TADeclCheck.h"
#include "framework/Base_DlgForm.h"
#include "platform/hostlib/TqnComboBook.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TCurrencyEdit.h"
#include "platform/toolkit/TDateTimePicker.h"
#include "platform/toolkit/TqnComboBoxValue.h"

#include <QLabel>
#include <QLineEdit>

namespace {
// Finds the declared controls by name, typed. A name it cannot give as asked is a fault, so
// that a gap between the check and the roles read here still builds no dialog.
class Binder {
public:
    Binder(TBaseDialogForm& dialog, TABoundControls& bound, QStringList& faults)
        : dialog(dialog), bound(bound), faults(faults) {}

    // An unknown name yields a default entry with null pointers and adds a fault, so binding can
    // run on and gather further faults in one pass.
    TABoundControl Control(const QString& name) {
        const TABoundControl found = bound.byName.value(name);
        if (!found.widget)
            faults.append(QStringLiteral("未声明的控件 %1").arg(name));
        return found;
    }
    template <class Widget> Widget* As(const QString& name) {
        QWidget* widget = Control(name).widget;
        auto* typed = qobject_cast<Widget*>(widget);
        // A missing widget was already reported by Control, so the type fault is added only when
        // the widget exists. One bad name thus gives one fault per lookup, not two.
        if (widget && !typed)
            faults.append(QStringLiteral("控件 %1 的类型不符").arg(name));
        return typed;
    }
    // A role the declaration may leave empty.
    template <class Widget> Widget* Optional(const QString& name) {
        return name.isEmpty() ? nullptr : As<Widget>(name);
    }
    QList<QWidget*> Widgets(const QStringList& names) {
        QList<QWidget*> widgets;
        for (const QString& name : names)
            widgets.append(Control(name).widget);
        return widgets;
    }
    // No rule declared gives nullopt without a fault. Otherwise the item and both ends of each
    // move are looked up, and the moves keep their declared order.
    std::optional<TABoundRule> Rule(const std::optional<TAHideRule>& rule) {
        if (!rule)
            return std::nullopt;
        TABoundRule bound{Control(rule->control).widget, rule->counted, {}};
        for (const TAMove& move : rule->moves)
            bound.moves.append(qMakePair(Control(move.control).widget,
                                         static_cast<const QWidget*>(Control(move.target).widget)));
        return bound;
    }
    // For DateOrFallback the argument is the name of the fallback picker, so it is looked up as a
    // control as well as copied as text. A source with no control name leaves the control empty
    // without a fault.
    TABoundAttr Attribute(const TARequestAttr& attribute) {
        const TAValueSource& value = attribute.value;
        TABoundAttr bound{attribute.name, value.source, {}, {}, value.argument};
        if (!value.control.isEmpty())
            bound.control = Control(value.control);
        if (value.source == TASource::DateOrFallback)
            bound.fallback = Control(value.argument);
        return bound;
    }
    // Labels are not in the name table, so the declarations are searched for the one carrying this
    // label name, and the dialog is asked for the label of its widget. An empty name means the
    // role is unused and is no fault.
    QLabel* Label(const QString& labelName) {
        if (labelName.isEmpty())
            return nullptr;
        for (const TABoundControl& control : bound.controls)
            if (control.decl->labelName == labelName)
                return dialog.FieldLabel(control.widget);
        faults.append(QStringLiteral("未声明的标签 %1").arg(labelName));
        return nullptr;
    }

private:
    TBaseDialogForm& dialog;
    TABoundControls& bound;
    QStringList& faults;
};

// Each entry points into the type's own control list, so the type must outlive the bound controls
// and its list must stay unchanged meanwhile. The same entry goes into the ordered list and the
// name table.
void Create(TBaseDialogForm& dialog, const TATypeDecl& type, TABoundControls& bound) {
    for (const TAControlDecl& decl : type.dialog.controls) {
        const TABoundControl control{&decl, CreateTAControl(dialog, decl),
                                     &TraitsOf(decl.type.kind)};
        bound.controls.append(control);
        bound.byName.insert(decl.name, control);
    }
}

// Needs the name table complete, so it runs after Create. The book, fund and confirmation date
// controls are required of every declaration; the sales date is looked up only when the date
// offset is on and otherwise stays null.
void Bind(Binder& binder, const TADialogDecl& decl, TABoundControls& bound) {
    bound.book = binder.As<TqnComboBook>(kBookControl);
    bound.funds = binder.As<TComboBox>(kFundControl);
    bound.confirmDate = binder.As<TDateTimePicker>(kConfirmDateControl);
    if (decl.setup.dateOffset)
        bound.salesDate = binder.As<TDateTimePicker>(kSalesDateControl);
    // The two lists run in parallel: the control at index i belongs to the column at index i, so
    // they must grow together.
    for (const TAItemPair& pair : decl.pairs) {
        bound.pairControls.append(binder.Control(pair.control).widget);
        bound.pairColumns.append(pair.column);
    }
    for (const TARequestAttr& attribute : decl.request)
        bound.request.append(binder.Attribute(attribute));
    bound.required = binder.Widgets(decl.required);
    // Full entries are kept here, where the required inputs keep only widgets, so that the
    // declaration and traits of a control to be reset stay at hand.
    for (const QString& name : decl.layout.resetControls)
        bound.resetControls.append(binder.Control(name));
    bound.periodLimited = binder.Optional<QLineEdit>(decl.periodLimited);
    bound.institutions = binder.Optional<TqnComboBoxValue>(decl.institutions);

    const TABookSetup& setup = decl.setup;
    bound.dateLabel = binder.Label(setup.dateLabel);
    bound.quantity = binder.Optional<TCurrencyEdit>(setup.quantity);
    bound.shareClass = binder.Optional<TqnComboBoxValue>(setup.shareClass);
    for (const QString& name : setup.shareLevels)
        bound.shareLevels.append(binder.As<QLineEdit>(name));
    bound.beneficiary = binder.Rule(setup.beneficiary);
    bound.period = binder.Rule(setup.period);
    bound.trustGroups = binder.Rule(setup.trustGroups);
    // The rule holds this control only as a plain widget; a second lookup gives the typed list.
    if (setup.trustGroups)
        bound.trustGroupList = binder.As<TqnComboBoxValue>(setup.trustGroups->control);
}
} // namespace

std::optional<TABoundControls> BindTAControls(TBaseDialogForm& dialog, const TATypeDecl& type,
                                              QStringList& faults) {
    // The check replaces whatever the caller's list held, and with faults the function leaves
    // before any control is created.
    faults = CheckTypeDecl(type);
    if (!faults.isEmpty())
        return std::nullopt;
    TABoundControls bound;
    Create(dialog, type, bound);
    Binder binder(dialog, bound, faults);
    Bind(binder, type.dialog, bound);
    // Binder appended to this same list, so the second test covers unknown names and wrong types
    // found while binding.
    if (!faults.isEmpty())
        return std::nullopt;
    return bound;
}
