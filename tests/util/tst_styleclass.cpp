/*
 * Checks the helpers that keep a space-separated class list in an object's "class" property, and
 * the fadeIn helper. Data rows add or remove "error" on missing, blank, padded, mixed-case and
 * duplicated lists. hasStyleClass is checked against the expected list. The fade tests check that
 * the label is shown under an opacity effect that reaches 1, and that an effect of another kind is
 * kept.
 */
#include "util/ui/util/styleclass.h"

#include <QGraphicsBlurEffect>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QtTest>

using vaj::ui::util::addStyleClass;
using vaj::ui::util::fadeIn;
using vaj::ui::util::removeStyleClass;

// The style-class list in the "class" property and the fade-in of the plug-ins' forms.
class tst_StyleClass : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void classList_data();
    void classList();
    void nullObjectOrEmptyName();
    void fadeInShowsTheWidget();
    void fadeInLeavesAnotherEffectAlone();
};

void tst_StyleClass::classList_data()
{
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("after");

    QTest::newRow("add to none") << QVariant() << true << "error";
    // Blanks and padding are dropped, so " " gives just "error" and " link " gives "link error".
    QTest::newRow("add to blanks") << QVariant(" ") << true << "error";
    QTest::newRow("add present") << QVariant("error") << true << "error";
    QTest::newRow("add after two") << QVariant("link small") << true << "link small error";
    // Names compare case-sensitively, so "Error" does not count as present.
    QTest::newRow("add compares case") << QVariant("Error") << true << "Error error";
    QTest::newRow("add to a padded list") << QVariant(" link ") << true << "link error";
    QTest::newRow("remove the only") << QVariant("error") << false << "";
    QTest::newRow("remove the middle") << QVariant("link error small") << false << "link small";
    // Only the first match goes: "error link error" keeps its last "error".
    QTest::newRow("remove the first of two") << QVariant("error link error") << false << "link error";
    QTest::newRow("remove absent") << QVariant("link") << false << "link";
    QTest::newRow("remove from none") << QVariant() << false << "";
}

void tst_StyleClass::classList()
{
    QFETCH(QVariant, before);
    QFETCH(bool, add);
    QFETCH(QString, after);
    QObject object;
    object.setProperty("class", before);
    if (add)
        addStyleClass(&object, QStringLiteral("error"));
    else
        removeStyleClass(&object, QStringLiteral("error"));
    QCOMPARE(object.property("class").toString(), after);
    // The expected presence is derived from the expected list, so no row needs its own column for
    // it.
    QCOMPARE(vaj::ui::util::hasStyleClass(&object, QStringLiteral("error")),
        after.split(QLatin1Char(' ')).contains(QStringLiteral("error")));
}

void tst_StyleClass::nullObjectOrEmptyName()
{
    // Calls on a null object must do nothing, and an empty name must leave the list unchanged and
    // never count as present.
    addStyleClass(nullptr, QStringLiteral("error"));
    removeStyleClass(nullptr, QStringLiteral("error"));
    QObject object;
    object.setProperty("class", QStringLiteral("error"));
    addStyleClass(&object, QString());
    removeStyleClass(&object, QString());
    QCOMPARE(object.property("class").toString(), QStringLiteral("error"));
    QVERIFY(!vaj::ui::util::hasStyleClass(nullptr, QStringLiteral("error")));
    QVERIFY(!vaj::ui::util::hasStyleClass(&object, QString()));
}

void tst_StyleClass::fadeInShowsTheWidget()
{
    QWidget window;
    auto* label = new QLabel(&window);
    label->hide();
    // The window is shown first so the child label can become visible at all.
    window.show();
    fadeIn(label, 250);
    QVERIFY(label->isVisible());
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(label->graphicsEffect());
    QVERIFY(effect);
    QVERIFY(effect->opacity() < 1.0);
    // The fade lasts 250 ms; the 10 s bound leaves room for a loaded machine.
    QTRY_COMPARE_WITH_TIMEOUT(effect->opacity(), 1.0, 10000);
    // A second fade reuses the effect.
    fadeIn(label, 10);
    // The shorter second fade must keep the same effect object rather than install another.
    QCOMPARE(label->graphicsEffect(), effect);
}

void tst_StyleClass::fadeInLeavesAnotherEffectAlone()
{
    QLabel label;
    auto* blur = new QGraphicsBlurEffect;
    label.setGraphicsEffect(blur);
    fadeIn(&label, 250);
    QCOMPARE(label.graphicsEffect(), blur);
    // The label was never shown; with a foreign effect in place, fadeIn neither swaps the effect
    // nor shows the widget.
    QVERIFY(label.isHidden());
}

// This uses QTEST_MAIN, not the GUI-less form, because widgets need a QApplication.
QTEST_MAIN(tst_StyleClass)
#include "tst_styleclass.moc"
