/*
 * Reads the host's command line: option values by exact, case-sensitive match, and the
 * "<plugin>/<key>=<value>" items of a "/setting" value, which are found by a regular expression
 * while the text between matches is collected as leftovers.
 */
#include "vaj/app/commandline.h"

#include <QRegularExpression>

namespace vaj::internal {

QString firstOptionValue(const QStringList& arguments, const QString& option, bool* present)
{
    const int index = arguments.indexOf(option);
    if (present)
        *present = index >= 0;
    // An option given as the last argument has no value: {"-x"} with option "-x" gives a null
    // string with *present set to true.
    if (index < 0 || index + 1 >= arguments.size())
        return {};
    return arguments.at(index + 1);
}

QStringList allOptionValues(const QStringList& arguments, const QString& option)
{
    QStringList values;
    // Stops one short of the end, so an option given as the last argument adds nothing.
    for (int i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == option)
            values << arguments.at(i + 1);
    }
    return values;
}

QList<SettingOverride> parseSettingOverrides(const QString& text, QString* unmatched)
{
    // Unicode properties: a word character is any letter or digit, not only an ASCII one.
    static const QRegularExpression item(
        QStringLiteral("([\\w\\.]+)/([\\w/]+)=(\\w+)"), QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression separators(QStringLiteral("^[,\\s]*$"));
    QList<SettingOverride> overrides;
    QStringList rest;
    int position = 0;
    // Keeps the text between the previous match and end unless it is only commas and blanks; for
    // "a/b=1, junk a/c=2" the kept text is ", junk ".
    auto keepRest = [&](int end) {
        const QString between = text.mid(position, end - position);
        if (!separators.match(between).hasMatch())
            rest << between;
    };
    auto matches = item.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        keepRest(match.capturedStart());
        overrides.append({ match.captured(1), match.captured(2), match.captured(3) });
        position = match.capturedEnd();
    }
    keepRest(text.size());
    if (unmatched)
        *unmatched = rest.join(QLatin1Char(' '));
    return overrides;
}

} // namespace vaj::internal
