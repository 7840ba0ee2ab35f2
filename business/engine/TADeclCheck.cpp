/*
 * Checks a type declaration and gathers its faults as texts. The constructor walks the declared
 * controls once to index each name with its kind, noting duplicates and kinds that cannot be
 * created. Run then looks up the names used by the other tables in that index. Every check appends
 * to one shared list and none ends the run, so a caller gets the faults of several tables
 * together.
 */
#include "business/engine/TADeclCheck.h"

#include <QHash>
#include <QSet>

namespace {
using Kinds = QSet<ControlKind>;

class DeclChecker {
public:
    explicit DeclChecker(const TATypeDecl& type) : type(type) {
        for (const TAControlDecl& control : type.dialog.controls) {
            // Tested before the insert below, which replaces an entry of the same name: after a
            // duplicate, the later kind checks see the kind declared last.
            if (kinds.contains(control.name))
                faults.append(QStringLiteral("控件重名：%1").arg(control.name));
            if (!TraitsOf(control.type.kind).create)
                faults.append(QStringLiteral("控件 %1 的类型不能声明").arg(control.name));
            kinds.insert(control.name, control.type.kind);
        }
    }

    QStringList Run() {
        if (!FindBusinessType(type.code))
            faults.append(QStringLiteral("未知业务类型：%1").arg(type.code));
        CheckRoles();
        CheckPairs();
        CheckRequest();
        CheckNames(type.dialog.required, "required");
        CheckNames(type.dialog.layout.resetControls, "resetControls");
        CheckOptional(type.dialog.periodLimited, {ControlKind::TextEdit}, "periodLimited");
        CheckOptional(type.dialog.institutions, {ControlKind::ValueList}, "institutions");
        CheckSetup();
        return faults;
    }

private:
    // An empty allowed set accepts a control of any kind, so only the name has to be declared.
    void CheckKind(const QString& name, const Kinds& allowed, const char* where) {
        const auto found = kinds.constFind(name);
        if (found == kinds.cend())
            faults.append(QStringLiteral("%1：未声明的控件 %2").arg(where, name));
        else if (!allowed.isEmpty() && !allowed.contains(*found))
            faults.append(QStringLiteral("%1：控件 %2 的类型不符").arg(where, name));
    }
    // An empty name means the declaration leaves this entry out, which is no fault.
    void CheckOptional(const QString& name, const Kinds& allowed, const char* where) {
        if (!name.isEmpty())
            CheckKind(name, allowed, where);
    }
    void CheckNames(const QStringList& names, const char* where) {
        for (const QString& name : names)
            CheckKind(name, {}, where);
    }
    void CheckRule(const std::optional<TAHideRule>& rule, const char* where) {
        if (!rule)
            return;
        CheckKind(rule->control, {}, where);
        for (const TAMove& move : rule->moves) {
            CheckKind(move.control, {}, where);
            CheckKind(move.target, {}, where);
        }
    }

    void CheckRoles() {
        CheckKind(kBookControl, {ControlKind::BookPicker}, "role");
        CheckKind(kFundControl, {ControlKind::DropDownList}, "role");
        CheckKind(kConfirmDateControl, {ControlKind::DatePicker}, "role");
        // The sales date is demanded only here, because the dialog writes to that control just
        // when the offset is asked for.
        if (type.dialog.setup.dateOffset)
            CheckKind(kSalesDateControl, {ControlKind::DatePicker}, "dateOffset");
    }

    void CheckPairs() {
        // The empty test comes first because first() needs an element. The dialog loads this one
        // pair before the others, as the book decides how they are set up.
        if (type.dialog.pairs.isEmpty() || type.dialog.pairs.first().control != kBookControl)
            faults.append(QStringLiteral("pairs：第一对须为账套"));
        for (const TAItemPair& pair : type.dialog.pairs)
            CheckKind(pair.control, {}, "pairs");
    }

    void CheckRequest() {
        using enum ControlKind;
        // Which kinds each source can read. For example, Integer on a DatePicker is reported,
        // while a source without an entry is skipped by the loop below.
        static const QHash<TASource, Kinds> readable{
            {TASource::Value, {BookPicker, ValueList, Counterparty, CurrencyEdit}},
            {TASource::Text, {DropDownList, TextEdit}},
            {TASource::DateText, {DatePicker, HostDatePicker}},
            {TASource::AfterFirstSpace, {ValueList, DropDownList}},
            {TASource::ValueOrZero, {BookPicker, ValueList, Counterparty}},
            {TASource::Integer, {TextEdit, ValueList}},
            {TASource::DateOrFallback, {HostDatePicker}},
        };
        for (const TARequestAttr& attribute : type.dialog.request) {
            const auto kinds = readable.constFind(attribute.value.source);
            if (kinds == readable.cend())
                continue;
            CheckKind(attribute.value.control, *kinds, "request");
            // This source names two controls: the argument is the second one, and it may also be a
            // plain DatePicker.
            if (attribute.value.source == TASource::DateOrFallback)
                CheckKind(attribute.value.argument, {DatePicker, HostDatePicker}, "request");
        }
    }

    void CheckSetup() {
        const TABookSetup& setup = type.dialog.setup;
        CheckOptional(setup.quantity, {ControlKind::CurrencyEdit}, "quantity");
        CheckOptional(setup.shareClass, {ControlKind::ValueList}, "shareClass");
        for (const QString& level : setup.shareLevels)
            CheckKind(level, {ControlKind::TextEdit}, "shareLevels");
        CheckRule(setup.beneficiary, "beneficiary");
        CheckRule(setup.period, "period");
        CheckRule(setup.trustGroups, "trustGroups");
        // CheckRule takes any kind, but the dialog fills this control with names and ids, so it
        // has to be a value list.
        if (setup.trustGroups)
            CheckKind(setup.trustGroups->control, {ControlKind::ValueList}, "trustGroups");
        // No label asked for counts as found; otherwise one declared control must carry exactly
        // this label name.
        bool labelled = setup.dateLabel.isEmpty();
        for (const TAControlDecl& control : type.dialog.controls)
            labelled = labelled || control.labelName == setup.dateLabel;
        if (!labelled)
            faults.append(QStringLiteral("dateLabel：未声明的标签 %1").arg(setup.dateLabel));
    }

    // A reference, not a copy: the declaration has to outlive the checker, which CheckTypeDecl
    // ensures by using it within one expression.
    const TATypeDecl& type;
    QHash<QString, ControlKind> kinds;
    QStringList faults;
};
} // namespace

QStringList CheckTypeDecl(const TATypeDecl& type) {
    return DeclChecker(type).Run();
}
