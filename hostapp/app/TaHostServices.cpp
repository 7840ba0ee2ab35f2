/*
 * Answers the module's requests from the store under the current session, catching store errors in
 * the lookups and replacing them with empty or fallback values. Service calls take one of two
 * paths: list services may run on a second store through CallAside, and the rest go straight to
 * the main store. Message boxes are either shown to the user or, when unattended, logged and
 * answered at once. The session, the current book and the asideRunning flag are shared between
 * these calls.
 */
#include "hostapp/app/TaHostServices.h"

#include "hostapp/app/AsideCall.h"
#include "hostapp/app/HostLog.h"
#include "hostapp/app/MessageBoxStyle.h"
#include "hostapp/store/SeenVersions.h"
#include "hostapp/store/ServiceError.h"
#include "hostapp/store/SqlDb.h"
#include "platform/toolkit/ModalRunner.h"
#include "platform/toolkit/ValueText.h"

#include <QApplication>
#include <QDateTime>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

void Warn(const QString& text) {
    qCWarning(lcHost).noquote() << text;
}

} // namespace

TaHostServices::TaHostServices(Store& store, HostPaths paths, QString installationKey)
    : store(store), paths(std::move(paths)), installationKey(std::move(installationKey)) {
    InstallHostServices(this);
}

// Another instance may have been installed since; only the one still in place is withdrawn.
TaHostServices::~TaHostServices() {
    if (HasHostServices() && &Host() == this)
        InstallHostServices(nullptr);
}

// A new session replaces the old one, and the services read this member at each call, so they
// follow the new user from the next call on.
void TaHostServices::SetUser(int userId) {
    session = DeskSession(userId);
}

std::optional<UserInfo> TaHostServices::User() {
    try {
        return store.FindUser(session.userId);
    } catch (const StoreError& failure) {
        Warn(failure.text());
        return std::nullopt;
    }
}

QList<BookInfo> TaHostServices::Books() {
    try {
        return store.Books(session);
    } catch (const StoreError& failure) {
        Warn(failure.text());
        return {};
    }
}

HostServices::ServiceAnswer TaHostServices::CallService(const QString& service,
                                                        const QString& params) {
    const bool window = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    // RunAside lets the window handle events, so another service call can arrive before the first
    // has ended. The flag sends that one to the main store, which keeps the second store to one
    // call at a time.
    if (window && !asideRunning && store.AnswersList(service))
        if (Store* aside = OtherStore())
            return CallAside(*aside, service, params);
    return store.Call(service, params, session);
}

Store* TaHostServices::OtherStore() {
    if (!otherOpened) {
        // Set before the attempt, so a failed opening is not tried again at every list; the
        // pointer stays null and CallService falls back to the main store.
        otherOpened = true;
        try {
            other = store.OpenAnother();
        } catch (const StoreError& failure) {
            Warn(failure.text()); // lists are then answered on the window's thread
        }
    }
    return other.get();
}

HostServices::ServiceAnswer TaHostServices::CallAside(Store& aside, const QString& service,
                                                      const QString& params) {
    // What the list shows reaches the desk's memory only once it is taken, on this thread.
    const Session caller(session.userId, std::make_shared<SeenVersions>());
    ServiceAnswer answer;
    asideRunning = true;
    // Both lambdas refer to locals and to the second store, and the answer is read only after
    // RunAside has returned.
    const bool finished = RunAside([&] { answer = aside.Call(service, params, caller); },
                                   [&aside] { aside.Interrupt(); });
    asideRunning = false;
    try {
        // The other connection hears of other desks' changes too; the watch reads its own.
        aside.Database().OthersAnnounced();
    } catch (const SqlError& failure) {
        Warn(QString::fromUtf8(failure.what()));
    }
    // A cancelled list drops its answer and the versions it collected, so the session's record
    // still matches the list on screen.
    if (!finished)
        return {ServiceStatus::Failure, QByteArray(), CancelledText};
    // A negative status is a failure, and the versions gathered by a failed call are not adopted.
    if (answer.status >= 0 && session.seen)
        session.seen->Adopt(std::move(*caller.seen));
    return answer;
}

QString TaHostServices::CurrentAccountBook() {
    return currentBook > 0 ? QString::number(currentBook) : QString();
}

// Text that is no number, an empty one included, means the current book: "12" asks for book 12, ""
// for the current one. "0" is a number, so it gives no rights instead of falling back.
int TaHostServices::FormGrant(QWidget*, const QString& book) {
    bool isNumber = false;
    const int id = book.toInt(&isNumber);
    return BookGrant(isNumber ? id : currentBook);
}

bool TaHostServices::FormModuleInfo(QWidget*, QString& info, QString& section) {
    info = QStringLiteral("TA业务操作");
    section = FormSection;
    return true;
}

int TaHostServices::MessageBox(const QString& text, const QString& title, int flags) {
    if (unattended)
        return UnattendedAnswer(text, title, flags);
    const MessageBoxStyle style = MessageBoxStyleOf(flags);
    QMessageBox box(style.icon, title, text, QMessageBox::NoButton, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("qnMsgBox"));
    // The box starts without buttons so that each can be added with its Chinese text.
    for (const QMessageBox::StandardButton button : style.buttons)
        box.addButton(button)->setText(MessageBoxButtonText(button));
    box.setDefaultButton(style.defaultButton);
    if (style.escapeButton != QMessageBox::NoButton)
        box.setEscapeButton(style.escapeButton);
    FitTitle(box);
    ShowModal(&box);
    QAbstractButton* clicked = box.clickedButton();
    // With no clicked button the style's escape button decides, and if that is NoButton the answer
    // is IdCancel.
    return MessageBoxAnswer(clicked ? box.standardButton(clicked) : style.escapeButton);
}

// Uses the same flag translation as the real box: flags 0x104 mean Yes and No with the second as
// default, so the answer is 7.
int TaHostServices::UnattendedAnswer(const QString& text, const QString& title, int flags) {
    const MessageBoxStyle style = MessageBoxStyleOf(flags);
    Warn(title.isEmpty() ? text : QStringLiteral("%1：%2").arg(title, text));
    return MessageBoxAnswer(style.defaultButton);
}

int TaHostServices::BookGrant(int book) {
    if (book <= 0)
        return 0;
    try {
        return store.Rights(session, book);
    } catch (const StoreError& failure) {
        Warn(failure.text());
        return 0;
    }
}

QWidget* TaHostServices::ActiveChildWindow() {
    // The current child stays current while a modal dialog of the module is the active
    // window, which is exactly when the dialogs ask for it.
    if (!mdiArea)
        return nullptr;
    QMdiSubWindow* child = mdiArea->currentSubWindow();
    // Returns the widget inside the MDI frame, not the frame itself.
    return child ? child->widget() : nullptr;
}

QList<CodeName> TaHostServices::Dictionary(const QString& name) {
    try {
        return store.Dictionary(name, session);
    } catch (const StoreError& failure) {
        Warn(failure.text());
        return {};
    }
}

QList<CodeName> TaHostServices::Counterparties(int type) {
    try {
        return store.Counterparties(type);
    } catch (const StoreError& failure) {
        Warn(failure.text());
        return {};
    }
}

double TaHostServices::DatabaseDate() {
    try {
        return store.DatabaseDate();
    } catch (const StoreError& failure) {
        Warn(failure.text());
        // Without the database the desk's own clock answers, so the date may differ from the
        // database's.
        return DateTimeToOle(QDateTime::currentDateTime());
    }
}
