#pragma once

#include "business/engine/TATypeDecl.h"
#include "framework/ControlKinds.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>

#include <optional>

class QLabel;
class QLineEdit;
class TBaseDialogForm;
class TComboBox;
class TCurrencyEdit;
class TDateTimePicker;
class TqnComboBook;
class TqnComboBoxValue;

// A declared control as the dialog holds it, with the traits of its kind.
struct TABoundControl {
    const TAControlDecl* decl = nullptr;
    QWidget* widget = nullptr;
    const ControlTraits* traits = nullptr;
};

// A request attribute with the controls its source reads.
struct TABoundAttr {
    QString name;
    TASource source;
    TABoundControl control;  // none for a fixed text and the verification flag
    TABoundControl fallback; // the fallback picker of DateOrFallback
    QString argument;        // the fixed text, or a hidden integer's text
};

// A hide rule's item and the moves that close its gap: control to where target is.
struct TABoundRule {
    QWidget* control = nullptr;
    bool counted = true;
    QList<QPair<QWidget*, const QWidget*>> moves;
};

// Every control a declaration names, found once when the dialog is built. Optional roles
// the declaration leaves empty are null.
struct TABoundControls {
    QList<TABoundControl> controls; // in declaration order
    QHash<QString, TABoundControl> byName;

    TqnComboBook* book = nullptr;
    TComboBox* funds = nullptr;
    TDateTimePicker* confirmDate = nullptr;
    TDateTimePicker* salesDate = nullptr; // only with the business-date offset

    QList<QWidget*> pairControls; // load and comparison order
    QStringList pairColumns;
    QList<TABoundAttr> request;
    QList<QWidget*> required;
    QList<TABoundControl> resetControls;
    QLineEdit* periodLimited = nullptr;
    TqnComboBoxValue* institutions = nullptr;

    QLabel* dateLabel = nullptr;
    TCurrencyEdit* quantity = nullptr;
    TqnComboBoxValue* shareClass = nullptr;
    QList<QLineEdit*> shareLevels;
    std::optional<TABoundRule> beneficiary;
    std::optional<TABoundRule> period;
    std::optional<TABoundRule> trustGroups;
    TqnComboBoxValue* trustGroupList = nullptr;
};

// Checks the declaration and, when it is sound, creates its controls on the dialog and finds
// every control it names. A declaration with faults creates nothing and gives nullopt, with
// the faults.
std::optional<TABoundControls> BindTAControls(TBaseDialogForm& dialog, const TATypeDecl& type,
                                              QStringList& faults);
