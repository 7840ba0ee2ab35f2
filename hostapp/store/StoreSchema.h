#pragma once

class SqlDb;

// The schema version this build writes; each database records the version it is at.
constexpr int kSchemaVersion = 6;

// Brings the database to kSchemaVersion, one step per version, in one transaction; a file
// already at that version is left alone without taking the write lock.
// A file written by a newer build is refused (SqlError) rather than half understood; so is an
// upgrade by a connection that may not change the schema (a desk on the server: its owner
// upgrades).
void UpgradeSchema(SqlDb& db);
