#pragma once
// Lists kept in one stored setting as text joined by a separator (save-slot
// ids, backup keys). Empty fields are kept, so a split of "a//b" has three.

#include <string>
#include <vector>

namespace morvex {

inline std::vector<std::string> SplitStoredList(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

inline std::string JoinStoredList(const std::vector<std::string>& parts, char separator) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) text += separator;
        text += parts[i];
    }
    return text;
}

}  // namespace morvex
