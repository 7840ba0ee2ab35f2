#include "platform/qncommon/qnCommon.h"
#include "platform/hostlib/LibLoader.h"
#include "platform/toolkit/ValueText.h"

#include "tests/support/ScriptedHost.h"

#include <QCoreApplication>
#include <QDateTime>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A host whose lookups fail by throwing, as a host's database access may.
class FailingHost : public ScriptedHost {
public:
    QList<CodeName> Dictionary(const QString&) override {
        throw std::runtime_error("the dictionary table is gone");
    }
    double DatabaseDate() override { throw std::runtime_error("the server went away"); }
};

// The library's functions are called through C pointers by code that cannot take an
// exception: a failing host answers no entries and the local clock.
TEST(QnCommonTest, FailingHostLetsNoExceptionOut) {
    FailingHost host;
    host.installFolder = QCoreApplication::applicationDirPath();
    const auto fill = reinterpret_cast<FillDictionaryToItemsFunc>(
        GetLibProcAddress("qnCommon.dll", "FillDictionaryToItems"));
    const auto date =
        reinterpret_cast<GetDatabaseDateFunc>(GetLibProcAddress("qnCommon.dll", "GetDatabaseDate"));
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(date, nullptr);
    QStringList codes{"kept"};
    QStringList names{"kept"};
    EXPECT_EQ(fill("用户账套", &codes, &names), 0);
    EXPECT_EQ(codes, QStringList{"kept"});
    const double now = DateTimeToOle(QDateTime::currentDateTime());
    EXPECT_NEAR(date(), now, 1.0 / 24);
}

} // namespace
