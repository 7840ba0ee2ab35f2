#pragma once

#include "hostapp/store/Store.h"
#include "platform/hostlib/HostServices.h"

#include <QMdiArea>
#include <QPointer>

#include <memory>

// Where the host's files are.
struct HostPaths {
    QString settingsFile;   // the host's settings (INI), also holding the form's section
    QString installFolder;  // where libRIviru and libqnCommon are
    QString executablePath; // its ".ini" is the module's to read (see ModuleSettingsPath)
};

// The host side of the module's seam, over the store, for the user who is logged in.
// Installs itself while it lives. Store failures never reach the module as exceptions:
// lists come back empty, rights as none. A list is answered by a second store on the same
// database, on a thread of its own, while the window keeps handling its events and offers
// 取消 (RunAside); the module still waits for its answer.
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

    // The answer of a list cancelled by the user.
    static inline const QString CancelledText = QStringLiteral("查询已取消，列表未更新");

private:
    int UnattendedAnswer(const QString& text, const QString& title, int flags);
    ServiceAnswer CallAside(Store& other, const QString& service, const QString& params);
    // The second store, opened at the first list; none for a database in memory.
    Store* OtherStore();

    Store& store;
    HostPaths paths;
    QString installationKey;
    Session session;
    int currentBook = 0;
    QPointer<QMdiArea> mdiArea;
    bool unattended = false;
    std::unique_ptr<Store> other;
    bool otherOpened = false;
    bool asideRunning = false; // a call made meanwhile goes to the store itself
};
