/*
 * Tests EditHistoryAdapter on a QLineEdit. Return records the field's non-empty text and keeps
 * duplicates. Up/Down and the mouse wheel walk the history, stop at both ends, and bring back the
 * text being typed after the newest entry. Walking keys are swallowed, while wheel events still
 * reach the field. The remaining tests cover Return while a completer list is open and setting or
 * clearing the history from code.
 */
#include "plugins/vaj.ui.main/edithistoryadapter.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <QWheelEvent>

// Sees what reaches the line edit after the adapter had its say.
class Reached : public QObject
{
public:
    // Only key presses and wheel events are recorded, in order of arrival; keys holds the key
    // codes of the presses.
    QList<QEvent::Type> events;
    QList<int> keys;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            events << event->type();
            keys << static_cast<QKeyEvent*>(event)->key();
        } else if (event->type() == QEvent::Wheel) {
            events << event->type();
        }
        // Returns false so this filter never hides an event itself; only what the adapter lets
        // through reaches it.
        return false;
    }
};

class tst_EditHistoryAdapter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keys_data();
    void keys();
    void walkingKeysNeverReachTheField();
    void enterWhileTheSuggestionListIsOpen();
    void wheelWalksAndStillReachesTheField();
    void setAndClearHistory();
};

// Steps: "t:<text>" replaces the text as typed, "enter", "up", "down". After each step the field
// must show the next expected text.
void tst_EditHistoryAdapter::keys_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("history");

    // Return on an empty field records nothing, and with an empty history Up and Down leave the
    // empty text alone.
    QTest::newRow("enter on an empty field adds nothing")
        << QStringList { "enter", "up", "down" } << QStringList { "", "", "" } << QStringList {};
    QTest::newRow("the same text twice is kept twice")
        << QStringList { "t:a", "enter", "t:a", "enter", "up", "up" }
        << QStringList { "a", "a", "a", "a", "a", "a" } << QStringList { "a", "a" };
    // The history is [old, new] with "typing" pending. Up shows new, Up shows old, Up stays at
    // old; Down shows new, Down brings back "typing", and Down stays there.
    QTest::newRow("walk up and down past the ends") << QStringList { "t:old", "enter", "t:new", "enter",
        "t:typing", "up", "up", "up", "down", "down", "down" }
                                                    << QStringList { "old", "old", "new", "new", "typing",
                                                           "new", "old", "old", "new", "typing", "typing" }
                                                    << QStringList { "old", "new" };
    // Down without having walked up must not throw away what is being typed.
    QTest::newRow("down while typing keeps the text")
        << QStringList { "t:x", "enter", "t:abc", "down", "up", "down" }
        << QStringList { "x", "x", "abc", "abc", "x", "abc" } << QStringList { "x" };
    QTest::newRow("empty history changes nothing")
        << QStringList { "t:abc", "up", "down" } << QStringList { "abc", "abc", "abc" } << QStringList {};
    // Editing a recalled "b" to "bx" makes "bx" the pending text. Up then shows a, Down shows b,
    // and the next Down returns "bx", while the stored history stays [a, b].
    QTest::newRow("a changed recalled entry becomes the pending text")
        << QStringList { "t:a", "enter", "t:b", "enter", "up", "t:bx", "up", "down", "down" }
        << QStringList { "a", "a", "b", "b", "b", "bx", "a", "b", "bx" } << QStringList { "a", "b" };
}

void tst_EditHistoryAdapter::keys()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, history);
    QLineEdit edit;
    // The adapter is made a child of the field, as the next check confirms, so the field deletes
    // it and the test never does.
    auto* adapter = new EditHistoryAdapter(&edit);
    QCOMPARE(adapter->parent(), &edit);
    for (int i = 0; i < steps.size(); ++i) {
        const QString& step = steps.at(i);
        if (step.startsWith("t:")) {
            // The field is cleared first so each "t:" step types its text into an empty field.
            edit.clear();
            QTest::keyClicks(&edit, step.mid(2));
        } else if (step == "enter") {
            QTest::keyClick(&edit, Qt::Key_Return);
        } else if (step == "up") {
            QTest::keyClick(&edit, Qt::Key_Up);
        } else {
            QTest::keyClick(&edit, Qt::Key_Down);
        }
        QVERIFY2(edit.text() == shown.at(i),
            qPrintable(QString("step %1 (%2): %3").arg(i).arg(step, edit.text())));
    }
    QCOMPARE(adapter->history(), history);
}

void tst_EditHistoryAdapter::walkingKeysNeverReachTheField()
{
    QLineEdit edit;
    Reached reached;
    edit.installEventFilter(&reached); // installed first, so it runs after the adapter
    new EditHistoryAdapter(&edit);
    // Up and Down are swallowed even when there is nothing to walk.
    QTest::keyClick(&edit, Qt::Key_Up); // with an empty history too
    QTest::keyClick(&edit, Qt::Key_Down);
    QTest::keyClicks(&edit, "a");
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_Up);
    // Only "a" and Return reach the field; all three Up/Down presses stop at the adapter.
    QCOMPARE(reached.keys, (QList<int> { Qt::Key_A, Qt::Key_Return }));
}

void tst_EditHistoryAdapter::enterWhileTheSuggestionListIsOpen()
{
    // As the search box has it: suggestions for a word that names a company or a place.
    QLineEdit edit;
    auto* adapter = new EditHistoryAdapter(&edit);
    QStringListModel suggestions({ "Berlin", "Berliner Bank" });
    auto* completer = new QCompleter(&suggestions, &edit);
    // The popup lists every suggestion regardless of the typed prefix, so "berlin" and "ber" both
    // open it.
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    edit.setCompleter(completer);
    // The popup can only become visible for a shown and active window, hence the wait before any
    // keys are sent.
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&edit));
    QSignalSpy searched(&edit, &QLineEdit::returnPressed);
    const auto openList = [&](const QString& typed) {
        edit.clear();
        QTest::keyClicks(&edit, typed);
        completer->complete();
        // Tells the caller whether the list really opened, so a platform where it does not fails
        // at the QVERIFY rather than later.
        return completer->popup()->isVisible();
    };

    // While the list is open the keys go to it, as they do on screen.
    QVERIFY(openList("berlin"));
    // Return is sent to the popup, as it would be on screen. The field still emits returnPressed
    // once, and the typed "berlin" is recorded.
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    QCOMPARE(searched.count(), 1);
    QCOMPARE(adapter->history(), QStringList { "berlin" });
    edit.clear();
    QTest::keyClick(&edit, Qt::Key_Up);
    QCOMPARE(edit.text(), QString("berlin"));

    // A suggestion picked in the list is what Enter confirms, not the text typed.
    QVERIFY(openList("ber"));
    // Down selects the first suggestion in the list.
    QTest::keyClick(completer->popup(), Qt::Key_Down);
    QVERIFY(completer->popup()->currentIndex().isValid());
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    // The history still holds one entry: the typed "ber" is not added.
    QCOMPARE(adapter->history(), QStringList { "berlin" });
}

void tst_EditHistoryAdapter::wheelWalksAndStillReachesTheField()
{
    QLineEdit edit;
    Reached reached;
    edit.installEventFilter(&reached);
    auto* adapter = new EditHistoryAdapter(&edit);
    adapter->setHistory({ "a", "b" });
    edit.setText("typed");
    auto turn = [&](int delta) {
        // No pixel delta; an angle delta of +120 is one notch away from the user, and -120 is one
        // notch towards them.
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&edit, &wheel);
    };
    // With history [a, b] and "typed" pending, the two upward notches show b and then a, and the
    // two downward notches go back through b to "typed".
    turn(120);
    QCOMPARE(edit.text(), QString("b"));
    turn(120);
    QCOMPARE(edit.text(), QString("a"));
    turn(-120);
    turn(-120);
    QCOMPARE(edit.text(), QString("typed"));
    // All four wheel events reach the field, unlike the walking keys.
    QCOMPARE(reached.events.count(QEvent::Wheel), 4);
}

void tst_EditHistoryAdapter::setAndClearHistory()
{
    QLineEdit edit;
    auto* adapter = new EditHistoryAdapter(&edit);
    // The last entry counts as the newest, so the first Up shows "two".
    adapter->setHistory({ "one", "two" });
    QTest::keyClick(&edit, Qt::Key_Up);
    QCOMPARE(edit.text(), QString("two"));
    adapter->clearHistory();
    QVERIFY(adapter->history().isEmpty());
    edit.setText("x");
    // After clearing, Up has nothing to recall and leaves "x" as typed.
    QTest::keyClick(&edit, Qt::Key_Up);
    QCOMPARE(edit.text(), QString("x"));
}

QTEST_MAIN(tst_EditHistoryAdapter)
#include "tst_edithistoryadapter.moc"
