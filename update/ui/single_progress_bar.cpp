/*
 * Shows kept progress or a busy state on Qt's integer bar; both setters store their part and call
 * refresh, so progress given while busy appears once busy ends.
 */
#include "update/ui/single_progress_bar.h"

namespace update {

SingleProgressBar::SingleProgressBar(QWidget *parent) : QProgressBar(parent)
{
    setTextVisible(false);
    refresh();
}

void SingleProgressBar::showProgress(const ProgressModel &progress)
{
    shown = progress;
    refresh();
}

void SingleProgressBar::setBusy(bool on)
{
    busy = on;
    refresh();
}

void SingleProgressBar::refresh()
{
    // A range of nothing is Qt's busy bar.
    if (busy) {
        setRange(0, 0);
        return;
    }
    setRange(0, kSteps);
    setValue(shown.scaled(kSteps));
}

}   // namespace update
