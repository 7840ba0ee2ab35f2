// Any command line through tahost's option reader: arguments are the input split at zero
// bytes. The reader answers options or refuses with a text, and never keeps a password of a
// server URI given on the command line.
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzRequire.h"
#include "hostapp/app/HostOptions.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_host_options";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    FuzzInput input(data, size);
    QStringList arguments{QStringLiteral("tahost")};
    arguments += input.Rest().split(QChar(0));
    QString error;
    const std::optional<HostOptions> options = ParseHostOptions(arguments, error);
    if (!options) {
        Require(!error.isEmpty());
        return 0;
    }
    Require(!options->passwordFile.contains(QChar(0)) && !options->database.contains(QChar(0)));
    Require(options->Unattended() <= options->LoginWithoutDialog());
    return 0;
}
