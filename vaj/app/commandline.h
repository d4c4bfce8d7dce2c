#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vaj::internal {

// The value after the first exact, case-sensitive occurrence of option. Null when the option is
// absent or is the last argument; *present tells the two apart.
QString firstOptionValue(const QStringList& arguments, const QString& option, bool* present = nullptr);
// The values after every occurrence of option, in order; an option without a value is skipped.
QStringList allOptionValues(const QStringList& arguments, const QString& option);

// One "/setting" override: plug-in name, settings key (may hold "/" for groups), value.
struct SettingOverride
{
    QString plugin;
    QString key;
    QString value;
    bool operator==(const SettingOverride& other) const
    {
        return plugin == other.plugin && key == other.key && value == other.value;
    }
};

// Scans a "/setting" value for "<plugin>/<key>=<value>" items, left to right. What no item
// covers, apart from the commas and blanks that separate items, is returned in *unmatched.
QList<SettingOverride> parseSettingOverrides(const QString& text, QString* unmatched = nullptr);

} // namespace vaj::internal
