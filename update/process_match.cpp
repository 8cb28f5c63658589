#include "process_match.h"

namespace update {

bool imageNameMatches(const QString &imageName, const QString &name)
{
    if (name.isEmpty())
        return false;
    const QString image = imageName.toLower();
    return image.right(name.size()) == name.toLower();
}

QList<std::uint32_t> matchingProcesses(const QList<platform::Process_Entry> &processes,
                                       const QString &name)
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

} // namespace update
