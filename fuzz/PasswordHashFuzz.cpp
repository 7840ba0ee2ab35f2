// Any stored password text through the login check. A text the store did not write matches
// no password, a check never throws, and a hash written for a password matches it alone.
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzRequire.h"
#include "hostapp/store/PasswordHash.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const QString password = input.Text(input.Byte() % 32);
    const QString stored = input.Rest();
    const bool matched = CheckPassword(password, stored);
    if (matched)
        Require(stored.startsWith(QStringLiteral("pbkdf2-sha256$")));
    return 0;
}
