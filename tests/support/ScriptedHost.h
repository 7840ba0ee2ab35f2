#pragma once

#include "platform/hostlib/HostServices.h"
#include "tests/support/QtPrinters.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QQueue>
#include <QTemporaryDir>
#include <QWidget>

// A host for tests: records every service call and message box, answers services from a
// table and message boxes from a queue. Installs itself while it lives.
class ScriptedHost : public HostServices {
public:
    struct Call {
        QString service;
        QString params;
    };
    struct Message {
        QString text;
        QString title;
        int flags = 0;
        bool operator==(const Message&) const = default;
    };

    ScriptedHost();
    ~ScriptedHost() override;

    // Answers: a queued answer for a service is used once, before its standing answer.
    // A service without either answers status 0 with an empty recordset.
    void Answer(const QString& service, int status, const QString& result = QString(),
                const QString& error = QString());
    void AnswerOnce(const QString& service, int status, const QString& result = QString(),
                    const QString& error = QString());
    void ReplyToMessages(QList<int> buttons); // queued replies; OK (1) when the queue is empty

    QList<Call> calls;
    QList<Message> messages;
    QList<Call> CallsOf(const QString& service) const;
    void ClearRecords();

    // State the module reads.
    QString accountBook = "1";
    int userId = 1;
    int formGrant = 0;
    QString formSection = "RIviruForm";
    QMap<int, int> bookGrants; // book -> rights bits; absent books have none
    QPointer<QWidget> activeChild;
    QMap<QString, QList<CodeName>> dictionaries;
    QMap<int, QList<CodeName>> counterparties;
    double databaseDate = 46000.5;
    QString installationKey = "RIviruInstallKey";
    QString installFolder;  // defaults to a temporary folder with no libraries
    QString executablePath; // defaults to "tahost" inside the temporary folder
    QString iniFilename;    // defaults to "host.ini" inside the temporary folder
    QString TempPath(const QString& name) const;

    ServiceAnswer CallService(const QString& service, const QString& params) override;
    QString CurrentAccountBook() override { return accountBook; }
    int CurrentUserID() override { return userId; }
    int FormGrant(QWidget*, const QString&) override { return formGrant; }
    bool FormModuleInfo(QWidget* form, QString& info, QString& section) override;
    int MessageBox(const QString& text, const QString& title, int flags) override;
    int BookGrant(int book) override { return bookGrants.value(book, 0); }
    QWidget* ActiveChildWindow() override { return activeChild; }
    QList<CodeName> Dictionary(const QString& name) override { return dictionaries.value(name); }
    QList<CodeName> Counterparties(int type) override { return counterparties.value(type); }
    double DatabaseDate() override { return databaseDate; }
    QString IniFilename() override { return iniFilename; }
    QString InstallFolder() override { return installFolder; }
    QString ExecutablePath() override { return executablePath; }
    QString InstallationKey() override { return installationKey; }

private:
    QTemporaryDir temp;
    QHash<QString, ServiceAnswer> standing;
    QHash<QString, QQueue<ServiceAnswer>> once;
    QQueue<int> replies;
};
