/*
 * Plays the host the module talks to: the constructor registers the object, and from then on each
 * service call or message box is logged before a prepared reply is looked up. Running out of
 * replies is not an error, since both kinds have a default.
 */
#include "tests/support/ScriptedHost.h"

#include "tests/support/Recordset.h"

ScriptedHost::ScriptedHost() {
    installFolder = temp.path();
    executablePath = TempPath("tahost");
    iniFilename = TempPath("host.ini");
    InstallHostServices(this);
}

ScriptedHost::~ScriptedHost() {
    // Unregisters before the members are destroyed, so the installed pointer does not outlive the
    // object.
    InstallHostServices(nullptr);
}

QString ScriptedHost::TempPath(const QString& name) const {
    return temp.filePath(name);
}

void ScriptedHost::Answer(const QString& service, int status, const QString& result,
                          const QString& error) {
    standing.insert(service, ServiceAnswer{status, result.toUtf8(), error});
}

void ScriptedHost::AnswerOnce(const QString& service, int status, const QString& result,
                              const QString& error) {
    once[service].enqueue(ServiceAnswer{status, result.toUtf8(), error});
}

void ScriptedHost::ReplyToMessages(QList<int> buttons) {
    for (int b : buttons)
        replies.enqueue(b);
}

QList<ScriptedHost::Call> ScriptedHost::CallsOf(const QString& service) const {
    QList<Call> found;
    for (const Call& c : calls)
        if (c.service == service)
            found.append(c);
    return found;
}

void ScriptedHost::ClearRecords() {
    // Only the logs are emptied; prepared answers and queued replies stay in force.
    calls.clear();
    messages.clear();
}

HostServices::ServiceAnswer ScriptedHost::CallService(const QString& service,
                                                      const QString& params) {
    calls.append(Call{service, params});
    auto queued = once.find(service);
    // A used-up queue stays in the map, so it is also checked for being empty. After one
    // AnswerOnce with status 5 and an Answer with 0, calls get 5, 0, 0.
    if (queued != once.end() && !queued->isEmpty())
        return queued->dequeue();
    auto it = standing.constFind(service);
    if (it != standing.cend())
        return *it;
    return ServiceAnswer{0, Recordset({}).Xml().toUtf8(), QString()};
}

bool ScriptedHost::FormModuleInfo(QWidget*, QString& info, QString& section) {
    info = "TA";
    section = formSection;
    return true;
}

int ScriptedHost::MessageBox(const QString& text, const QString& title, int flags) {
    messages.append(Message{text, title, flags});
    return replies.isEmpty() ? MsgBox::IdOK : replies.dequeue();
}
