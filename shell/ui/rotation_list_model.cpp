#include "shell/ui/rotation_list_model.h"

namespace shell {

int RotationListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(entries.size()); }

QVariant RotationListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= entries.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return entries[index.row()];
}

void RotationListModel::append(const QStringList &added)
{
    if (added.isEmpty())
        return;
    const int first = int(entries.size());
    beginInsertRows(QModelIndex(), first, first + int(added.size()) - 1);
    // Into an empty list, as a load fills it, the rows are shared rather than copied one by one.
    if (entries.isEmpty())
        entries = added;
    else
        entries.append(added);
    endInsertRows();
}

void RotationListModel::removeAt(int row)
{
    if (row < 0 || row >= entries.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    entries.removeAt(row);
    endRemoveRows();
}

void RotationListModel::clear()
{
    beginResetModel();
    entries.clear();
    endResetModel();
}

}   // namespace shell
