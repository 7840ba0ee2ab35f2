#pragma once

#include <span>

class Store;

// The users of a demo database. Their passwords exist only in demo databases: a database
// opened with a path of its own starts without users unless it is filled with this.
struct DemoUser {
    const char* login;
    const char* name;
    const char* password;
    bool admin;
    int rights[3]; // bits on the demo books 1, 2 and 3; -1 = the book is not seen
};

std::span<const DemoUser> DemoUsers();

// Fills a fresh store (no users yet) with three books that exercise the parameters, the
// demo users, funds, trust groups, sales agents, beneficiaries, a holiday calendar and
// records of all 21 types in every state, entered and verified through the services.
// Needs the store's installation key for the encrypted parameters. Throws StoreError.
void FillDemoData(Store& store);
