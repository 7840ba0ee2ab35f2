#pragma once

#include <QString>

#include <vector>

// Every service the store answers, in a fixed order: the record services of each family
// (lists of its types, then item, add, edit, verify, delete, undo), then the parameter,
// lookup and adjustment services. A fuzz input names one by its position.
std::vector<QString> StoreServiceNames();
