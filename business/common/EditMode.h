#pragma once

#include <QString>

#include <optional>

// The four modes in which an edit dialog shows a record.
enum class EditMode { View = 0, New = 1, Edit = 2, Verify = 3 };

// The mode an integer names; nullopt for any other value.
std::optional<EditMode> EditModeFromInt(int value);

// "查看", "新增", "编辑", "复核".
QString ModeWord(EditMode mode);

// What a dialog shows in a mode, built from its business type's display name.
struct EditModeTexts {
    QString title;       // also the window caption: "申购－查看"
    QString description; // "查看申购信息"
    bool okVisible = true;
    QString okCaption;     // "确定", or "复核" in verify mode
    bool readOnly = false; // every input read-only (view and verify)
};
EditModeTexts TextsForMode(const QString& displayName, EditMode mode);

// Caption of a verify dialog once the record's modification flag is known:
// 1 "申购－新增复核", 2 "申购－修改复核", 3 "申购－删除复核", any other "申购－复核".
QString VerifyCaption(const QString& displayName, int modificationFlag);
