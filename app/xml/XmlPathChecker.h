// XmlPathChecker validates a name given to FindNextElement as a path: an optional leading
// "/" or "//", segments separated by '/', each with at most one predicate in brackets ('['
// then a number, an "@attribute" test or other characters, then ']'), and optionally a last
// step "/@attribute".
#pragma once

#include <cstddef>
#include <string_view>

class XmlPathChecker {
  public:
    explicit XmlPathChecker(std::u16string_view path) : Path(path) {}

    bool IsValid();

  private:
    char16_t At() const { return Index < Path.size() ? Path[Index] : u'\0'; }
    bool AtEnd() const { return Index >= Path.size(); }
    void SkipSegment();
    bool SkipPredicate();
    bool SkipAttributeTest();
    bool SkipFinalAttribute();

    std::u16string_view Path;
    size_t Index = 0;
};
