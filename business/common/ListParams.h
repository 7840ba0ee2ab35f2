#pragma once

#include <QString>

#include <functional>

// The TA operations form's parameter callback, handed to every list frame at its creation.
// A frame calls it before each list query: it fills xml with the list document (root
// "param"; ztbh, begindate, enddate, fhzt in that order, the frame then adds lb) and answers
// true. An xml that comes in non-empty is the start document. False when no account book is
// chosen (xml left as it was): the frame then sends no query.
using ListParamsCallback = std::function<bool(QString& xml)>;
