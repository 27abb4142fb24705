// CString: the program's text type. UTF-16 on every platform (char16_t storage), with the
// small MFC-like surface that the program uses. On Windows it views as a wchar_t string
// without copying, so it can be handed to the system's wide calls directly.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

class CString {
  public:
    CString() = default;
    CString(const char16_t* text);
    CString(const wchar_t* text);
    CString(std::u16string text) : Text(std::move(text)) {}
    CString(std::u16string_view text) : Text(text) {}

    int GetLength() const { return static_cast<int>(Text.size()); }
    bool IsEmpty() const { return Text.empty(); }
    char16_t GetAt(int index) const { return Text[static_cast<std::size_t>(index)]; }
    char16_t operator[](int index) const { return GetAt(index); }

    const char16_t* GetString() const { return Text.c_str(); }
    const std::u16string& AsU16String() const { return Text; }
    operator std::u16string_view() const { return Text; }
#ifdef _WIN32
    operator const wchar_t*() const {
        return reinterpret_cast<const wchar_t*>(Text.c_str());
    }
#endif

    CString& operator+=(const CString& other);
    CString& operator+=(const char16_t* text);
    CString& operator+=(char16_t ch);

    // Index of the first occurrence at or after start, -1 when there is none.
    int Find(const CString& text, int start = 0) const;
    int Find(char16_t ch, int start = 0) const;

    // Counts and positions outside the text are clamped to it, as MFC does.
    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    // printf-style formatting with the conversions the program uses: %d (any integer),
    // %s (any text) and %%. A conversion without a matching argument writes nothing.
    template <typename... Args> void Format(const char16_t* format, const Args&... args) {
        std::vector<FormatArgument> list;
        list.reserve(sizeof...(Args));
        (list.push_back(MakeArgument(args)), ...);
        FormatList(format, list);
    }

    // Literals compare without conversion (on Windows a wide literal would otherwise be
    // ambiguous with the pointer view).
    friend bool operator==(const CString& a, const CString& b) {
        return a.Text == b.Text;
    }
    friend bool operator==(const CString& a, const char16_t* b) {
        return a == CString(b);
    }
    friend bool operator==(const CString& a, const wchar_t* b) {
        return a == CString(b);
    }
    friend CString operator+(CString a, const CString& b) {
        return a += b;
    }

  private:
    using FormatArgument = std::variant<long long, std::u16string>;

    template <typename T> static FormatArgument MakeArgument(const T& value) {
        if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            return static_cast<long long>(value);
        } else {
            return CString(value).Text;
        }
    }
    void FormatList(const char16_t* format, const std::vector<FormatArgument>& arguments);

    std::u16string Text;
};
