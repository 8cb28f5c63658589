#include "update/progress_model.h"

#include "update/check_rules.h"

#include <cmath>

namespace update {
namespace {
platform::Failure refused() { return {kInvalidValue, QStringLiteral("Invalid property value")}; }
}   // namespace

platform::Failure ProgressModel::setMaximum(float maximum)
{
    if (!(maximum > lowest))   // also refuses NaN
        return refused();
    highest = maximum;
    if (current > highest)
        current = highest;
    return {};
}

platform::Failure ProgressModel::setValue(float value)
{
    if (!(value >= lowest && value <= highest))
        return refused();
    current = value;
    return {};
}

int ProgressModel::scaled(int steps) const
{
    const double share = (double(current) - double(lowest)) / (double(highest) - double(lowest));
    return int(std::lround(share * steps));
}

}   // namespace update
