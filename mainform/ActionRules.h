#pragma once

#include "business/common/RecordRule.h"

#include <functional>

class TBaseListFrame;
class TqnComboBook;

// The form's command rules ask the record rule (RecordRule.h) which records a command may
// touch; they add only what the form knows: the picker's rights and which frame is in front.

// The picker's rights on its current selection: the bits every chosen book has; 0 when
// none is chosen.
int SelectionGrant(const TqnComboBook& picker);

// What the form's update rules read of the form.
struct TFrameRuleHost {
    std::function<bool(const TBaseListFrame* frame)> isFront; // the selected type's frame
    std::function<int()> selectionGrant;                      // the picker's mask
    BookGrantFunc bookGrant;                                  // the picker's GetBookGrant
};

// Rules of 查看, 新建, 编辑 and 删除; each enables its command only while the frame is in
// front:
//   查看 records shown, and in multiple selection exactly one row selected
//   新建 mask bit 1
//   编辑 mask bit 2, exactly one record for "edit", in multiple selection one row selected
//   删除 mask bit 4, some record for "delete"
void InstallRecordRules(TBaseListFrame& frame, const TFrameRuleHost& host);
// Rules of 复核 (mask bit 8, some record for "verify") and 撤销 (some record for "undo"),
// for frames whose verification is on.
void InstallVerifyRules(TBaseListFrame& frame, const TFrameRuleHost& host);
