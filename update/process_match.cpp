#include "update/process_match.h"

#include "update/image_name_rule.h"

#include <QStringList>
#include <string_view>

namespace update {
namespace {

std::u16string_view view(const QString &text)
{
    return std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()));
}

}   // namespace

bool imageNameMatches(const QString &imageName, const QString &name)
{
    return imageFileNameIs(view(imageName), view(name));
}

bool isWineLoader(const QString &imageName)
{
    // Letter case counts here: these are files of a Unix system.
    const QString fileName = imageName.section(QLatin1Char('/'), -1);
    static const QStringList loaders{QStringLiteral("wine"), QStringLiteral("wine64"), QStringLiteral("wine-preloader"),
                                     QStringLiteral("wine64-preloader")};
    return loaders.contains(fileName);
}

QList<std::uint32_t> matchingProcesses(const QList<platform::ProcessEntry> &processes, const QString &name)
{
    QList<std::uint32_t> ids;
    for (const auto &process : processes) {
        bool match = imageNameMatches(process.imageName, name);
        if (isWineLoader(process.imageName))
            for (const QString &other : process.otherNames)
                match = match || imageNameMatches(other, name);
        if (match && !ids.contains(process.id))
            ids.append(process.id);
    }
    return ids;
}

}   // namespace update
