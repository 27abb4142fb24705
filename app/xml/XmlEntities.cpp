/*
 * Converts between plain characters and references. Encoding is a two-pass append: it measures the
 * escaped length, reserves it, then writes. Decoding walks the text once. At each '&' it takes a
 * short ASCII name up to ';' and tries a single reference (a character number or a table entity),
 * then a pair of numeric references to surrogate halves. When neither applies, only the '&' is
 * copied and scanning resumes after it. Entity names are found by a linear search of the table.
 */
#include "XmlEntities.h"

#include "XmlCharacters.h"
#include "XmlConstants.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

namespace xmlentities {

namespace {

// One table row: a name and the single UTF-16 unit it stands for.
struct Entity {
    std::u16string_view Name;
    char16_t Character;
};

// The character entity references of HTML 4.01 and "apos".
constexpr Entity ENTITIES[] = {
    {u"quot", 34},     {u"amp", 38},      {u"apos", 39},      {u"lt", 60},        {u"gt", 62},
    {u"nbsp", 160},    {u"iexcl", 161},   {u"cent", 162},     {u"pound", 163},    {u"curren", 164},
    {u"yen", 165},     {u"brvbar", 166},  {u"sect", 167},     {u"uml", 168},      {u"copy", 169},
    {u"ordf", 170},    {u"laquo", 171},   {u"not", 172},      {u"shy", 173},      {u"reg", 174},
    {u"macr", 175},    {u"deg", 176},     {u"plusmn", 177},   {u"sup2", 178},     {u"sup3", 179},
    {u"acute", 180},   {u"micro", 181},   {u"para", 182},     {u"middot", 183},   {u"cedil", 184},
    {u"sup1", 185},    {u"ordm", 186},    {u"raquo", 187},    {u"frac14", 188},   {u"frac12", 189},
    {u"frac34", 190},  {u"iquest", 191},  {u"Agrave", 192},   {u"Aacute", 193},   {u"Acirc", 194},
    {u"Atilde", 195},  {u"Auml", 196},    {u"Aring", 197},    {u"AElig", 198},    {u"Ccedil", 199},
    {u"Egrave", 200},  {u"Eacute", 201},  {u"Ecirc", 202},    {u"Euml", 203},     {u"Igrave", 204},
    {u"Iacute", 205},  {u"Icirc", 206},   {u"Iuml", 207},     {u"ETH", 208},      {u"Ntilde", 209},
    {u"Ograve", 210},  {u"Oacute", 211},  {u"Ocirc", 212},    {u"Otilde", 213},   {u"Ouml", 214},
    {u"times", 215},   {u"Oslash", 216},  {u"Ugrave", 217},   {u"Uacute", 218},   {u"Ucirc", 219},
    {u"Uuml", 220},    {u"Yacute", 221},  {u"THORN", 222},    {u"szlig", 223},    {u"agrave", 224},
    {u"aacute", 225},  {u"acirc", 226},   {u"atilde", 227},   {u"auml", 228},     {u"aring", 229},
    {u"aelig", 230},   {u"ccedil", 231},  {u"egrave", 232},   {u"eacute", 233},   {u"ecirc", 234},
    {u"euml", 235},    {u"igrave", 236},  {u"iacute", 237},   {u"icirc", 238},    {u"iuml", 239},
    {u"eth", 240},     {u"ntilde", 241},  {u"ograve", 242},   {u"oacute", 243},   {u"ocirc", 244},
    {u"otilde", 245},  {u"ouml", 246},    {u"divide", 247},   {u"oslash", 248},   {u"ugrave", 249},
    {u"uacute", 250},  {u"ucirc", 251},   {u"uuml", 252},     {u"yacute", 253},   {u"thorn", 254},
    {u"yuml", 255},    {u"OElig", 338},   {u"oelig", 339},    {u"Scaron", 352},   {u"scaron", 353},
    {u"Yuml", 376},    {u"fnof", 402},    {u"circ", 710},     {u"tilde", 732},    {u"Alpha", 913},
    {u"Beta", 914},    {u"Gamma", 915},   {u"Delta", 916},    {u"Epsilon", 917},  {u"Zeta", 918},
    {u"Eta", 919},     {u"Theta", 920},   {u"Iota", 921},     {u"Kappa", 922},    {u"Lambda", 923},
    {u"Mu", 924},      {u"Nu", 925},      {u"Xi", 926},       {u"Omicron", 927},  {u"Pi", 928},
    {u"Rho", 929},     {u"Sigma", 931},   {u"Tau", 932},      {u"Upsilon", 933},  {u"Phi", 934},
    {u"Chi", 935},     {u"Psi", 936},     {u"Omega", 937},    {u"alpha", 945},    {u"beta", 946},
    {u"gamma", 947},   {u"delta", 948},   {u"epsilon", 949},  {u"zeta", 950},     {u"eta", 951},
    {u"theta", 952},   {u"iota", 953},    {u"kappa", 954},    {u"lambda", 955},   {u"mu", 956},
    {u"nu", 957},      {u"xi", 958},      {u"omicron", 959},  {u"pi", 960},       {u"rho", 961},
    {u"sigmaf", 962},  {u"sigma", 963},   {u"tau", 964},      {u"upsilon", 965},  {u"phi", 966},
    {u"chi", 967},     {u"psi", 968},     {u"omega", 969},    {u"thetasym", 977}, {u"upsih", 978},
    {u"piv", 982},     {u"ensp", 8194},   {u"emsp", 8195},    {u"thinsp", 8201},  {u"zwnj", 8204},
    {u"zwj", 8205},    {u"lrm", 8206},    {u"rlm", 8207},     {u"ndash", 8211},   {u"mdash", 8212},
    {u"lsquo", 8216},  {u"rsquo", 8217},  {u"sbquo", 8218},   {u"ldquo", 8220},   {u"rdquo", 8221},
    {u"bdquo", 8222},  {u"dagger", 8224}, {u"Dagger", 8225},  {u"bull", 8226},    {u"hellip", 8230},
    {u"permil", 8240}, {u"prime", 8242},  {u"Prime", 8243},   {u"lsaquo", 8249},  {u"rsaquo", 8250},
    {u"oline", 8254},  {u"frasl", 8260},  {u"euro", 8364},    {u"image", 8465},   {u"weierp", 8472},
    {u"real", 8476},   {u"trade", 8482},  {u"alefsym", 8501}, {u"larr", 8592},    {u"uarr", 8593},
    {u"rarr", 8594},   {u"darr", 8595},   {u"harr", 8596},    {u"crarr", 8629},   {u"lArr", 8656},
    {u"uArr", 8657},   {u"rArr", 8658},   {u"dArr", 8659},    {u"hArr", 8660},    {u"forall", 8704},
    {u"part", 8706},   {u"exist", 8707},  {u"empty", 8709},   {u"nabla", 8711},   {u"isin", 8712},
    {u"notin", 8713},  {u"ni", 8715},     {u"prod", 8719},    {u"sum", 8721},     {u"minus", 8722},
    {u"lowast", 8727}, {u"radic", 8730},  {u"prop", 8733},    {u"infin", 8734},   {u"ang", 8736},
    {u"and", 8743},    {u"or", 8744},     {u"cap", 8745},     {u"cup", 8746},     {u"int", 8747},
    {u"there4", 8756}, {u"sim", 8764},    {u"cong", 8773},    {u"asymp", 8776},   {u"ne", 8800},
    {u"equiv", 8801},  {u"le", 8804},     {u"ge", 8805},      {u"sub", 8834},     {u"sup", 8835},
    {u"nsub", 8836},   {u"sube", 8838},   {u"supe", 8839},    {u"oplus", 8853},   {u"otimes", 8855},
    {u"perp", 8869},   {u"sdot", 8901},   {u"lceil", 8968},   {u"rceil", 8969},   {u"lfloor", 8970},
    {u"rfloor", 8971}, {u"lang", 9001},   {u"rang", 9002},    {u"loz", 9674},     {u"spades", 9824},
    {u"clubs", 9827},  {u"hearts", 9829}, {u"diams", 9830},
};

bool EqualsFolded(std::u16string_view a, std::u16string_view b) {
    return xmlchar::NamesEqual(a, b, true);
}

// Only ASCII capitals count.
bool HasCapital(std::u16string_view name) {
    return std::any_of(name.begin(), name.end(), [](char16_t c) { return c >= u'A' && c <= u'Z'; });
}

// '0' to '9' give 0 to 9, and letters after FoldAscii give 10 to 35. Anything else gives 99, which
// is above every base used here, so it ends a number.
int DigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    const char16_t folded = xmlchar::FoldAscii(c);
    return folded >= u'a' && folded <= u'z' ? folded - u'a' + 10 : 99;
}

// Reads a signed number the way strtol does (leading blanks, a sign, digits of the base up to
// the first other character), saturating instead of overflowing.
std::int64_t ParseNumber(std::u16string_view text, int base) {
    size_t i = 0;
    while (i < text.size() &&
           (xmlchar::IsWhitespace(text[i]) || text[i] == u'\v' || text[i] == u'\f')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i++] == u'-';
    }
    // The cap of 2^31 lies outside the int32 range and keeps value * base well within int64 (2^31
    // * 16 + 15 is far below 2^63). Text with no digits reads as 0.
    constexpr std::int64_t SATURATED = std::numeric_limits<std::int32_t>::max() + 1LL;
    std::int64_t value = 0;
    for (; i < text.size() && DigitValue(text[i]) < base; ++i) {
        value = std::min(value * base + DigitValue(text[i]), SATURATED);
    }
    return negative ? -value : value;
}

std::int64_t CharacterNumberValue(std::u16string_view name) {
    // name starts with '#'. "#x41" reads hex from offset 2 and "#65" reads decimal from offset 1,
    // both giving 65. A bare "#" or "#x" reads 0. A sign and leading blanks are accepted, so
    // "#+65" is 65 too.
    const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
    return hex ? ParseNumber(name.substr(2), 16) : ParseNumber(name.substr(1), 10);
}

bool IsHighSurrogate(std::int64_t value) {
    return value >= 0xD800 && value <= 0xDBFF;
}

bool IsLowSurrogate(std::int64_t value) {
    return value >= 0xDC00 && value <= 0xDFFF;
}

// The code point of a character number ("#65", "#x41"); nullopt when it must stay as written.
// A surrogate alone is no character.
std::optional<char32_t> CharacterNumber(std::u16string_view name) {
    const std::int64_t value = CharacterNumberValue(name);
    // Zero, negative values and values above XML_LAST_CODE_POINT are rejected along with
    // surrogates.
    if (value <= 0 || value > XML_LAST_CODE_POINT || IsHighSurrogate(value) ||
        IsLowSurrogate(value)) {
        return std::nullopt;
    }
    return static_cast<char32_t>(value);
}

void AppendCodePoint(std::u16string& out, char32_t c) {
    // Above 0xFFFF the value is split into a pair. For 0x1F600, subtracting 0x10000 gives 0xF600,
    // whose bits above the low ten (0x3D) give 0xD83D. The low ten bits (0x200), the same before
    // and after the subtraction, give 0xDE00.
    if (c <= 0xFFFF) {
        out += static_cast<char16_t>(c);
        return;
    }
    out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
}

// The name between '&' and ';' when the ';' follows within 9 ASCII characters.
std::optional<std::u16string_view> ReferenceName(std::u16string_view text, size_t ampersand) {
    // Offsets 1 to XML_MAX_REFERENCE_NAME + 1 after the '&' are tried, so a name holds at most
    // XML_MAX_REFERENCE_NAME units. Any ASCII unit, even '&', joins the name: "&a&lt;" yields
    // "a&lt", which fails to decode, and "&;" yields an empty name.
    for (size_t k = 0; k <= XML_MAX_REFERENCE_NAME; ++k) {
        const size_t i = ampersand + 1 + k;
        if (i >= text.size() || text[i] > 127) {
            return std::nullopt;
        }
        if (text[i] == u';') {
            return text.substr(ampersand + 1, k);
        }
    }
    return std::nullopt;
}

bool DecodeReference(std::u16string_view name, std::u16string& out) {
    // Output is appended only on success, so a failure leaves out unchanged for the caller's next
    // attempt.
    if (!name.empty() && name[0] == u'#') {
        const std::optional<char32_t> c = CharacterNumber(name);
        if (c) {
            AppendCodePoint(out, *c);
        }
        return c.has_value();
    }
    const char16_t c = LookUpEntity(name);
    if (c != 0) {
        out += c;
    }
    return c != 0;
}

// A character as two references to the halves of its surrogate pair ("&#xD83D;&#xDE00;"):
// appends the pair and returns the length of both references, else returns 0.
size_t SurrogatePairLength(std::u16string_view text, size_t ampersand, std::u16string_view name,
                           std::u16string& out) {
    if (name.empty() || name[0] != u'#') {
        return 0;
    }
    // Only a reference whose own value is a high surrogate can start a pair, and DecodeReference
    // has already rejected it on its own.
    const std::int64_t high = CharacterNumberValue(name);
    // '&', the name and ';' span name.size() + 2, so second is the offset just past the first ';'.
    const size_t second = ampersand + name.size() + 2;
    if (!IsHighSurrogate(high) || second >= text.size() || text[second] != u'&') {
        return 0;
    }
    const std::optional<std::u16string_view> lowName = ReferenceName(text, second);
    if (!lowName || lowName->empty() || (*lowName)[0] != u'#') {
        return 0;
    }
    const std::int64_t low = CharacterNumberValue(*lowName);
    if (!IsLowSurrogate(low)) {
        return 0;
    }
    out += static_cast<char16_t>(high);
    out += static_cast<char16_t>(low);
    // The count covers two '&', two ';' and both names: "&#xD83D;&#xDE00;" gives 6 + 6 + 4 = 16.
    return name.size() + lowName->size() + 4;
}

void Reserve(std::u16string& out, size_t needed) {
    if (out.capacity() < needed) {
        // Grows to at least four times the current capacity, so repeated appends to one string
        // rarely reallocate.
        out.reserve(std::max(needed, out.capacity() * 4));
    }
}

// The entity a character is written as, or nothing when it stands as it is.
std::u16string_view EntityFor(char16_t c) {
    switch (c) {
    case u'"':
        return u"&quot;";
    case u'&':
        return u"&amp;";
    case u'\'':
        return u"&apos;";
    case u'<':
        return u"&lt;";
    case u'>':
        return u"&gt;";
    default:
        return {};
    }
}

} // namespace

// An exact spelling returns at once, so "agrave" gives 224 although "Agrave" comes first.
// Otherwise match keeps the last EqualsFolded match with a capital letter, or the first match when
// none has one: "PRIME" meets "prime" and then "Prime" and gets 8243. 0 means unknown, and no
// table entry uses it.
char16_t LookUpEntity(std::u16string_view name) {
    const Entity* match = nullptr;
    for (const Entity& entity : ENTITIES) {
        if (!EqualsFolded(entity.Name, name)) {
            continue;
        }
        if (entity.Name == name) {
            return entity.Character;
        }
        // Of two names that differ only in case, other spellings take the capitalised one.
        if (match == nullptr || HasCapital(entity.Name)) {
            match = &entity;
        }
    }
    return match ? match->Character : u'\0';
}

std::u16string EncodeEntities(std::u16string_view text) {
    std::u16string out;
    AppendEncodedEntities(out, text);
    return out;
}

void AppendEncodedEntities(std::u16string& out, std::u16string_view text) {
    // The first pass counts an entity's length, or 1 for a plain unit, on top of what out already
    // holds. "a<b" appended to an empty string needs 1 + 4 + 1 = 6.
    size_t length = out.size();
    for (const char16_t c : text) {
        length += std::max<size_t>(EntityFor(c).size(), 1);
    }
    Reserve(out, length);
    for (const char16_t c : text) {
        const std::u16string_view entity = EntityFor(c);
        if (entity.empty()) {
            out += c;
        } else {
            out += entity;
        }
    }
}

std::u16string DecodeReferences(std::u16string_view text) {
    std::u16string out;
    // Each replaced reference yields fewer units than it spans, and everything else is copied one
    // for one, so the output never outgrows the input's length.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            out += text[i];
            continue;
        }
        const std::optional<std::u16string_view> name = ReferenceName(text, i);
        if (name && DecodeReference(*name, out)) {
            // This skips the name and ';', and the loop's ++i steps past the ';'. For "&amp;" at
            // i, i grows by 4 and then by 1.
            i += name->size() + 1;
            continue;
        }
        // This is tried only after a single decode fails, which always happens for a high
        // surrogate on its own.
        const size_t pairLength = name ? SurrogatePairLength(text, i, *name, out) : 0;
        if (pairLength > 0) {
            // The subtraction of 1 leaves the last step to the loop's ++i.
            i += pairLength - 1;
            continue;
        }
        // Not a reference: the rest of the name is copied as ordinary units, and a later '&'
        // inside it can still decode.
        out += u'&';
    }
    return out;
}

} // namespace xmlentities
