#pragma once

#include "business/common/RequestDocuments.h"
#include "business/engine/TABoundControls.h"

#include <optional>

class TBaseDialogForm;

// The add and edit attributes of a dialog, each read from its declared source. A value that
// cannot travel in its form (an integer source whose text is not a number) refuses: the user
// is told which field, the focus goes to it, and nothing is built.
std::optional<RequestAttributes>
BuildRequest(TBaseDialogForm& dialog, const QList<TABoundAttr>& attributes, bool verifyEnabled);

// The value of one source, or nullopt when an integer source does not read as one.
std::optional<QString> SourceValue(const TABoundAttr& attribute, bool verifyEnabled);

// A value list's item text after its first space; all of it when it has none.
QString TextAfterFirstSpace(const QString& text);
