#pragma once

#include <QString>

namespace vaj::datasource {

// Ends the application through the host's slot fatal(QString, int), called by name on the
// application object. Returns false when the application object has no such slot (then nothing
// ends and the caller must carry on with a failure).
bool fatal(const QString& message, int exitCode = -1);

} // namespace vaj::datasource
