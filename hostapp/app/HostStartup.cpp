/*
 * Carries tahost from its arguments to its exit code. ReadCommandLine settles help, version and
 * bad options; RunTahost starts the log and hands over to Startup. Its Run goes through settings,
 * database, saving a new key, login, host services and window in that order, and each step leaves
 * its result in fields for the next. A step that fails reports the reason itself through Fail, so
 * Run only has to turn it into an exit code.
 */
#include "hostapp/app/HostStartup.h"

#include "hostapp/app/Credentials.h"
#include "hostapp/app/HostDatabase.h"
#include "hostapp/app/HostLog.h"
#include "hostapp/app/HostSettings.h"
#include "hostapp/app/InstallLayout.h"
#include "hostapp/app/LoginDialog.h"
#include "hostapp/app/MainWindow.h"
#include "hostapp/app/RIviruModule.h"
#include "hostapp/app/Screenshot.h"
#include "hostapp/app/TaHostServices.h"
#include "hostapp/store/DemoData.h"

#include <QApplication>
#include <QMessageBox>
#include <QStandardPaths>

#include <cstdio>

namespace {

// A run that started and failed ends with 1, a refused command line with 2, so a calling script
// can tell them apart.
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Has to live until the window is gone, because the host services and the window refer to the
// store held in opened.
class Startup {
public:
    explicit Startup(HostOptions options) : options(std::move(options)) {}

    int Run() {
        // Evaluation stops at the first failure, so SaveNewKey is reached only after OpenDatabase
        // has succeeded with the key.
        if (!OpenSettings() || !OpenDatabase() || !SaveNewKey())
            return kExitFailure;
        const std::optional<int> user = LogIn();
        // LogIn returns nothing both for a cancelled dialog and for a failure; a cancelled dialog
        // is the user's choice and ends with 0.
        if (!user)
            return loginCancelled ? 0 : kExitFailure;
        const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        TaHostServices host(*opened.store,
                            {settingsFile, ModuleFolder(QCoreApplication::applicationDirPath()),
                             ModuleSettingsPath(QCoreApplication::applicationFilePath(), config)},
                            key);
        host.SetUnattended(options.Unattended());
        host.SetUser(*user);
        const QList<BookInfo> books = host.Books();
        // Starts with the first book of the list; 0 stands for none when the list is empty.
        host.SetCurrentBook(books.isEmpty() ? 0 : books.first().id);
        return ShowForm(host);
    }

private:
    // Returns false in every case, so a step can report and fail in one statement. The log gets
    // the text always; the box is left out of an unattended run, where nobody could close it.
    bool Fail(const QString& text) {
        qCCritical(lcHost).noquote() << text;
        if (!options.Unattended())
            QMessageBox::critical(nullptr, QStringLiteral("tahost"), text);
        return false;
    }

    bool OpenSettings() {
        settingsFile =
            options.settingsFile.isEmpty() ? DefaultSettingsFile() : options.settingsFile;
        QString error;
        // An empty result alone does not mean a first start: the error is checked before a new key
        // is considered.
        const std::optional<QString> stored = StoredInstallationKey(settingsFile, error);
        if (!error.isEmpty())
            return Fail(error);
        if (stored) {
            key = *stored;
            return true;
        }
        // A new key is saved only once the database has taken it: a lost settings file must
        // not be replaced by one whose key the database refuses.
        try {
            key = NewInstallationKey();
        } catch (const StoreError& failure) {
            return Fail(failure.text());
        }
        newKey = true;
        return true;
    }

    bool SaveNewKey() {
        QString error;
        // Read from left to right: a key that was already stored needs no saving, a successful
        // save gives true, and otherwise Fail reports the error and gives false.
        return !newKey || SaveInstallationKey(settingsFile, key, error) || Fail(error);
    }

    bool OpenDatabase() {
        QString error;
        QString serverPassword;
        if (!options.dbPasswordFile.isEmpty()) {
            const std::optional<QString> read = PasswordFromFile(options.dbPasswordFile, error);
            if (!read)
                return Fail(error);
            serverPassword = *read;
        }
        std::optional<OpenedStore> store = OpenHostDatabase(options.database, options.demoData, key,
                                                            error, serverPassword, options.create);
        if (!store)
            return Fail(error);
        opened = std::move(*store);
        return true;
    }

    std::optional<int> LogIn() {
        if (!options.LoginWithoutDialog()) {
            std::optional<int> user = AskLogin(*opened.store, nullptr);
            loginCancelled = !user;
            return user;
        }
        // This point is reached with --user or --screenshot given, so an empty login means a
        // picture was asked for without naming a user.
        QString login = options.user;
        QString password;
        QString error;
        if (login.isEmpty() && opened.demo) {
            // A picture of the demo database needs no account of its own: the demo maker.
            login = QLatin1String(DemoUsers().front().login);
            password = QLatin1String(DemoUsers().front().password);
        } else if (login.isEmpty()) {
            Fail(QStringLiteral("请用 --user 指定登录用户"));
            return std::nullopt;
        } else if (const std::optional<QString> read = ReadPassword(options.passwordFile, error)) {
            password = *read;
        } else {
            Fail(error);
            return std::nullopt;
        }
        const std::optional<int> user = CheckCredentials(*opened.store, login, password, error);
        if (!user) {
            Fail(QStringLiteral("%1：%2").arg(login, error));
            return std::nullopt;
        }
        qCInfo(lcHost).noquote() << QStringLiteral("已登录用户%1").arg(login);
        return user;
    }

    int ShowForm(TaHostServices& host) {
        QString error;
        // Declared before the window, so the window and the form in it are destroyed while the
        // module still exists.
        RIviruModule module;
        std::optional<ModuleForm> form;
        if (module.Load(host.InstallFolder(), error))
            form = module.CreateForm(error);
        // Covers both failures, a module that does not load and a form that cannot be created;
        // error holds the reason of whichever happened.
        if (!form) {
            Fail(error);
            return kExitFailure;
        }
        MainWindow window(*opened.store, host, *form);
        // Called when the user opens the form again. It refers to the local module, which is valid
        // because the window does not outlive this function. A failure is reported and leaves the
        // window open without a form.
        window.SetFormFactory([this, &module]() -> std::optional<ModuleForm> {
            QString failure;
            std::optional<ModuleForm> next = module.CreateForm(failure);
            if (!next)
                Fail(failure);
            return next;
        });
        window.show();
        if (options.screenshot.isEmpty())
            return QApplication::exec();
        // A picture run never enters the event loop here: it saves the window and ends with 0 or
        // the failure code.
        if (!SaveWindowPicture(&window, options.screenshot, error)) {
            Fail(error);
            return kExitFailure;
        }
        return 0;
    }

    HostOptions options;
    QString settingsFile;
    QString key;
    // True while the key was made in this run rather than read from the settings file; SaveNewKey
    // writes it only then.
    bool newKey = false;
    OpenedStore opened;
    bool loginCancelled = false;
};

} // namespace

// exitCode is set only when nothing is returned. Requested texts go to the standard output with
// code 0, a refusal with the usage text to the error output.
std::optional<HostOptions> ReadCommandLine(const QStringList& arguments, int& exitCode) {
    QString error;
    std::optional<HostOptions> options = ParseHostOptions(arguments, error);
    if (!options) {
        std::fprintf(stderr, "tahost: %s\n%s", qPrintable(error), qPrintable(HostUsage()));
        exitCode = kExitUsage;
        return std::nullopt;
    }
    if (options->help || options->version) {
        std::fprintf(stdout, "%s", qPrintable(options->help ? HostUsage() : HostVersion()));
        exitCode = 0;
        return std::nullopt;
    }
    return options;
}

int RunTahost(const HostOptions& options) {
    QString error;
    // Comes first because Startup reports through the log. Its own failure has no log to go to and
    // is printed directly.
    if (!StartHostLog(options.logFile, error)) {
        std::fprintf(stderr, "tahost: %s\n", qPrintable(error));
        return kExitFailure;
    }
    return Startup(options).Run();
}
