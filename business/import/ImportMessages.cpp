/*
 * Takes the host's place for as long as the object lives, collecting message texts and forwarding
 * the other calls to outer. The destructor puts the former host back, so nested objects must end
 * in reverse order of creation. Since outer is a reference, that host must outlive this object.
 */
#include "business/import/ImportMessages.h"

// outer must be bound before the installation; afterwards Host() would give this object, and
// forwarded calls would call themselves without end.
ImportMessages::ImportMessages() : outer(Host()) {
    InstallHostServices(this);
}

ImportMessages::~ImportMessages() {
    InstallHostServices(&outer);
}

QStringList ImportMessages::Take() {
    // The list is left empty, so one row's texts do not turn up under the next.
    return std::exchange(texts, {});
}

int ImportMessages::MessageBox(const QString& text, const QString&, int) {
    texts.append(text);
    // Nobody is asked: code that puts a question goes on as if the user had pressed OK.
    return MsgBox::IdOK;
}

HostServices::ServiceAnswer ImportMessages::CallService(const QString& service,
                                                        const QString& params) {
    return outer.CallService(service, params);
}
QString ImportMessages::CurrentAccountBook() {
    return outer.CurrentAccountBook();
}
int ImportMessages::CurrentUserID() {
    return outer.CurrentUserID();
}
int ImportMessages::FormGrant(QWidget* form, const QString& book) {
    return outer.FormGrant(form, book);
}
bool ImportMessages::FormModuleInfo(QWidget* form, QString& info, QString& section) {
    return outer.FormModuleInfo(form, info, section);
}
int ImportMessages::BookGrant(int book) {
    return outer.BookGrant(book);
}
QWidget* ImportMessages::ActiveChildWindow() {
    return outer.ActiveChildWindow();
}
QList<CodeName> ImportMessages::Dictionary(const QString& name) {
    return outer.Dictionary(name);
}
QList<CodeName> ImportMessages::Counterparties(int type) {
    return outer.Counterparties(type);
}
double ImportMessages::DatabaseDate() {
    return outer.DatabaseDate();
}
QString ImportMessages::IniFilename() {
    return outer.IniFilename();
}
QString ImportMessages::InstallFolder() {
    return outer.InstallFolder();
}
QString ImportMessages::ExecutablePath() {
    return outer.ExecutablePath();
}
QString ImportMessages::InstallationKey() {
    return outer.InstallationKey();
}
