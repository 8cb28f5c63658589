#pragma once
// The download progress as the updater keeps it: single-precision minimum, maximum and value,
// with the refusals of the bar, and its position on an integer scale for display.

namespace update {

class ProgressModel {
public:
    float minimum() const { return lowest; }
    float maximum() const { return highest; }
    float value() const { return current; }

    // A maximum not above the minimum is refused (false). A value left above the new maximum is
    // brought down to it.
    bool setMaximum(float maximum);
    // A value below the minimum or above the maximum is refused (false); the value stays.
    bool setValue(float value);

    // The value's place on 0..steps, so that sizes beyond an int's range still show.
    int scaled(int steps) const;

private:
    float lowest = 0.0f;
    float highest = 100.0f;
    float current = 0.0f;
};

}   // namespace update
