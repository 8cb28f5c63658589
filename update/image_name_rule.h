#pragma once
// Which image names count as the main program: standard C++ only, so that the updater and the
// Windows test program run under Wine share this one rule.
#include <algorithm>
#include <string_view>

namespace update {

// Whether the file name of image, the part after its last "\" or "/" (all of it when it has
// neither), is name, letter case ignored. Only the whole file name counts: "My Tolvane.exe" and
// "OldTolVane.exe" are other programs, which must keep running. An empty name matches nothing.
// Letter case is folded for ASCII letters, which is all the main program's file name holds.
template <typename Char> bool imageFileNameIs(std::basic_string_view<Char> image, std::basic_string_view<Char> name)
{
    if (name.empty())
        return false;
    const auto last =
        std::find_if(image.rbegin(), image.rend(), [](Char c) { return c == Char('\\') || c == Char('/'); });
    const auto fileName = image.substr(std::size_t(image.rend() - last));
    const auto fold = [](Char c) { return (c >= Char('A') && c <= Char('Z')) ? Char(c - 'A' + 'a') : c; };
    return std::equal(fileName.begin(), fileName.end(), name.begin(), name.end(),
                      [&](Char a, Char b) { return fold(a) == fold(b); });
}

}   // namespace update
