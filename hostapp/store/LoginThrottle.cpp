/*
 * Keeps failures in one hash by trimmed, lower-case name. Nothing here blocks a login: the caller
 * asks WaitSeconds first and reports the outcome.
 */
#include "hostapp/store/LoginThrottle.h"

#include <algorithm>

QString LoginThrottle::Key(const QString& login) {
    // Login names are compared without regard to case.
    return login.trimmed().toLower();
}

int LoginThrottle::WaitSeconds(const QString& login, Clock::time_point now) const {
    const auto found = failures.constFind(Key(login));
    if (found == failures.constEnd() || found->until <= now)
        return 0;
    const auto left = std::chrono::ceil<std::chrono::seconds>(found->until - now);
    return int(left.count());
}

void LoginThrottle::Failed(const QString& login, Clock::time_point now) {
    Failures& name = failures[Key(login)];
    ++name.count;
    if (name.count < kFreeFailures)
        return;
    // The fifth failure gives 1 << 0 = 1 second, the sixth 2, the thirteenth 256; the fourteenth
    // gives 512, cut to 300. The limit of 9 keeps the shift from overflowing.
    const int doublings = std::min(name.count - kFreeFailures, 9);
    const int wait = std::min(1 << doublings, kMaxWaitSeconds);
    name.until = now + std::chrono::seconds(wait);
}

void LoginThrottle::Succeeded(const QString& login) {
    failures.remove(Key(login));
}

QString LoginWaitText(int seconds) {
    return QStringLiteral("登录失败次数过多，请%1秒后再试").arg(seconds);
}
