/*
 * Shows "unprocessed" as "unknown" once the analysis status is not NotRun; other types pass
 * unchanged.
 */
#include "model/showntype.h"

#include "model/document.h"

namespace vaj::model {

QString shownDocumentType(const QString& type, int keloKitStatus)
{
    if (keloKitStatus != Document::NotRun && type == QLatin1String("unprocessed"))
        return QStringLiteral("unknown");
    return type;
}

} // namespace vaj::model
