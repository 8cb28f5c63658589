#pragma once
// The rows of the main window's rotation list: one text each, kept as a list of strings, so that
// a load of thousands of rows appends them in one piece instead of making an item for each.
#include <QAbstractListModel>
#include <QStringList>

namespace shell {

class RotationListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    const QStringList &rows() const { return entries; }
    void append(const QStringList &added);
    void removeAt(int row);
    void clear();

private:
    QStringList entries;
};

}   // namespace shell
