#include "update/ui/single_progress_bar.h"

namespace update {

SingleProgressBar::SingleProgressBar(QWidget *parent) : QProgressBar(parent)
{
    setRange(0, kSteps);
    setTextVisible(false);
    refresh();
}

platform::Failure SingleProgressBar::setMaximumValue(float maximum)
{
    const platform::Failure failure = model.setMaximum(maximum);
    refresh();
    return failure;
}

platform::Failure SingleProgressBar::setCurrentValue(float value)
{
    const platform::Failure failure = model.setValue(value);
    refresh();
    return failure;
}

void SingleProgressBar::refresh() { setValue(model.scaled(kSteps)); }

}   // namespace update
