#pragma once

#include "business/common/BusinessType.h"

#include <QList>
#include <QString>

// Delete, verify and undo of the records a list frame's selection offers.
enum class BatchAction { Delete, Verify, Undo };

// Asks before acting on `count` selected records ("当前选择的记录有3条可删除，…");
// true only on OK.
bool ConfirmBatch(BatchAction action, int count);
// Asks before acting on the one current record. Verify has no such question (its dialog
// opens instead), so it answers true without asking.
bool ConfirmSingle(BatchAction action);

// Sends the action's request for each id in order, reusing one document whose id is
// overwritten per record (a delete carries fhzt first). Stops at the first failing record,
// reported under the action's caption. True when at least one record succeeded.
// A batch long enough to show its progress can be cancelled between records and ends with
// a summary of the records done, failed, not offered (`refused` of the selection) and left.
bool RunBatch(const BusinessType& type, BatchAction action, const QList<int>& ids,
              bool verifyEnabled, int refused = 0);
