#pragma once
// Whether a window's controls lie wholly inside it: a control cut off by the window's edge, or by
// the frame it sits in, cannot be read or pressed in full.
#include <QGroupBox>
#include <QLayout>
#include <QStringList>
#include <QWidget>

namespace test {

// The names of the shown controls that reach beyond the window or the frame holding them.
inline QStringList controlsOutside(QWidget *window)
{
    // A window laid out by a layout places its controls only once the layout runs.
    if (window->layout())
        window->layout()->activate();
    QStringList outside;
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        const QWidget *holder = control->parentWidget();
        const bool ours = holder == window || qobject_cast<const QGroupBox *>(holder);
        if (!ours || control->isWindow() || !control->isVisibleTo(window))
            continue;
        if (!holder->rect().contains(control->geometry()))
            outside.append(control->objectName());
    }
    return outside;
}

}   // namespace test
