/*
 * Answers the three version names from macros the build defines. Names are matched exactly, case
 * included, and any other name yields an empty string.
 */
#include "vaj/app/versioninfo.h"

namespace vaj::internal {

QString VersionInfo::string(const QString& name) const
{
    if (name == QLatin1String("CompanyName"))
        return QStringLiteral(VAJ_COMPANY_NAME);
    if (name == QLatin1String("ProductName"))
        return QStringLiteral(VAJ_PRODUCT_NAME);
    if (name == QLatin1String("ProductVersion"))
        return QStringLiteral(VAJ_PRODUCT_VERSION);
    return {};
}

} // namespace vaj::internal
