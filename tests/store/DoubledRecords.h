#pragma once

#include "hostapp/store/RecordTypes.h"
#include "hostapp/store/SqlDb.h"

#include <string>

// Finished before the tables it reads change: an open statement would lock them.
inline qint64 HighestId(SqlDb& db, const std::string& table) {
    SqlStatement top = db.Prepare("SELECT MAX(l_id) FROM " + table);
    top.Step();
    return top.Int(0);
}

// Doubles every TA record `times` times with plain SQL, new ids above the highest: a long
// list made quickly, for tests that need a call to last.
inline void DoubleTaRecords(SqlDb& db, int times) {
    const std::string record = TaFamily().recordTable;
    const std::string row = TaFamily().rowTable;
    for (int i = 0; i < times; ++i) {
        db.Exec("CREATE TEMP TABLE seed_record AS SELECT * FROM " + record +
                "; CREATE TEMP TABLE seed_row AS SELECT * FROM " + row + ";");
        const std::string shift = std::to_string(HighestId(db, record));
        db.Exec("UPDATE seed_record SET l_id = l_id + " + shift +
                "; UPDATE seed_row SET l_id = l_id + " + shift + "; INSERT INTO " + record +
                " SELECT * FROM seed_record; INSERT INTO " + row +
                " SELECT * FROM seed_row; DROP TABLE seed_record; DROP TABLE seed_row;");
    }
}
