// A text in the program's two languages, and how the language string chooses one. Every
// caption, message and menu text that depends on the language is a LocalizedText.
#pragma once

#include <string_view>

constexpr const char* LANGUAGE_ZH_CN = "zh-CN";
constexpr const char* LANGUAGE_EN_US = "en-US";

struct LocalizedText {
    constexpr LocalizedText() = default;
    constexpr LocalizedText(const char16_t* zh, const char16_t* en) : Zh(zh), En(en) {}

    const char16_t* Zh = nullptr; // nullptr: no text in that language
    const char16_t* En = nullptr;
};

// True exactly when the language is "zh-CN".
constexpr bool IsLanguageZhCN(std::string_view language) {
    return language == LANGUAGE_ZH_CN;
}

// The Chinese text for "zh-CN", the English one for every other language.
constexpr const char16_t* TextIn(const LocalizedText& text, std::string_view language) {
    return IsLanguageZhCN(language) ? text.Zh : text.En;
}

// The Chinese text for "zh-CN", the English one for "en-US", none for another language.
constexpr const char16_t* TextInOnly(const LocalizedText& text, std::string_view language) {
    if (IsLanguageZhCN(language)) {
        return text.Zh;
    }
    return language == LANGUAGE_EN_US ? text.En : nullptr;
}
