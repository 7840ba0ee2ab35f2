#pragma once

#include "platform/hostlib/HostServices.h"

#include <QStringList>

// While it lives, the messages the module would show go into a list instead of onto the
// screen; every other call goes on to the host installed before. An import row's dialog
// speaks through it, so that its refusals become the row's reasons and the user is not
// stopped once per row.
class ImportMessages : public HostServices {
public:
    ImportMessages();
    ~ImportMessages() override;
    ImportMessages(const ImportMessages&) = delete;
    ImportMessages& operator=(const ImportMessages&) = delete;

    // The texts shown since the last call, and forgets them.
    QStringList Take();

    ServiceAnswer CallService(const QString& service, const QString& params) override;
    QString CurrentAccountBook() override;
    int CurrentUserID() override;
    int FormGrant(QWidget* form, const QString& book) override;
    bool FormModuleInfo(QWidget* form, QString& info, QString& section) override;
    int MessageBox(const QString& text, const QString& title, int flags) override;
    int BookGrant(int book) override;
    QWidget* ActiveChildWindow() override;
    QList<CodeName> Dictionary(const QString& name) override;
    QList<CodeName> Counterparties(int type) override;
    double DatabaseDate() override;
    QString IniFilename() override;
    QString InstallFolder() override;
    QString ExecutablePath() override;
    QString InstallationKey() override;

private:
    HostServices& outer;
    QStringList texts;
};
