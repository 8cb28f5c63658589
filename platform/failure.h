#pragma once
#include <QString>

namespace platform {

// A failed operation as the user is told of it: the system's number and description.
struct Failure {
    int number = 0;
    QString description;
};

}   // namespace platform
