#pragma once

#include <QString>

// Statuses of a refused service call. The module only tells below 0 from 0 or more; the
// distinct values let the window and the tests tell the reasons apart.
namespace ServiceStatus {
constexpr int BadRequest = -1; // malformed or incomplete request
constexpr int NoRight = -2;    // the user lacks the right, or is unknown
constexpr int Refused = -3;    // the record's state does not allow the operation
constexpr int NotFound = -4;   // no such record
constexpr int Question = -5;   // a check asks the user to confirm before going on
constexpr int Failure = -9;    // the database failed
} // namespace ServiceStatus

// Thrown inside a service to end it with a negative status and a text for the user.
// The call's transaction is rolled back, so nothing of the call stays.
struct ServiceError {
    int status;
    QString text;
};

[[noreturn]] inline void Refuse(int status, const QString& text) {
    throw ServiceError{status, text};
}
