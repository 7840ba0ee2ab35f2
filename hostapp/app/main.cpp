/*
 * Creates the Qt application, names it before RunTahost starts, and returns RunTahost's result as
 * the exit code.
 */
#include "hostapp/app/HostStartup.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("RIviru"));
    QCoreApplication::setApplicationName(QStringLiteral("tahost"));
    return RunTahost(QCoreApplication::arguments());
}
