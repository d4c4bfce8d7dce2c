#pragma once

#include <QByteArrayList>
#include <QUrl>

class QObject;

namespace vaj::internal {

// Calls the slot of target named by the path of an "app:" URL, passing the query items as its
// arguments by parameter name (at most 10). Links come from rich text and other plug-ins, so only
// the slot names in callable may be reached; everything else is logged and refused.
// Returns true when a slot was invoked.
bool invokeAppUrl(QObject* target, const QUrl& url, const QByteArrayList& callable);

} // namespace vaj::internal
