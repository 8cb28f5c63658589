#pragma once
#include "update/progress_model.h"

#include "platform/failure.h"

#include <QProgressBar>

namespace update {

// The download's progress bar: holds the single-precision minimum, maximum and value, with their
// refusals, and shows them on Qt's integer bar scaled to a fixed number of steps.
class SingleProgressBar : public QProgressBar {
    Q_OBJECT
public:
    static constexpr int kSteps = 10000;
    explicit SingleProgressBar(QWidget *parent = nullptr);

    float minimumValue() const { return model.minimum(); }
    float maximumValue() const { return model.maximum(); }
    float currentValue() const { return model.value(); }
    platform::Failure setMaximumValue(float maximum);
    platform::Failure setCurrentValue(float value);

private:
    void refresh();
    ProgressModel model;
};

}   // namespace update
