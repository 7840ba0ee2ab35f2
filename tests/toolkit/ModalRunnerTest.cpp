/*
 * Checks what ShowModal returns when a ModalDriver callback plays the user and when the dialog
 * runs its own loop. A driver takes effect by being constructed and stops when its scope ends, so
 * the tests create it before they call ShowModal. The callback gets the dialog already shown,
 * presses a button or ends it directly, and returns a result. A dialog that the callback leaves
 * open yields mrCancel and is hidden all the same.
 */
#include "platform/toolkit/ModalRunner.h"

#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {
// A dialog whose OK button ends it only when its check passes.
struct CheckedDialog : QDialog {
    // Read at the moment of the click, so a test must set it before ShowModal.
    bool valid = true;
    QPushButton* ok = new QPushButton("确定", this);
    QPushButton* cancel = new QPushButton("取消", this);
    CheckedDialog() {
        ok->setObjectName("BBtnOK");
        cancel->setObjectName("BBtnCancel");
        connect(ok, &QPushButton::clicked, this, [this] {
            if (valid)
                done(mrOk);
        });
        connect(cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    }
};

// The name must be one set in the constructor above. click() runs the connected lambda before it
// returns, so result() already holds the code passed to done(); after a refused OK it keeps its
// earlier value.
int Press(QDialog* dialog, const char* button) {
    dialog->findChild<QPushButton*>(button)->click();
    return dialog->result();
}
} // namespace

TEST(ModalRunner, DriverGetsTheShownDialogAndItsResultComesBack) {
    CheckedDialog dialog;
    bool shownToDriver = false;
    ModalDriver driver([&](QDialog* d) {
        // Noted inside the callback, because the dialog is hidden again once ShowModal returns.
        shownToDriver = d == &dialog && d->isVisible();
        return Press(d, "BBtnOK");
    });
    EXPECT_EQ(ShowModal(&dialog), mrOk);
    EXPECT_TRUE(shownToDriver);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(driver.Calls(), 1);
}

TEST(ModalRunner, ResultsFromTheDriver) {
    struct Case {
        const char* name;
        bool valid;
        std::function<int(QDialog*)> drive;
        int expected;
    } cases[] = {
        {"cancel button", true, [](QDialog* d) { return Press(d, "BBtnCancel"); }, mrCancel},
        {"refused OK leaves it open", false, [](QDialog* d) { return Press(d, "BBtnOK"); },
         mrCancel},
        {"reject", true,
         [](QDialog* d) {
             d->reject();
             return d->result();
         },
         mrCancel},
        {"accept", true,
         [](QDialog* d) {
             d->accept();
             return d->result();
         },
         mrOk},
        {"other result", true,
         [](QDialog* d) {
             d->done(mrYes);
             return d->result();
         },
         mrYes},
    };
    for (const Case& c : cases) {
        // A new dialog for each case keeps a result or flag of one case from reaching the next.
        CheckedDialog dialog;
        dialog.valid = c.valid;
        ModalDriver driver(c.drive);
        EXPECT_EQ(ShowModal(&dialog), c.expected) << c.name;
        EXPECT_FALSE(dialog.isVisible()) << c.name;
    }
}

TEST(ModalRunner, DialogsShownAgainStartWithoutResult) {
    CheckedDialog dialog;
    ModalDriver first([](QDialog* d) { return Press(d, "BBtnOK"); });
    ASSERT_EQ(ShowModal(&dialog), mrOk);
    // Presses nothing and only reads the result. If the mrOk of the first showing were still
    // there, ShowModal would not give mrCancel.
    ModalDriver second([](QDialog* d) { return d->result(); });
    EXPECT_EQ(ShowModal(&dialog), mrCancel);
}

TEST(ModalRunner, InnermostDriverWinsAndTheOuterComesBack) {
    CheckedDialog dialog;
    ModalDriver outer([](QDialog* d) { return Press(d, "BBtnCancel"); });
    {
        ModalDriver inner([](QDialog* d) { return Press(d, "BBtnOK"); });
        EXPECT_EQ(ShowModal(&dialog), mrOk);
        EXPECT_EQ(inner.Calls(), 1);
    }
    // The inner driver has left its scope, so the outer one answers now. Its count of 1 proves
    // that it was not asked during the first showing.
    EXPECT_EQ(ShowModal(&dialog), mrCancel);
    EXPECT_EQ(outer.Calls(), 1);
}

TEST(ModalRunner, WithoutDriverRunsTheDialogsOwnLoop) {
    struct Case {
        std::function<void(QDialog*)> end;
        int expected;
    } cases[] = {
        {[](QDialog* d) { d->done(mrOk); }, mrOk},
        {[](QDialog* d) { d->reject(); }, mrCancel},
        {[](QDialog* d) { d->done(mrNo); }, mrNo},
    };
    for (const Case& c : cases) {
        CheckedDialog dialog;
        // Must be queued before ShowModal, which blocks until the dialog ends; the zero timer
        // fires as soon as the loop runs.
        QTimer::singleShot(0, &dialog, [&] { c.end(&dialog); });
        EXPECT_EQ(ShowModal(&dialog), c.expected);
    }
}
