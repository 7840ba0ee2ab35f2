#pragma once

#include "framework/SavedColumnLayout.h"

#include <QString>

#include <optional>

class QWidget;

// Saved column layouts in the host's settings file: one value per host user and business
// type, in the form's own section with the user's id ("<section>.ColumnLayout.<user>", key
// the type's code). The form widget names the section through the host (GetFormModuleInfo).
// Without a settings file or a section nothing is read or written.
class TColumnLayoutStore {
public:
    TColumnLayoutStore(QWidget* form, QString typeCode);

    // The user's saved layout of the type; none when there is none or it does not read
    // (a bad value is left in the file as it is, and ignored).
    std::optional<TSavedColumnLayout> Read(int user) const;
    bool Write(int user, const TSavedColumnLayout& layout) const;
    void Forget(int user) const;

private:
    bool Place(int user, QString& file, QString& section) const;

    QWidget* form;
    QString typeCode;
};
