// The table of encoding names that files may declare.
#pragma once

#include <string_view>

// The code page of a lowercase encoding name; -1 when the table does not hold it.
int LookUpEncodingName(std::u16string_view foldedName);
