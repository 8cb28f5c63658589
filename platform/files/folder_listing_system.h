#pragma once
// What the listings of both systems share: a folder's entries as Qt lists them.
#include <QDir>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// A folder's entries of a kind whose names match the filters (none: every name), unsorted; no
// value when the folder is missing or cannot be read.
std::optional<QStringList> folderEntries(const QString &hostFolder, const QStringList &filters, QDir::Filters kind);

}   // namespace platform
