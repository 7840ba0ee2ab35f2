#pragma once

#include "business/engine/TAEditForm.h"
#include "tests/business/TAHost.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// Books 1 to 3: book 1 has funds F001 and F002, book 2 F201, book 3 F301; the period is shown
// (JJZCFEKMSFFQ 1) everywhere and the share fields are free (PTSZ_SFJGHFJ 3) in books 1 and 2.
// The active child window publishes VerifyEnabled, on at the start.
void SetUpBusinessHost(TAHost& host, QWidget& activeChild);

// What every business-type test stands on, over a table of type cases that each know how to
// make their dialog.
template <class Case> class BusinessTest : public ::testing::TestWithParam<Case> {
protected:
    BusinessTest() { SetUpBusinessHost(host, activeChild); }
    ~BusinessTest() override { host.activeChild = nullptr; }

    const Case& Type() const { return this->GetParam(); }
    void SetVerify(bool on) { activeChild.setProperty("VerifyEnabled", on); }
    std::unique_ptr<TTAEditForm> Dialog() const { return this->GetParam().dialog(); }
    template <class Control> static Control* Get(const TTAEditForm& dialog, const QString& name) {
        auto* control = dialog.findChild<Control*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    static QLabel* LabelOf(const TTAEditForm& dialog, const QString& control) {
        return dialog.FieldLabel(dialog.findChild<QWidget*>(control));
    }

    TAHost host;
    QWidget activeChild;
};
