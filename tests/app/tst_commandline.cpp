/*
 * Tests the command-line helpers. `parseSettingOverrides` splits text into `SettingOverride`
 * triples: the group is everything before the first slash, the key runs up to `=`, and the value
 * follows. Any text that matches no item is returned through `rest`. `firstOptionValue` and
 * `allOptionValues` read the argument that follows an option name in an argument list.
 * `settingOverrides_data` supplies each row that `settingOverrides` checks.
 */
#include "vaj/app/commandline.h"

#include <QtTest>

using vaj::internal::SettingOverride;
using Overrides = QList<SettingOverride>;
// Lets `QList<SettingOverride>` be stored in a QTest data column and fetched back with `QFETCH`.
Q_DECLARE_METATYPE(SettingOverride)

class tst_CommandLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void settingOverrides_data();
    void settingOverrides();
    void optionValues();
};

void tst_CommandLine::settingOverrides_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Overrides>("expected");
    QTest::addColumn<QString>("unmatched");
    QTest::newRow("group key") << "vaj.ui.main/window/width=800"
                               << Overrides { { "vaj.ui.main", "window/width", "800" } } << "";
    QTest::newRow("two items") << "a/b=c,d/e=f" << Overrides { { "a", "b", "c" }, { "d", "e", "f" } } << "";
    QTest::newRow("blank separator") << "a/b=c, d/e=f" << Overrides { { "a", "b", "c" }, { "d", "e", "f" } }
                                     << "";
    // A value stops at the dot, so "1.5" gives the value "1" and leaves ".5" unmatched.
    QTest::newRow("value cut") << "a/b=1.5" << Overrides { { "a", "b", "1" } } << ".5";
    QTest::newRow("letters beyond ASCII")
        << QString::fromUtf8("ort/stadt/name=Zürich")
        << Overrides { { "ort", "stadt/name", QString::fromUtf8("Zürich") } } << "";
    // Unmatched text between two items is gathered into the rest, and both items are still parsed.
    QTest::newRow("text between") << "a/b=c;junk;d/e=f" << Overrides { { "a", "b", "c" }, { "d", "e", "f" } }
                                  << ";junk;";
    QTest::newRow("nothing matches") << "just text" << Overrides {} << "just text";
    QTest::newRow("empty") << "" << Overrides {} << "";
}

void tst_CommandLine::settingOverrides()
{
    QFETCH(QString, text);
    QFETCH(Overrides, expected);
    QFETCH(QString, unmatched);
    QString rest;
    // The whole list is compared, so the order of items matters as well as their content.
    QCOMPARE(vaj::internal::parseSettingOverrides(text, &rest), expected);
    QCOMPARE(rest, unmatched);
}

void tst_CommandLine::optionValues()
{
    using namespace vaj::internal;
    const QStringList args { "vaj", "/setting", "a/b=c", "/locale", "de", "/setting", "d/e=f", "/locale",
        "fr", "/reset" };
    bool present = false;
    // Two `/locale` options are present, and only the value of the first one, "de", is returned.
    QCOMPARE(firstOptionValue(args, "/locale", &present), QString("de"));
    QVERIFY(present);
    QCOMPARE(allOptionValues(args, "/setting"), QStringList({ "a/b=c", "d/e=f" }));
    // An option as the last argument has no value and never reads past the list.
    QVERIFY(firstOptionValue(args, "/reset", &present).isNull());
    QVERIFY(present);
    // Option names are matched case-sensitively, so "/Locale" finds nothing and sets `present` to
    // false.
    QVERIFY(firstOptionValue(args, "/Locale", &present).isNull());
    QVERIFY(!present);
    // A trailing option with no value adds nothing, so the result is an empty list rather than a
    // null entry.
    QCOMPARE(allOptionValues({ "vaj", "/setting" }, "/setting"), QStringList());
}

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
