// Escaping of attribute values and decoding of character and entity references.
#pragma once

#include <string>
#include <string_view>

namespace xmlentities {

// Writes the double quote, '&', '\'', '<' and '>' as entity references.
std::u16string EncodeEntities(std::u16string_view text);
// The same, appended to out.
void AppendEncodedEntities(std::u16string& out, std::u16string_view text);

// Replaces character references (&#65; &#x41;) and the HTML 4.01 entity references plus
// &apos; by their characters; anything else stays as written.
std::u16string DecodeReferences(std::u16string_view text);

// The character of an entity name (at most 9 characters, any ASCII case); 0 when unknown.
char16_t LookUpEntity(std::u16string_view name);

} // namespace xmlentities
