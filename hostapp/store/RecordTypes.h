#pragma once

#include "hostapp/store/RecordsetWriter.h"

#include <QString>

#include <span>
#include <string>

// What a request attribute holds and how it is checked before it is stored.
enum class FieldKind {
    Book,       // account book id
    Fund,       // fund code of the record's book; empty = none
    Date,       // eight-digit date text
    Number,     // money or quantity
    Int,        // integer code within [min, max]
    Text,       // free text of at most max characters; empty = none
    Agent,      // sales agent code; empty = none
    AgentName,  // the sales agent's name as the record was made, at most max characters
    Party,      // beneficiary code; empty or "0" = none
    Letter,     // one letter A-Z or a-z; empty = none
    TrustGroup, // trust group id of the record's book; empty = none
};

// One stored field of a record family: its column, the request attribute that fills it and
// its checks. Fields that not every type sends are `common = false` and named by the types
// that send them.
struct FieldDecl {
    const char* column;
    const char* attribute;
    FieldKind kind;
    int min = 0;
    int max = 0;
    bool common = true;
};

// A list column computed from the stored row `v` (names resolved to texts): the select
// expression and the join that brings its table in.
struct DerivedColumn {
    const char* name;
    const char* sql;
    const char* join;
    ColumnType type;
};

// One business type: its code, name, type code and the columns its list and item answers
// carry (answer names joined by ","; a name is a derived column or a stored field).
struct TypeDecl {
    const char* code;
    const char* name;
    int lb;
    const char* listService;
    const char* listColumns;
    const char* itemColumns;
    const char* extraFields; // columns of the non-common fields this type sends
};

// A family of types kept in one pair of tables and served by one set of services.
struct FamilyDecl {
    const char* name;
    const char* recordTable;
    const char* rowTable;
    std::span<const FieldDecl> fields;
    std::span<const DerivedColumn> derived;
    std::span<const TypeDecl> types;
    const char* itemService;
    const char* addService;
    const char* editService;
    const char* verifyService;
    const char* deleteService;
    const char* undoService;
    const char* historyService;

    const TypeDecl* FindType(qint64 lb) const;
    int FieldIndex(QStringView column) const; // -1 when absent; without regard to case
    bool Sends(const TypeDecl& type, const FieldDecl& field) const;
};

// The seven TA types and the fourteen cash journal types.
const FamilyDecl& TaFamily();
const FamilyDecl& CashFamily();
std::span<const FamilyDecl* const> Families();

// The table of a family's pending makers: every user who made, edited or deleted a record's
// pending change.
std::string MakerTable(const FamilyDecl& family);

ColumnType StoredType(FieldKind kind);
enum class SqlColumn;
SqlColumn SqlType(FieldKind kind);
