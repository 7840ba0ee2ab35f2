/*
 * Hands each dialog to the innermost living driver, or to QDialog::exec when there is none.
 * Drivers form a stack through outer, so they must be destroyed in reverse order of creation.
 */
#include "platform/toolkit/ModalRunner.h"

#include <QDialog>

namespace {
ModalDriver* innermost = nullptr;
}

ModalDriver::ModalDriver(Driver driver) : driver(std::move(driver)), outer(innermost) {
    innermost = this;
}

ModalDriver::~ModalDriver() {
    innermost = outer;
}

int ShowModal(QDialog* dialog) {
    int result = mrNone;
    if (ModalDriver* current = innermost) {
        ++current->calls;
        dialog->setResult(mrNone);
        dialog->show();
        result = current->driver(dialog);
        if (dialog->isVisible())
            dialog->hide();
    } else {
        result = dialog->exec();
    }
    return result == mrNone ? mrCancel : result;
}
