/*
 * Translates an edit mode into the texts and switches a dialog shows, and builds the caption of a
 * verify dialog.
 */
#include "business/common/EditMode.h"

#include "business/common/RecordFlags.h"

namespace {

const QString kDash = QStringLiteral("－");

} // namespace

// The range test relies on the modes being numbered 0 to 3 without gaps: -1 and 4 give nullopt.
std::optional<EditMode> EditModeFromInt(int value) {
    if (value < static_cast<int>(EditMode::View) || value > static_cast<int>(EditMode::Verify))
        return std::nullopt;
    return static_cast<EditMode>(value);
}

QString ModeWord(EditMode mode) {
    switch (mode) {
    case EditMode::View:
        return QStringLiteral("查看");
    case EditMode::New:
        return QStringLiteral("新增");
    case EditMode::Edit:
        return QStringLiteral("编辑");
    case EditMode::Verify:
        return QStringLiteral("复核");
    }
    // Reached only by a value outside the four modes, which gets an empty word.
    return QString();
}

EditModeTexts TextsForMode(const QString& displayName, EditMode mode) {
    EditModeTexts texts;
    const QString word = ModeWord(mode);
    texts.title = displayName + kDash + word;
    texts.description = word + displayName + QStringLiteral("信息");
    // View hides OK; Verify keeps it, as the action to confirm, although its inputs are read-only.
    texts.okVisible = mode != EditMode::View;
    texts.okCaption = mode == EditMode::Verify ? QStringLiteral("复核") : QStringLiteral("确定");
    texts.readOnly = mode == EditMode::View || mode == EditMode::Verify;
    return texts;
}

QString VerifyCaption(const QString& displayName, int modificationFlag) {
    // The pending change's status word qualifies the caption; a record in force has none.
    return displayName + kDash + ModificationStatusText(modificationFlag) + QStringLiteral("复核");
}
