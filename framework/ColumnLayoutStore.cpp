/*
 * Maps a user id and the type code to one value in the host's settings file, and reads, writes or
 * removes the layout text there. Each operation asks Place first and does nothing when it fails.
 */
#include "framework/ColumnLayoutStore.h"

#include "platform/hostlib/HostServices.h"
#include "platform/hostlib/IniFile.h"

#include <utility>

TColumnLayoutStore::TColumnLayoutStore(QWidget* form, QString typeCode)
    : form(form), typeCode(std::move(typeCode)) {}

// Form section "Main" and user 7 give "Main.ColumnLayout.7". On false the file name may already be
// filled in, so the outputs count only after true.
bool TColumnLayoutStore::Place(int user, QString& file, QString& section) const {
    QString info;
    QString formSection;
    file = IniFilename();
    if (file.isEmpty() || typeCode.isEmpty() || !GetFormModuleInfo(form, info, formSection) ||
        formSection.isEmpty())
        return false;
    section = formSection + QStringLiteral(".ColumnLayout.") + QString::number(user);
    return true;
}

std::optional<TSavedColumnLayout> TColumnLayoutStore::Read(int user) const {
    QString file;
    QString section;
    QString text;
    if (!Place(user, file, section) || !ReadIniValue(file, section, typeCode, text))
        return std::nullopt;
    return ParseSavedColumnLayout(text);
}

// False covers both a missing place, where no write is tried, and a failed write.
bool TColumnLayoutStore::Write(int user, const TSavedColumnLayout& layout) const {
    QString file;
    QString section;
    return Place(user, file, section) &&
           WriteIniValue(file, section, typeCode, SavedColumnLayoutText(layout));
}

void TColumnLayoutStore::Forget(int user) const {
    QString file;
    QString section;
    QString text;
    // Read first: closing a list that keeps its defaults should not rewrite the file.
    if (Place(user, file, section) && ReadIniValue(file, section, typeCode, text))
        RemoveIniValue(file, section, typeCode);
}
