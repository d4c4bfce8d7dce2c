#pragma once

#include "change.h"
#include "platform/tasks/tasks.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace vaj::fswatch {

// The content-hash stage of a watched tree's writer. Role: reads a changed file's bytes to its
// SHA-512 while the file stands still, so the serial applier writes a document's content only
// from a hash taken that way. Thread: the reads run on a small pool of their own, shared by every
// watched tree, never on the watcher's thread nor on the applier's turn, so a large file holds up
// no other change; each result goes back to the applier as a queued Hashed change. The retry
// timing for a file that changed while it was read is asked for on the applier's turn.
class ContentHashStage
{
public:
    // Hashes of files that changed while they were read are tried again this many times, at
    // growing intervals from the first, before the update goes without them.
    static constexpr int maxRetries = 8;
    static constexpr int firstRetryMs = 250;
    static constexpr int maxRetryMs = 30000;

    // Reads the file on the pool and hands deliver a Hashed change for (documentId, serial), unless
    // the token was cancelled meanwhile; deliver runs on a pool thread.
    static tasks::Task start(quint64 documentId, quint64 serial, const QString& path,
        const tasks::CancellationToken& token, std::function<void(Change)> deliver);
    // The wait before the retry'th read (from 1) of a file that changed while it was read; -1 once
    // it has been tried too often.
    static qint64 retryDelayMs(int retry);
    // SHA-512 of the file's bytes in lower-case hexadecimal; empty when the file cannot be read
    // or the token was cancelled meanwhile.
    static QByteArray hashFile(const QString& path, const tasks::CancellationToken& token = {});
};

} // namespace vaj::fswatch
