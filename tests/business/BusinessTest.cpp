/*
 * Sets up three books that differ in their funds and in PTSZ_SFJGHFJ, which book 3 is not given,
 * so tests can compare them.
 */
#include "tests/business/BusinessTest.h"

void SetUpBusinessHost(TAHost& host, QWidget& activeChild) {
    host.accountBook = "1";
    host.funds[1] = {"F001", "F002"};
    host.funds[2] = {"F201"};
    host.funds[3] = {"F301"};
    for (int book : {1, 2, 3})
        host.SetParam(book, "JJZCFEKMSFFQ", "1");
    for (int book : {1, 2})
        host.SetParam(book, "PTSZ_SFJGHFJ", "3");
    host.activeChild = &activeChild;
    activeChild.setProperty("VerifyEnabled", true);
}
