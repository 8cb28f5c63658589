#pragma once
#include "update/progress_model.h"

#include <QProgressBar>

namespace update {

// The download's progress bar: shows the single-precision progress the updater keeps on Qt's
// integer bar, scaled to a fixed number of steps, or a busy bar while the updater checks.
class SingleProgressBar : public QProgressBar {
    Q_OBJECT
public:
    static constexpr int kSteps = 10000;
    explicit SingleProgressBar(QWidget *parent = nullptr);

    void showProgress(const ProgressModel &progress);
    void setBusy(bool busy);
    bool isBusy() const { return busy; }

    float minimumValue() const { return shown.minimum(); }
    float maximumValue() const { return shown.maximum(); }
    float currentValue() const { return shown.value(); }

private:
    void refresh();
    ProgressModel shown;
    bool busy = false;
};

}   // namespace update
