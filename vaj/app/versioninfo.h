#pragma once

#include <QString>

namespace vaj::internal {

// The executable's version information: company, product and version, compiled in by the build.
class VersionInfo
{
public:
    // "CompanyName", "ProductName" or "ProductVersion"; empty for any other name.
    QString string(const QString& name) const;
};

} // namespace vaj::internal
