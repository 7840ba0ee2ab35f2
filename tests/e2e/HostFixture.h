#pragma once

#include "hostapp/app/MainWindow.h"
#include "hostapp/app/RIviruModule.h"
#include "hostapp/app/TaHostServices.h"
#include "hostapp/store/Store.h"
#include "platform/toolkit/ModalRunner.h"
#include "tests/support/QtPrinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The host's pieces in this process: a store in memory with the demo data, the host
// services for a logged-in demo user, and the module loaded from the build's folder.
class HostFixture : public ::testing::Test {
protected:
    static constexpr const char* kKey = "E2eInstallKey016";

    void SetUp() override;
    void TearDown() override;

    // The id of a demo user by login.
    int UserId(const QString& login);
    void LogIn(const QString& login);
    // Loads the module, creates its form and puts it into a new main window; null (and a
    // failure) when the module cannot be loaded.
    MainWindow* OpenMainWindow();

    // A dialog or message box that no test asked for is a failure, never a hang.
    ModalDriver unexpectedDialogs{[](QDialog* dialog) { return UnexpectedDialog(dialog); }};
    static int UnexpectedDialog(QDialog* dialog);

    QTemporaryDir dir;
    std::unique_ptr<Store> store;
    std::unique_ptr<TaHostServices> host;
    RIviruModule module;
    std::unique_ptr<MainWindow> window;
};
