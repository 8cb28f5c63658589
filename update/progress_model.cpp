#include "update/progress_model.h"

#include <cmath>

namespace update {

bool ProgressModel::setMaximum(float maximum)
{
    if (!(maximum > lowest))   // also refuses NaN
        return false;
    highest = maximum;
    if (current > highest)
        current = highest;
    return true;
}

bool ProgressModel::setValue(float value)
{
    if (!(value >= lowest && value <= highest))
        return false;
    current = value;
    return true;
}

int ProgressModel::scaled(int steps) const
{
    const double share = (double(current) - double(lowest)) / (double(highest) - double(lowest));
    return int(std::lround(share * steps));
}

}   // namespace update
