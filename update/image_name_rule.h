#pragma once
// Which image names count as the main program: standard C++ only, so that the updater and the
// Windows test program run under Wine share this one rule.
#include <algorithm>
#include <string_view>

namespace update {

// Whether the image name ends with name, letter case ignored: its last characters, as many as the
// name has (all of it when it is shorter), equal the name. An empty name matches nothing. Letter
// case is folded for ASCII letters, which is all the main program's file name holds.
template <typename Char>
bool endsWithNameIgnoringCase(std::basic_string_view<Char> image, std::basic_string_view<Char> name)
{
    if (name.empty() || image.size() < name.size())
        return false;
    const auto fold = [](Char c) { return (c >= Char('A') && c <= Char('Z')) ? Char(c - 'A' + 'a') : c; };
    const auto tail = image.substr(image.size() - name.size());
    return std::equal(tail.begin(), tail.end(), name.begin(), name.end(),
                      [&](Char a, Char b) { return fold(a) == fold(b); });
}

} // namespace update
