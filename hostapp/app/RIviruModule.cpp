/*
 * Loads the module library, looks up its one entry function and uses that to create forms. Load
 * must succeed before CreateForm can work, since it sets the entry pointer that CreateForm calls.
 * Both report a failure through the error text.
 */
#include "hostapp/app/RIviruModule.h"

#include "mainform/INavigatorForm.h"
#include "platform/hostlib/LibLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

QString RIviruModule::LibraryPath(const QString& folder) {
    return QDir(folder).absoluteFilePath(PlatformLibraryName(QStringLiteral("RIviru.dll")));
}

bool RIviruModule::Load(const QString& folder, QString& error) {
    const QString path = LibraryPath(folder);
    if (!QFileInfo(path).isFile()) {
        error = QStringLiteral("找不到TA业务模块%1").arg(path);
        return false;
    }
    library.setFileName(path);
    if (!library.load()) {
        error = QStringLiteral("无法加载TA业务模块%1：%2").arg(path, library.errorString());
        return false;
    }
    // The symbol comes back untyped; the cast is right only while the library's function keeps the
    // signature declared in the entry header.
    entry = reinterpret_cast<FormTAOperationXTFunc>(library.resolve("FormTAOperationXT"));
    if (!entry) {
        error = QStringLiteral("TA业务模块%1中没有函数FormTAOperationXT").arg(path);
        return false;
    }
    return true;
}

std::optional<ModuleForm> RIviruModule::CreateForm(QString& error) {
    if (!entry) {
        error = QStringLiteral("TA业务模块未加载");
        return std::nullopt;
    }
    int32_t result = -1;
    auto* form = static_cast<QWidget*>(entry(u"", 0, &result));
    if (!form) {
        error = QStringLiteral("TA业务模块未能创建TA业务操作窗体");
        return std::nullopt;
    }
    auto* navigator = qobject_cast<INavigatorForm*>(form);
    if (!navigator) {
        // The caller never sees this form, so it has to be deleted here.
        delete form;
        error = QStringLiteral("TA业务操作窗体不提供导航接口INavigatorForm");
        return std::nullopt;
    }
    return ModuleForm{form, navigator};
}
