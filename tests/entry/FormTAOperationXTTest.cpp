/*
 * Checks the exported creation function FormTAOperationXT and the form it returns, seen as the
 * host sees it: arguments in, a widget out, then window messages and the navigator interface.
 * CreateForm wraps the result in an owning pointer, and AsForm and Navigator view that same object
 * as the concrete form or as the interface. A ScriptedHost supplies the host services; it has to
 * exist before the form is created and is declared first so that it outlives the form. Tests
 * change its accountBook and then send a message to see whether the form follows.
 */
#include "entry/FormTAOperationXT.h"
#include "mainform/BusinessCatalogue.h"
#include "mainform/INavigatorForm.h"
#include "mainform/qnRIviruForm.h"
#include "platform/hostlib/TqnComboBook.h"
#include "platform/toolkit/WindowMessage.h"
#include "tests/support/ScriptedHost.h"

#include <QApplication>
#include <QLabel>
#include <QLibrary>
#include <QPointer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The form as the host gets it, freed at the end of the test.
std::unique_ptr<QWidget> CreateForm(const char16_t* text = u"", int32_t number = 0,
                                    int32_t* result = nullptr) {
    return std::unique_ptr<QWidget>(static_cast<QWidget*>(FormTAOperationXT(text, number, result)));
}

// qobject_cast turns null, or a widget of another class, into null, so a failed creation shows up
// as a failed check and not as a bad cast.
TRIviruForm* AsForm(const std::unique_ptr<QWidget>& widget) {
    return qobject_cast<TRIviruForm*>(widget.get());
}

// The interface pointer is borrowed: widget keeps ownership, and the pointer dangles once widget
// is reset.
INavigatorForm* Navigator(const std::unique_ptr<QWidget>& widget) {
    return qobject_cast<INavigatorForm*>(widget.get());
}

// The account-book picker's selection text.
QString BookSelection(const TRIviruForm* form) {
    // The lookup is not checked for null, so this needs a form that has the picker under exactly
    // this object name.
    return form->findChild<TqnComboBook*>("cb_ztbh")->Value();
}

// Top-level groups of the catalogue entries that have a creation function.
int OfferedGroups() {
    // Counts distinct group paths, not entries. Two creatable entries under one path and one under
    // another give 2; an entry without a creation function adds nothing.
    QStringList groups;
    for (const BusinessCatalogueEntry& entry : TABusinessCatalogue())
        if (entry.create && !groups.contains(entry.groupPath))
            groups.append(entry.groupPath);
    return int(groups.size());
}

} // namespace

TEST(FormTAOperationXT, StoresZeroBeforeReturningTheForm) {
    ScriptedHost host;
    // Starts at a value other than zero, so that the zero seen afterwards must have been stored by
    // the call.
    int32_t result = 77;
    const auto form = CreateForm(u"x", 5, &result);
    EXPECT_EQ(result, 0);
    ASSERT_NE(AsForm(form), nullptr);
    EXPECT_EQ(form->objectName(), "RIviruForm");
    // The form comes back hidden; showing it is left to the caller.
    EXPECT_FALSE(form->isVisible());
}

TEST(FormTAOperationXT, NullThirdArgumentStillGivesTheForm) {
    ScriptedHost host;
    const auto form = CreateForm(u"x", 5, nullptr);
    EXPECT_NE(AsForm(form), nullptr);
}

TEST(FormTAOperationXT, WithoutHostServicesGivesNullAfterStoringZero) {
    // Guards the premise of the test: a ScriptedHost still registered from elsewhere would make
    // the creation succeed and the result misleading.
    ASSERT_FALSE(HasHostServices());
    int32_t result = 77;
    const auto form = CreateForm(u"", 0, &result);
    EXPECT_EQ(form, nullptr);
    // Zero is stored even though no form is made, so a caller has to test the returned pointer and
    // cannot read success from this number.
    EXPECT_EQ(result, 0);
}

TEST(FormTAOperationXT, HostResolvesTheExportByItsPlainName) {
    ScriptedHost host;
    // Goes through the built shared library instead of the function linked into the test, so a
    // changed calling name or a missing export is caught here. QLibrary adds the platform's file
    // suffix itself.
    QLibrary library(QCoreApplication::applicationDirPath() + "/libRIviru");
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    const auto create =
        reinterpret_cast<FormTAOperationXTFunc>(library.resolve("FormTAOperationXT"));
    ASSERT_NE(create, nullptr);
    int32_t result = -1;
    // QLibrary does not unload on destruction, so the form's code is still mapped when the form is
    // freed.
    const std::unique_ptr<QWidget> form(static_cast<QWidget*>(create(u"TA", 1, &result)));
    EXPECT_EQ(result, 0);
    ASSERT_NE(form, nullptr);
    EXPECT_NE(qobject_cast<INavigatorForm*>(form.get()), nullptr);
}

struct Arguments {
    const char16_t* text;
    int32_t number;
};

class AnyArguments : public ::testing::TestWithParam<Arguments> {};

// Compares a form made with unusual arguments against one made with the defaults, by name, size,
// property, selected book and navigator panel. Equality here means that text and number have no
// visible influence.
TEST_P(AnyArguments, GiveTheSameForm) {
    ScriptedHost host;
    const auto reference = CreateForm();
    const auto form = CreateForm(GetParam().text, GetParam().number);
    ASSERT_NE(AsForm(form), nullptr);
    EXPECT_EQ(form->objectName(), reference->objectName());
    EXPECT_EQ(form->size(), reference->size());
    EXPECT_EQ(form->property("VerifyEnabled"), reference->property("VerifyEnabled"));
    EXPECT_EQ(BookSelection(AsForm(form)), BookSelection(AsForm(reference)));
    QWidget* panel = Navigator(form)->GetNavigatorPanel();
    QWidget* referencePanel = Navigator(reference)->GetNavigatorPanel();
    EXPECT_EQ(panel->windowTitle(), referencePanel->windowTitle());
    // Compares just the number of descendants, enough to notice a panel built with more or fewer
    // controls.
    EXPECT_EQ(panel->findChildren<QWidget*>().size(),
              referencePanel->findChildren<QWidget*>().size());
}

// Covers a null text, text outside ASCII, markup and both ends of the 32-bit range. The lowest
// value is written as a subtraction because 2147483648 does not fit an int before the minus sign
// is applied.
INSTANTIATE_TEST_SUITE_P(FormTAOperationXT, AnyArguments,
                         ::testing::Values(Arguments{nullptr, 0}, Arguments{u"", -1},
                                           Arguments{u"账套 3", 2147483647},
                                           Arguments{u"<x a=\"1\"/>", -2147483647 - 1}));

// The picker lists the books the user may work in; the host's current book is one of them.
class FormMessage : public ::testing::Test {
protected:
    // The host's books are set before the form is created, so they are there whenever the form
    // first asks. No current book is chosen yet, which lets the tests see the selection change
    // from empty.
    FormMessage() {
        host.accountBook = "";
        host.dictionaries["用户账套"] = {{"3", "甲"}, {"5", "乙"}, {"7", "丙"}};
        widget = CreateForm();
        form = AsForm(widget);
    }

    // Members are destroyed in reverse order, so the form goes before the host services it may
    // still use. form is a borrowed view of widget.
    ScriptedHost host;
    std::unique_ptr<QWidget> widget;
    TRIviruForm* form = nullptr;
};

TEST_F(FormMessage, FollowBookTakesTheHostsCurrentAccountBook) {
    host.accountBook = "3";
    EXPECT_TRUE(SendWindowMessage(form, WM_TAOPERATION, TAOPERATION_FOLLOW_BOOK, 0));
    EXPECT_EQ(BookSelection(form), "3");
    host.accountBook = "5";
    // Sends the bare numbers instead of the names. A host compiled separately relies on these
    // values, so changing either constant must fail here.
    EXPECT_TRUE(SendWindowMessage(form, 0x63A, 9999, 0));
    EXPECT_EQ(BookSelection(form), "5");
}

TEST_F(FormMessage, PostedFollowBookArrivesThroughTheEventLoop) {
    host.accountBook = "7";
    PostWindowMessage(form, WM_TAOPERATION, TAOPERATION_FOLLOW_BOOK, 0);
    // Posting merely queues the message: the selection is still empty until the event loop runs.
    EXPECT_EQ(BookSelection(form), "");
    QCoreApplication::processEvents();
    EXPECT_EQ(BookSelection(form), "7");
}

TEST_F(FormMessage, OtherParametersChangeNothing) {
    host.accountBook = "3";
    SendWindowMessage(form, WM_TAOPERATION, TAOPERATION_FOLLOW_BOOK, 0);
    host.accountBook = "5";
    // Tries the direct neighbours of 9999, its negative, 0 and 1. The second parameter carries
    // 9999 throughout, so a handler that looked at the wrong parameter would move the selection to
    // 5.
    for (qintptr wParam : {qintptr(0), qintptr(1), qintptr(9998), qintptr(10000), qintptr(-9999)}) {
        SendWindowMessage(form, WM_TAOPERATION, wParam, 9999);
        EXPECT_EQ(BookSelection(form), "3") << wParam;
    }
}

TEST_F(FormMessage, OtherMessagesAreLeftUnhandled) {
    host.accountBook = "5";
    // The parameter is the right one and only the message number is off. The false result tells
    // the sender that nobody handled it.
    EXPECT_FALSE(SendWindowMessage(form, WM_TAOPERATION + 1, TAOPERATION_FOLLOW_BOOK, 0));
    EXPECT_FALSE(SendWindowMessage(form, WM_USER, TAOPERATION_FOLLOW_BOOK, 0));
    EXPECT_EQ(BookSelection(form), "");
}

class NavigatorForm : public ::testing::Test {
protected:
    // The initialisers below run in declaration order: the host must come first, since creating
    // the form without it gives null.
    ScriptedHost host;
    std::unique_ptr<QWidget> widget = CreateForm();
    INavigatorForm* navigator = Navigator(widget);
};

TEST_F(NavigatorForm, PanelHoldsHeadingAndAnEmptyTreeBeforeBuildTree) {
    ASSERT_NE(navigator, nullptr);
    QWidget* panel = navigator->GetNavigatorPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->objectName(), "Panel1");
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("导航栏"));
    bool headingFound = false;
    for (const QLabel* label : panel->findChildren<QLabel*>())
        headingFound = headingFound || label->text() == QStringLiteral("【TA业务列表】");
    EXPECT_TRUE(headingFound);
    auto* tree = panel->findChild<QTreeWidget*>("tvYwlb");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_EQ(tree->currentItem(), nullptr);
    navigator->BuildTree();
    // The tree stays empty until BuildTree is called, and then has one top-level item for each
    // distinct group with something to create.
    EXPECT_EQ(tree->topLevelItemCount(), OfferedGroups());
}

TEST_F(NavigatorForm, QueryInterfaceAnswersItsOwnAndTheBaseId) {
    for (const QUuid& iid : {IID_INavigatorForm, IID_IUnknown}) {
        void* out = nullptr;
        EXPECT_EQ(navigator->QueryInterface(iid, &out), NAV_S_OK);
        // The address must be that of the interface part. With several base classes it can differ
        // from the widget's address, so handing out the widget pointer would be wrong for the
        // caller.
        EXPECT_EQ(out, static_cast<void*>(navigator));
    }
}

TEST_F(NavigatorForm, QueryInterfaceRefusesOtherIds) {
    // Starts non-null so that the check below proves the refused call cleared it.
    void* out = navigator;
    const QUuid other("{49ABFB68-728E-467A-95FF-FA0C042DD4B5}");
    EXPECT_EQ(navigator->QueryInterface(other, &out), NAV_E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(navigator->QueryInterface(IID_INavigatorForm, nullptr), NAV_E_POINTER);
}

TEST_F(NavigatorForm, ReleasingReferencesDoesNotFreeTheForm) {
    QPointer<QWidget> alive = widget.get();
    // The count starts at 0, so one AddRef gives 1. The second Release stays at 0 and must not
    // wrap round to a huge unsigned number.
    EXPECT_EQ(navigator->AddRef(), 1u);
    EXPECT_EQ(navigator->Release(), 0u);
    EXPECT_EQ(navigator->Release(), 0u);
    // Runs pending deferred deletions, so a form that had called deleteLater on its last release
    // would be gone before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive.isNull());
}

TEST_F(NavigatorForm, DockedPanelIsFreedWithTheForm) {
    QWidget dock;
    QPointer<QWidget> panel = navigator->GetNavigatorPanel();
    // Reparenting hands the panel to the dock under Qt's ownership rules, so the form has to
    // delete it explicitly; otherwise it would stay in the dock after its form is gone.
    panel->setParent(&dock);
    widget.reset();
    EXPECT_TRUE(panel.isNull());
    EXPECT_TRUE(dock.findChildren<QWidget*>().isEmpty());
}

TEST_F(NavigatorForm, VerifyEnabledIsAReadOnlyPublishedProperty) {
    const QVariant value = widget->property("VerifyEnabled");
    ASSERT_TRUE(value.isValid());
    EXPECT_EQ(value.typeId(), QMetaType::Bool);
    EXPECT_FALSE(value.toBool());
    // setProperty also returns false for a name that is not declared, while storing it as a
    // dynamic property. The validity check above and the second read below rule that case out.
    EXPECT_FALSE(widget->setProperty("VerifyEnabled", true));
    EXPECT_FALSE(widget->property("VerifyEnabled").toBool());
}
