/*
 * Breaks a copy of one sound declaration in a single place and checks that each way into it
 * refuses to work. Building the dialog and the add, edit and verify functions must each give
 * exactly one message naming the fault, while an import row gets the fault as its reason and no
 * message. On none of these paths may the host be called.
 */
#include "business/import/ImportRun.h"
#include "tests/business/TATypeCases.h"

#include "platform/toolkit/ModalRunner.h"

#include <functional>

namespace {

using Message = ScriptedHost::Message;

// Subscription's declaration with one fault put in.
struct BadCase {
    const char* name;
    std::function<void(TATypeDecl&)> spoil;
    const char* told; // what the message names

    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

// Returns void because FAIL leaves the enclosing function with a plain return. Only the first
// integer attribute is spoilt, to keep it at one fault per case.
void MisspellIntegerSource(TATypeDecl& type) {
    for (TARequestAttr& attribute : type.dialog.request)
        if (attribute.value.source == TASource::Integer) {
            attribute.value.control = "edtqcc";
            return;
        }
    FAIL() << "subscription sends no integer";
}

const BadCase badCases[] = {
    {"MisspeltIntegerSource", MisspellIntegerSource, "edtqcc"},
    {"MisspeltRequiredField", [](TATypeDecl& t) { t.dialog.required.append("edtSGJEE"); },
     "edtSGJEE"},
    {"BookOfTheWrongKind",
     [](TATypeDecl& t) { t.dialog.controls.first().type.kind = ControlKind::ValueList; }, "cbZT"},
    {"UnknownCode", [](TATypeDecl& t) { t.code = "XX"; }, "未知业务类型：XX"},
    {"KindNoDialogCreates",
     [](TATypeDecl& t) { t.dialog.controls.last().type.kind = ControlKind::Other; },
     "类型不能声明"},
};

// Works on a copy, so the shared declaration stays sound for the other tests.
TATypeDecl Spoilt(const BadCase& bad) {
    TATypeDecl type = TACase("SG").type();
    bad.spoil(type);
    return type;
}

class BadDecl : public ::testing::TestWithParam<BadCase> {
protected:
    // The one message a bad declaration gives, naming the fault.
    void ExpectToldOnce() const {
        // Protects first() below from an empty list. It leaves only this helper, so the calling
        // test carries on after a failure.
        ASSERT_EQ(host.messages.size(), 1);
        const Message& message = host.messages.first();
        EXPECT_EQ(message.title, "对话框声明");
        EXPECT_EQ(message.flags, 16);
        // The prefix uses the spoilt code, so UnknownCode expects a text that begins with "XX".
        EXPECT_TRUE(message.text.startsWith(type.code + "的对话框声明有误，无法打开"))
            << message.text.toStdString();
        EXPECT_TRUE(message.text.contains(GetParam().told)) << message.text.toStdString();
    }

    TAHost host;
    const TATypeDecl type = Spoilt(GetParam());
};

// A type whose dialog class stands on the spoilt declaration.
const TATypeDecl* spoiltType = nullptr;
class TTABadEditForm : public TTAEditForm {
public:
    // The entry functions create the dialog without arguments, so the declaration has to come
    // through spoiltType, which must be set beforehand.
    TTABadEditForm() : TTAEditForm(*spoiltType) {}
};

TEST_P(BadDecl, IsToldWhenTheDialogIsBuiltWhichThenDoesNothing) {
    TTAEditForm dialog(type);
    EXPECT_FALSE(dialog.Built());
    ExpectToldOnce();
    EXPECT_EQ(dialog.findChild<QWidget*>("cbZT"), nullptr);
    // From here on each call meets a dialog without its controls and has to return without failing
    // or adding a second message.
    dialog.SetEditMode(EditMode::New);
    dialog.InitControls(TTAEditForm::ifBook | TTAEditForm::ifBusinessDate);
    dialog.cbZTChange();
    dialog.WriteInput("edtqc", {QVariant("x"), "x"});
    EXPECT_FALSE(dialog.notNullValue());
    EXPECT_FALSE(dialog.InsertItem());
    EXPECT_FALSE(dialog.EditItem());
    EXPECT_FALSE(dialog.VerifyItem());
    EXPECT_FALSE(dialog.LoadItem());
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(host.messages.size(), 1);
}

TEST_P(BadDecl, EntryFunctionsOpenNoDialog) {
    spoiltType = &type;
    int shown = 0;
    const ModalDriver driver([&](QDialog*) {
        ++shown;
        return mrOk;
    });
    QVariant newId;
    EXPECT_FALSE(ShowAddTA<TTABadEditForm>("1", newId));
    EXPECT_FALSE(newId.isValid());
    ExpectToldOnce();
    // Cleared between the calls so that each one is held to its own single message.
    host.messages.clear();
    EXPECT_FALSE(ShowEditTA<TTABadEditForm>(41));
    ExpectToldOnce();
    host.messages.clear();
    EXPECT_FALSE(ShowVerifyTA<TTABadEditForm>(41));
    ExpectToldOnce();
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(host.calls.isEmpty());
    // The declaration belongs to the fixture and dies with it, so the pointer must not outlast
    // this test.
    spoiltType = nullptr;
}

TEST_P(BadDecl, AnImportRowIsRefusedWithTheFault) {
    ImportRow row;
    row.values.insert("edtqc", {QVariant("12"), "12"});
    QString reason;
    EXPECT_EQ(ImportOneRow(type, row, reason), 0);
    EXPECT_TRUE(reason.contains(GetParam().told)) << reason.toStdString();
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_TRUE(host.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Faults, BadDecl, ::testing::ValuesIn(badCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
