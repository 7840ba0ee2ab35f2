// Any settings file through the INI reader the module and the host read it with, and through
// the host's installation-key loader. A read answers a value only when the key is there; the
// loader answers a key of 16 letters or digits, or refuses with a text.
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzRequire.h"
#include "hostapp/app/HostSettings.h"
#include "platform/hostlib/IniFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr const char* kSections[] = {"SysInfo", "RIviruForm", "Installation", "General", "a b"};
constexpr const char* kKeys[] = {"AccountDateStep", "SelectOption", "SM4Key", "x", "%20"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_settings";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir;
    const QString file = dir.filePath("tahost.ini");
    {
        QFile out(file);
        Require(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    for (const char* section : kSections)
        for (const char* key : kKeys) {
            QString text = "unread";
            const bool found = ReadIniValue(file, section, key, text);
            Require(found || text == "unread");
            int number = -7;
            if (!ReadIniValue(file, section, key, number))
                Require(number == -7);
            bool flag = true;
            if (!ReadIniValue(file, section, key, flag))
                Require(flag);
        }
    QString error;
    const std::optional<QString> key = LoadInstallationKey(file, error);
    Require(key ? IsInstallationKey(*key) : !error.isEmpty());
    // A key once answered is the one the file gives from then on.
    if (key) {
        QString again;
        Require(LoadInstallationKey(file, again) == key);
    }
    return 0;
}
