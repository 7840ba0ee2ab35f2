#pragma once

#include "entry/FormTAOperationXT.h"

#include <QLibrary>
#include <QString>

#include <optional>

class INavigatorForm;
class QWidget;

// The TA operations form as the module hands it over.
struct ModuleForm {
    QWidget* form = nullptr;
    INavigatorForm* navigator = nullptr;
};

// libRIviru, loaded by its full path from the install folder. The library stays loaded
// for the life of the process: the form's code lives in it.
class RIviruModule {
public:
    // The library's full path in a folder.
    static QString LibraryPath(const QString& folder);

    bool Load(const QString& folder, QString& error);
    // A new form with its navigator interface; host services must be installed.
    std::optional<ModuleForm> CreateForm(QString& error);

private:
    QLibrary library;
    FormTAOperationXTFunc entry = nullptr;
};
