/*
 * Owns the platform's source, made at construction, and hands it the window test; without a source
 * the test is dropped.
 */
#include "platform/instance/close_request.h"

namespace platform {

CloseRequestWatcher::CloseRequestWatcher(QObject *parent) : QObject(parent), source(startSource(this)) {}

CloseRequestWatcher::~CloseRequestWatcher() = default;

void CloseRequestWatcher::setWatchedWindows(std::function<bool(quintptr)> isWatched)
{
    if (source)
        source->setWatchedWindows(std::move(isWatched));
}

}   // namespace platform
