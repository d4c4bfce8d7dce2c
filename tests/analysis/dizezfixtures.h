#pragma once

// Checks that the tests of the engine's company names share between their files: each fetches the
// row's text, its language (and its document's type) and the companies the rules must find.

#include "analysis.h"

#include <QStringList>
#include <QtTest>

namespace testing {

inline void companiesByLanguage()
{
    QFETCH(QString, text);
    QFETCH(QString, language);
    QFETCH(QStringList, companies);
    QStringList found;
    for (const vaj::dizez::FoundTag& tag : vaj::dizez::findTags(text, {}, language)) {
        if (tag.type == "company")
            found.append(tag.name);
    }
    // The order of the tags means nothing.
    found.sort();
    companies.sort();
    QCOMPARE(found, companies);
}

inline void companiesInOtherScripts()
{
    QFETCH(QString, text);
    QFETCH(QString, language);
    QFETCH(QString, type);
    QFETCH(QStringList, companies);
    QStringList found;
    for (const vaj::dizez::FoundTag& tag : vaj::dizez::findTags(text, {}, language, type)) {
        if (tag.type == "company")
            found.append(tag.name);
    }
    found.sort();
    companies.sort();
    QCOMPARE(found, companies);
}

} // namespace testing
