#pragma once

#include <functional>

class QDialog;

// Modal results, numbered as the windowing library numbers them.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;
inline constexpr int mrAll = 8;
inline constexpr int mrNoToAll = 9;
inline constexpr int mrYesToAll = 10;
inline constexpr int mrClose = 11;

// Shows a dialog modally and answers its modal result.
//
// A dialog ends by calling done(result) from its button handlers: the OK handler calls
// done(mrOk) once its work succeeded, the Cancel button done(mrCancel). A dialog closed any
// other way (Escape, the window's close button, reject(), or a driver that leaves it open)
// answers mrCancel, never mrNone. accept() answers mrOk, since QDialog::Accepted is 1.
//
// Without a driver the dialog runs in its own event loop (QDialog::exec). While a
// ModalDriver lives, the innermost one gets each dialog instead: ShowModal shows the dialog
// (no nested loop), calls the driver, hides the dialog if it is still open and answers what
// the driver answered. A driver sets values and presses buttons, then answers the result:
//
//     ModalDriver driver([](QDialog* dialog) {
//         dialog->findChild<QLineEdit*>("edtqc")->setText("2");
//         dialog->findChild<QPushButton*>("BBtnOK")->click();
//         return dialog->result();
//     });
int ShowModal(QDialog* dialog);

class ModalDriver {
public:
    using Driver = std::function<int(QDialog*)>;
    explicit ModalDriver(Driver driver);
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    int Calls() const { return calls; } // dialogs handed to this driver

private:
    friend int ShowModal(QDialog* dialog);
    Driver driver;
    ModalDriver* outer;
    int calls = 0;
};
