// Any text where a saved column layout is read back from the settings file. What reads is
// within the limits, and writing it gives a text that reads back to the same layout.
#include "framework/SavedColumnLayout.h"
#include "fuzz/FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::optional<TSavedColumnLayout> read = ParseSavedColumnLayout(input.Rest());
    if (!read)
        return 0;
    if (read->columns.isEmpty() || read->columns.size() > SavedLayoutLimits::MaxColumns)
        std::abort();
    for (const TSavedColumn& column : read->columns)
        if (!IsSavedLayoutField(column.field) || column.width < 1 ||
            column.width > SavedLayoutLimits::MaxWidth)
            std::abort();
    if (ParseSavedColumnLayout(SavedColumnLayoutText(*read)) != read)
        std::abort();
    return 0;
}
