#pragma once
// The line delete of the windows whose saved lines stay (a quantity of 0 takes them out): in
// modify mode a saved line is refused with that hint; any other line goes after the question.

namespace shared {

class TDocEntryForm;

void DeleteUnsavedLine(TDocEntryForm& form);

} // namespace shared
