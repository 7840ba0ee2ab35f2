/*
 * Checks that a form can be made here, builds it and hands it to the host, turning any exception
 * into a null answer.
 */
#include "entry/FormTAOperationXT.h"

#include "mainform/qnRIviruForm.h"
#include "platform/hostlib/HostServices.h"

#include <QApplication>
#include <QThread>

#include <memory>

namespace {

bool CanCreateForm() {
    const QCoreApplication* app = QCoreApplication::instance();
    return qobject_cast<const QApplication*>(app) && QThread::currentThread() == app->thread() &&
           HasHostServices();
}

} // namespace

extern "C" void* RIVIRU_CALL FormTAOperationXT(const char16_t*, int32_t, int32_t* result) {
    if (result)
        *result = 0;
    if (!CanCreateForm())
        return nullptr;
    try {
        auto form = std::make_unique<TRIviruForm>();
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, form.get(), &QObject::deleteLater);
        // The cast to QWidget* comes before the conversion to void*, since the host casts back to
        // exactly that type.
        return static_cast<QWidget*>(form.release());
    } catch (...) {
        // An exception must not cross into the host.
        return nullptr;
    }
}
