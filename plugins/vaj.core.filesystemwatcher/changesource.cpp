/*
 * Relays one tree's directory-monitor events to a sink as Change values. The constructor arms a
 * monitor created without a parent on the root and wires each of its signals to a slot that builds
 * one Change. start() begins watching and waits for the watches, and the destructor deletes the
 * monitor itself.
 */
#include "changesource.h"

#include "internal/qimprovedfilesystemwatcher.h"

namespace vaj::fswatch {

ChangeSource::ChangeSource(const QString& root, int pendingLimit, Sink sink, QObject* parent)
    : QObject(parent)
    , m_sink(std::move(sink))
    , m_monitor(new QImprovedFileSystemWatcher())
{
    // Only a positive limit is passed on; zero or below keeps the monitor's own bound.
    if (pendingLimit > 0)
        m_monitor->setPendingLimit(pendingLimit);
    m_monitor->addPath(root);
    QImprovedFileSystemWatcher* monitor = m_monitor;
    connect(monitor, &QImprovedFileSystemWatcher::fileCreated, this, &ChangeSource::fileCreated);
    connect(monitor, &QImprovedFileSystemWatcher::fileModified, this, &ChangeSource::fileModified);
    connect(monitor, &QImprovedFileSystemWatcher::fileDeleted, this, &ChangeSource::fileDeleted);
    connect(monitor, &QImprovedFileSystemWatcher::fileMoved, this, &ChangeSource::fileMoved);
    connect(monitor, &QImprovedFileSystemWatcher::systemBufferOverflow, this,
        &ChangeSource::systemBufferOverflow);
    // rootLost is forwarded signal to signal, so the source's receivers run inside the monitor's
    // own emission.
    connect(m_monitor, &QImprovedFileSystemWatcher::rootLost, this, &ChangeSource::rootLost);
}

ChangeSource::~ChangeSource()
{
    delete m_monitor.data();
}

bool ChangeSource::start()
{
    m_monitor->startWatching();
    return m_monitor->waitForWatches();
}

bool ChangeSource::isWatching() const
{
    // The QPointer check gives false once the monitor object is gone, instead of dereferencing it.
    return m_monitor && m_monitor->isWatching();
}

bool ChangeSource::flush()
{
    return m_monitor->flush();
}

bool ChangeSource::waitForChangesRead(int waitMs)
{
    return m_monitor->waitForChangesRead(waitMs);
}

void ChangeSource::fileCreated(const QString& newFile)
{
    m_sink({ Change::Created, newFile, {} });
}

void ChangeSource::fileModified(const QString& modifiedFile)
{
    m_sink({ Change::Modified, modifiedFile, {} });
}

void ChangeSource::fileMoved(const QString& oldPath, const QString& newPath)
{
    // A move carries the new path in path and the old one in oldPath, so the writer finds the
    // destination where the other kinds keep their path.
    m_sink({ Change::Moved, newPath, oldPath });
}

void ChangeSource::fileDeleted(const QString& deletedPath)
{
    m_sink({ Change::Deleted, deletedPath, {} });
}

void ChangeSource::systemBufferOverflow(const QString& path)
{
    m_sink({ Change::Overflow, path, {} });
}

} // namespace vaj::fswatch
