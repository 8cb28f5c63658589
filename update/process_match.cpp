#include "update/process_match.h"

#include "update/image_name_rule.h"

#include <string_view>

namespace update {

bool imageNameMatches(const QString &imageName, const QString &name)
{
    const auto view = [](const QString &text) {
        return std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()));
    };
    return imageFileNameIs(view(imageName), view(name));
}

QList<std::uint32_t> matchingProcesses(const QList<platform::ProcessEntry> &processes, const QString &name)
{
    QList<std::uint32_t> ids;
    for (const auto &process : processes) {
        bool match = imageNameMatches(process.imageName, name);
        for (const QString &other : process.otherNames)
            match = match || imageNameMatches(other, name);
        if (match && !ids.contains(process.id))
            ids.append(process.id);
    }
    return ids;
}

}   // namespace update
