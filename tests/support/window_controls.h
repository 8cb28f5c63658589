#pragma once
// Reading and pressing a window's controls by their objectName, as a user sees and uses them.
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace test {

// Clicks the window's button of that objectName with the mouse; fails the test when there is none.
inline void press(QWidget &window, const char *name)
{
    auto *button = window.findChild<QPushButton *>(QLatin1String(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The objectNames among these that do not lead back to the control named: each pair is a name and
// the member that should carry it.
inline QStringList misnamed(const QWidget &window, const QList<std::pair<const char *, const QWidget *>> &controls)
{
    QStringList wrong;
    for (const auto &[name, control] : controls)
        if (!control || window.findChild<const QWidget *>(QLatin1String(name)) != control)
            wrong.append(QLatin1String(name));
    return wrong;
}

inline QStringList items(const QComboBox *box)
{
    QStringList result;
    for (int i = 0; i < box->count(); ++i)
        result.append(box->itemText(i));
    return result;
}

// The texts of a list's rows, whatever holds them (a list widget's items or a model of its own).
inline QStringList rows(const QAbstractItemView *list)
{
    QStringList result;
    const QAbstractItemModel *model = list->model();
    for (int i = 0; i < model->rowCount(); ++i)
        result.append(model->index(i, 0).data().toString());
    return result;
}

}   // namespace test
