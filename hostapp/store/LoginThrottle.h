#pragma once

#include <QHash>
#include <QString>

#include <chrono>

// Failed logins per name, for the store's lifetime. After five failures in a row each further
// one makes the name wait before it may try again: one second, then twice as long after each
// failure, at most five minutes. A success forgets the name's failures.
class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kFreeFailures = 5;
    static constexpr int kMaxWaitSeconds = 300;

    // Whole seconds before the name may try again, rounded up; 0 = now.
    int WaitSeconds(const QString& login, Clock::time_point now = Clock::now()) const;
    void Failed(const QString& login, Clock::time_point now = Clock::now());
    void Succeeded(const QString& login);

private:
    struct Failures {
        int count = 0;
        Clock::time_point until;
    };
    static QString Key(const QString& login);

    QHash<QString, Failures> failures;
};

// What the login dialog says while a name waits.
QString LoginWaitText(int seconds);
