/*
 * Builds a whole host in the test process and takes it down again. SetUp makes a new store with
 * the demo data, puts the services on it and logs in maker; OpenMainWindow then joins the same
 * store and services with a form from the module. LogIn reads the store and changes the host, so
 * both must exist before it runs.
 */
#include "tests/e2e/HostFixture.h"

#include "hostapp/store/DemoData.h"

#include <QCoreApplication>
#include <QMessageBox>

void HostFixture::SetUp() {
    ASSERT_TRUE(dir.isValid());
    StoreOptions options;
    options.installationKey = QLatin1String(kKey);
    store = std::make_unique<Store>(options);
    FillDemoData(*store);
    host = std::make_unique<TaHostServices>(*store,
                                            HostPaths{dir.filePath("tahost.ini"),
                                                      QCoreApplication::applicationDirPath(),
                                                      dir.filePath("tahost")},
                                            QLatin1String(kKey));
    LogIn("maker");
}

int HostFixture::UnexpectedDialog(QDialog* dialog) {
    const auto* box = qobject_cast<QMessageBox*>(dialog);
    ADD_FAILURE() << "unexpected dialog " << dialog->windowTitle().toStdString() << ": "
                  << (box ? box->text().toStdString() : dialog->objectName().toStdString());
    return mrCancel;
}

void HostFixture::TearDown() {
    // The window was given the host and the host the store, so they go in the reverse order of
    // their making.
    window.reset();
    host.reset();
}

int HostFixture::UserId(const QString& login) {
    for (const UserInfo& user : store->Users())
        if (user.login == login)
            return user.id;
    ADD_FAILURE() << "no demo user " << login.toStdString();
    return 0;
}

void HostFixture::LogIn(const QString& login) {
    host->SetUser(UserId(login));
    const QList<BookInfo> books = host->Books();
    host->SetCurrentBook(books.isEmpty() ? 0 : books.first().id);
}

MainWindow* HostFixture::OpenMainWindow() {
    QString error;
    std::optional<ModuleForm> form;
    if (module.Load(QCoreApplication::applicationDirPath(), error))
        form = module.CreateForm(error);
    // The error text comes from Load or from CreateForm, whichever failed first.
    if (!form) {
        ADD_FAILURE() << error.toStdString();
        return nullptr;
    }
    window = std::make_unique<MainWindow>(*store, *host, *form);
    window->show();
    return window.get();
}
