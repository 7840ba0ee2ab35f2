/*
 * Keeps the one installed host and forwards the module's free functions to it. The pointer is not
 * owned, so the host must stay alive until it is replaced or uninstalled, and it must be installed
 * before a forwarding function is called.
 */
#include "platform/hostlib/HostServices.h"

#include <cassert>
#include <utility>

namespace {
HostServices* installedHost = nullptr;
}

void InstallHostServices(HostServices* host) {
    installedHost = host;
}

HostServices& Host() {
    // The assertion is gone in builds with NDEBUG, so code that may run without a host asks
    // HasHostServices() first.
    assert(installedHost && "no host services installed");
    return *installedHost;
}

bool HasHostServices() {
    return installedHost != nullptr;
}

int BussinessMethod(const QString& service, const QString& params, QString& result,
                    QString& error) {
    // The QByteArray selects the other overload, which makes the call. The result is converted
    // whatever the status.
    QByteArray utf8;
    const int status = BussinessMethod(service, params, utf8, error);
    result = QString::fromUtf8(utf8);
    return status;
}

int BussinessMethod(const QString& service, const QString& params, QByteArray& result,
                    QString& error) {
    HostServices::ServiceAnswer answer = Host().CallService(service, params);
    result = std::move(answer.result);
    error = std::move(answer.error);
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
