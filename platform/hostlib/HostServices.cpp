#include "platform/hostlib/HostServices.h"

#include <cassert>

namespace {
HostServices* installedHost = nullptr;
}

void InstallHostServices(HostServices* host) {
    installedHost = host;
}

HostServices& Host() {
    assert(installedHost && "no host services installed");
    return *installedHost;
}

bool HasHostServices() {
    return installedHost != nullptr;
}

int BussinessMethod(const QString& service, const QString& params, QString& result,
                    QString& error) {
    const HostServices::ServiceAnswer answer = Host().CallService(service, params);
    result = answer.result;
    error = answer.error;
    return answer.status;
}

QString CurrentAccountBook() {
    return Host().CurrentAccountBook();
}

int CurrentUserID() {
    return Host().CurrentUserID();
}

int GetFormGrantFunc(QWidget* form, const QString& book) {
    return Host().FormGrant(form, book);
}

bool GetFormModuleInfo(QWidget* form, QString& info, QString& section) {
    return Host().FormModuleInfo(form, info, section);
}

int qnMsgBox(const QString& text, const QString& title, int flags) {
    return Host().MessageBox(text, title, flags);
}

QString IniFilename() {
    return Host().IniFilename();
}
