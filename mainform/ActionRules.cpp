#include "mainform/ActionRules.h"

#include "framework/Base_ListFrame.h"
#include "platform/hostlib/HostServices.h"
#include "platform/hostlib/TqnComboBook.h"
#include "platform/toolkit/Action.h"
#include "platform/toolkit/DataSet.h"

int SelectionGrant(const TqnComboBook& picker) {
    const QString selection = picker.Value();
    if (selection.isEmpty())
        return 0;
    // Starts with all bits set, and each book takes away the bits it lacks: rights 7 and 3 give 3.
    // A piece that is not a number, such as the empty one after a trailing comma, makes the whole
    // mask 0.
    int mask = ~0;
    for (const QString& piece : selection.split(QLatin1Char(','))) {
        bool ok = false;
        const int book = piece.trimmed().toInt(&ok);
        mask &= ok ? picker.GetBookGrant(book) : 0;
    }
    return mask;
}

namespace {
bool HasRecords(const TBaseListFrame& frame) {
    const DataSetPtr data = frame.dsData();
    return data && !data->IsEmpty();
}

// In multiple selection exactly one row selected; always in single selection.
bool OneRowChosen(const TBaseListFrame& frame) {
    const TVariantList* selected = frame.SelectList();
    return !frame.MultiSelect() || (selected && selected->Count() == 1);
}

int Count(const TBaseListFrame& frame, const TFrameRuleHost& host, const char* act, int limit) {
    return CountFrameActionIDs(frame, QLatin1String(act), CurrentUserID(), host.bookGrant, limit);
}

bool HasMask(const TFrameRuleHost& host, int bit) {
    return (host.selectionGrant() & bit) != 0;
}

bool OpenRule(const TBaseListFrame& frame, const TFrameRuleHost&) {
    // No rights are asked for here: viewing needs only a shown record and an unambiguous choice.
    return HasRecords(frame) && OneRowChosen(frame);
}

bool AddRule(const TBaseListFrame&, const TFrameRuleHost& host) {
    return HasMask(host, BookRight::Add);
}

bool EditRule(const TBaseListFrame& frame, const TFrameRuleHost& host) {
    // OneRowChosen is needed besides the count: with two rows selected and only one editable, the
    // count alone would be 1. Limit 2 is enough to tell one match from several.
    return HasMask(host, BookRight::Edit) && OneRowChosen(frame) &&
           Count(frame, host, "edit", 2) == 1;
}

bool DeleteRule(const TBaseListFrame& frame, const TFrameRuleHost& host) {
    // One match is enough, so a mixed selection still enables the command; CollectFrameActionIDs
    // then leaves out the records that do not qualify.
    return HasMask(host, BookRight::Delete) && Count(frame, host, "delete", 1) > 0;
}

bool VerifyRule(const TBaseListFrame& frame, const TFrameRuleHost& host) {
    return HasMask(host, BookRight::Verify) && Count(frame, host, "verify", 1) > 0;
}

bool UndoRule(const TBaseListFrame& frame, const TFrameRuleHost& host) {
    // The picker's mask is not consulted; the edit right is still checked on each record's own
    // book by TRecordRule.
    return Count(frame, host, "undo", 1) > 0;
}

using Rule = bool (*)(const TBaseListFrame&, const TFrameRuleHost&);

// The rule enables the command only while its frame is in front.
void SetRule(Action* action, const TBaseListFrame& frame, const TFrameRuleHost& host, Rule rule) {
    // The handler holds a bare pointer to the frame and its own copy of host, so the frame must
    // live as long as the handler can run. isFront is asked first, which spares frames in the
    // background the walk over their selection.
    const TBaseListFrame* owner = &frame;
    action->SetOnUpdate([owner, host, rule](Action& self) {
        self.SetEnabled(host.isFront(owner) && rule(*owner, host));
    });
}
} // namespace

void InstallRecordRules(TBaseListFrame& frame, const TFrameRuleHost& host) {
    SetRule(frame.acOpen, frame, host, OpenRule);
    SetRule(frame.acAdd, frame, host, AddRule);
    SetRule(frame.acEdit, frame, host, EditRule);
    SetRule(frame.acDel, frame, host, DeleteRule);
}

void InstallVerifyRules(TBaseListFrame& frame, const TFrameRuleHost& host) {
    // On a frame with verification off both commands would stay disabled, because WalkActionIDs
    // then visits nothing for verify and undo.
    SetRule(frame.acVerify, frame, host, VerifyRule);
    SetRule(frame.acUndo, frame, host, UndoRule);
}
