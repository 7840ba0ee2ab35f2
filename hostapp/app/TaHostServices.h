#pragma once

#include "hostapp/store/Store.h"
#include "platform/hostlib/HostServices.h"

#include <QMdiArea>
#include <QPointer>

// Where the host's files are.
struct HostPaths {
    QString settingsFile;   // the host's settings (INI), also holding the form's section
    QString installFolder;  // where libRIviru and libqnCommon are
    QString executablePath; // its ".ini" is the module's to read (see ModuleSettingsPath)
};

// The host side of the module's seam, over the store, for the user who is logged in.
// Installs itself while it lives. Store failures never reach the module as exceptions:
// lists come back empty, rights as none.
class TaHostServices : public HostServices {
public:
    static inline const QString FormSection = QStringLiteral("RIviruForm");

    TaHostServices(Store& store, HostPaths paths, QString installationKey);
    ~TaHostServices() override;
    TaHostServices(const TaHostServices&) = delete;
    TaHostServices& operator=(const TaHostServices&) = delete;

    // The user the services run for; 0 = nobody.
    void SetUser(int userId);
    const Session& CurrentSession() const { return session; }
    std::optional<UserInfo> User();
    // The books the user sees.
    QList<BookInfo> Books();
    // The current account book; 0 = none.
    void SetCurrentBook(int book) { currentBook = book; }
    int CurrentBook() const { return currentBook; }
    // The main window's MDI area, whose current child is the active child window.
    void SetMdiArea(QMdiArea* area) { mdiArea = area; }
    // Unattended (screenshot, scripts): message boxes go to the error output and answer
    // their default button instead of waiting for a user.
    void SetUnattended(bool value) { unattended = value; }

    ServiceAnswer CallService(const QString& service, const QString& params) override;
    QString CurrentAccountBook() override;
    int CurrentUserID() override { return session.userId; }
    int FormGrant(QWidget* form, const QString& book) override;
    bool FormModuleInfo(QWidget* form, QString& info, QString& section) override;
    int MessageBox(const QString& text, const QString& title, int flags) override;
    int BookGrant(int book) override;
    QWidget* ActiveChildWindow() override;
    QList<CodeName> Dictionary(const QString& name) override;
    QList<CodeName> Counterparties(int type) override;
    double DatabaseDate() override;
    QString IniFilename() override { return paths.settingsFile; }
    QString InstallFolder() override { return paths.installFolder; }
    QString ExecutablePath() override { return paths.executablePath; }
    QString InstallationKey() override { return installationKey; }

private:
    int UnattendedAnswer(const QString& text, const QString& title, int flags);

    Store& store;
    HostPaths paths;
    QString installationKey;
    Session session;
    int currentBook = 0;
    QPointer<QMdiArea> mdiArea;
    bool unattended = false;
};
