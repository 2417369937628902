#pragma once

#include "profile/write_lock.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>

namespace vnovla::ui {

// Shows a save's wait for another program that holds the profile's write lock (a script with
// flock(1)): the busy cursor over the launcher's windows, which go on painting meanwhile.
// Clicks, keys and requests wait until the save is done: one handled in the middle of it could
// start another save on the same page.
class LockWaitCursor : public profile::LockWaiting
{
public:
    LockWaitCursor() { profile::setLockWaiting(this); }
    ~LockWaitCursor() override
    {
        // A window built before this one went away already may have taken over.
        if (profile::lockWaiting() == this)
            profile::setLockWaiting(nullptr);
    }
    LockWaitCursor(const LockWaitCursor&) = delete;
    LockWaitCursor& operator=(const LockWaitCursor&) = delete;

    void waitBegan() override { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    void stillWaiting() override
    {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::ExcludeSocketNotifiers);
    }
    void waitEnded() override { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace vnovla::ui
