#pragma once

namespace velorun {

// Index of the game's texts (profile key "Lang").
enum Language : int {
    English = 0,
    Spanish = 1,
    Basque = 2,
    French = 3,
    Catalan = 4,
    Italian = 5,
    German = 6,
    Portuguese = 7,
    Chinese = 8,
};

inline constexpr int kLanguageCount = 9;

inline constexpr bool isLanguage(int index) {
    return index >= 0 && index < kLanguageCount;
}

}  // namespace velorun
