#include "progress_model.h"

#include "check_rules.h"

#include <cmath>

namespace update {
namespace {
platform::Failure refused() { return {kInvalidValue, QStringLiteral("Invalid property value")}; }
} // namespace

platform::Failure ProgressModel::setMaximum(float maximum)
{
    if (!(maximum > min_))   // also refuses NaN
        return refused();
    max_ = maximum;
    if (value_ > max_)
        value_ = max_;
    return {};
}

platform::Failure ProgressModel::setValue(float value)
{
    if (!(value >= min_ && value <= max_))
        return refused();
    value_ = value;
    return {};
}

int ProgressModel::scaled(int steps) const
{
    const double share = (double(value_) - double(min_)) / (double(max_) - double(min_));
    return int(std::lround(share * steps));
}

} // namespace update
