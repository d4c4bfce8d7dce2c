// The hot-key listener: services become X11 key grabs, and a press calls activate().
// Starts its own Xvfb server and presses keys with xdotool; skips when either is missing.

#include "tests/support/logcapture.h"
#include "vaj/app/hotkeylistenerplugin.h"
#include "vaj/host/plugincontextimpl.h"
#include "vaj/host/serviceregistry.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QProcess>
#include <QX11Info>
#include <QtTest>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace {

// A hot-key service: Q_INTERFACES lets the listener cast it to Hotkey, the class info gives the
// key combination, and activations counts calls.
class Service : public QObject, public vaj::core::Hotkey
{
    Q_OBJECT
    Q_INTERFACES(vaj::core::Hotkey)
    Q_CLASSINFO("hotkey.sequence", "Meta+Shift+D")
public:
    int activations = 0;
    void activate() override { ++activations; }
};

// Notes the user time Qt holds when activated: a window shown now is stamped with it.
class TimedService : public Service
{
    Q_OBJECT
public:
    // Both are filled in during activate, then compared with the X time of the key press.
    quint32 userTime = 0;
    quint32 appTime = 0;
    void activate() override
    {
        Service::activate();
        userTime = QX11Info::appUserTime();
        appTime = QX11Info::appTime();
    }
};

// The X server time of the last key press the application saw.
class PressTimes : public QAbstractNativeEventFilter
{
public:
    quint32 last = 0;
    bool nativeEventFilter(const QByteArray& eventType, void* message, long*) override
    {
        // The message is an xcb event only when eventType says so; it is checked before the time
        // is read.
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // Masking 0x80 clears the flag X sets on sent events, so synthetic presses also count.
        if (eventType == "xcb_generic_event_t" && (event->response_type & ~0x80) == XCB_KEY_PRESS)
            last = static_cast<const xcb_key_press_event_t*>(message)->time;
        // Returning false passes every event on to Qt; the filter only observes.
        return false;
    }
};

// Asks for the same combination as Service, so the listener must refuse whichever of the two comes
// second.
class SameSequence : public Service
{
    Q_OBJECT
    Q_CLASSINFO("hotkey.sequence", "Meta+Shift+D")
};

// Shift+A and E gave the same id when ids were key XOR modifiers.
class ShiftA : public Service
{
    Q_OBJECT
    Q_CLASSINFO("hotkey.sequence", "Shift+A")
};

class PlainE : public Service
{
    Q_OBJECT
    Q_CLASSINFO("hotkey.sequence", "E")
};

// Only the first combination counts.
class TwoCombinations : public Service
{
    Q_OBJECT
    Q_CLASSINFO("hotkey.sequence", "Ctrl+F7, Ctrl+X")
};

// An empty sequence, expected to log "Invalid hotkey.sequence".
class NoSequence : public Service
{
    Q_OBJECT
    Q_CLASSINFO("hotkey.sequence", "")
};

// A key the test keyboard lacks, expected to log "names no key of this keyboard".
class UnknownKey : public Service
{
    Q_OBJECT
    Q_CLASSINFO("hotkey.sequence", "Meta+Ä")
};

class NotAHotkey : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("hotkey.sequence", "Meta+Shift+D")
};

// The registry id under which Listener::add registers every service.
const char* const hotkeyId = "vaj.core.Hotkey";

bool press(const QString& keys)
{
    // Blocks until xdotool exits; true only for exit status 0.
    return QProcess::execute("xdotool", { "key", keys }) == 0;
}

// A listener with its own registry and context, as the plug-in system would set it up.
struct Listener
{
    // Members are built in declaration order, so the context gets a registry and plugin that
    // already exist.
    QSharedPointer<vaj::detail::ServiceRegistry> registry { new vaj::detail::ServiceRegistry };
    HotkeyListenerPlugin plugin;
    QSharedPointer<vaj::detail::PluginContextImpl> context { new vaj::detail::PluginContextImpl(
        registry, &plugin, "<static>") };
    // Tests call this before or after add to cover both registration orders.
    void activate() { plugin.activate(context); }
    void add(std::initializer_list<QObject*> services)
    {
        for (QObject* service : services)
            registry->registerService(hotkeyId, service);
    }
};

// XSetErrorHandler takes a plain function pointer, so the captureless handler reports through this
// global.
bool g_refused = false;

// Another X client grabbing Meta+Shift+D; *refused tells whether the server said no. Close it when done.
Display* grabElsewhere(bool* refused = nullptr)
{
    Display* other = XOpenDisplay(nullptr);
    if (!other)
        return nullptr;
    g_refused = false;
    const XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent* error) {
        // BadAccess is X's answer when another client already holds the grab.
        g_refused = g_refused || error->error_code == BadAccess;
        return 0;
    });
    // Keycode of d with Shift and Mod4, the combination xdotool's super+shift+d produces.
    XGrabKey(other, XKeysymToKeycode(other, XK_d), ShiftMask | Mod4Mask, DefaultRootWindow(other), False,
        GrabModeAsync, GrabModeAsync);
    // XSync waits for the server's reply, so any error arrives while the handler is still
    // installed.
    XSync(other, False);
    XSetErrorHandler(previous);
    if (refused)
        *refused = g_refused;
    // The display stays open and keeps its grab until the caller closes it.
    return other;
}

} // namespace

class tst_Hotkeys : public QObject
{
    Q_OBJECT
public:
    explicit tst_Hotkeys(bool x11)
        : m_x11(x11)
    {
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void pressActivatesOnce_data();
    void pressActivatesOnce();
    void pressBecomesUserTime();
    void sameSequenceTwice();
    void idsDoNotCollide();
    void badSequences();
    void combinationOfAnotherClient();
    void deactivateGivesKeysBack();
    void withoutX11();

private:
    const bool m_x11;
    LogCapture m_log;
};

void tst_Hotkeys::initTestCase()
{
    LogCapture::configureDefault();
}

void tst_Hotkeys::init()
{
    // withoutX11 runs only without X11, and every other test runs only with it.
    const bool x11Test = QByteArray(QTest::currentTestFunction()) != "withoutX11";
    if (x11Test && !m_x11)
        QSKIP("needs Xvfb and xdotool");
    if (!x11Test && m_x11)
        QSKIP("runs in the session without X11");
    m_log.mark();
}

void tst_Hotkeys::pressActivatesOnce_data()
{
    QTest::addColumn<bool>("registeredFirst");
    QTest::addColumn<QString>("lockKey");
    QTest::newRow("service first") << true << "";
    QTest::newRow("listener first") << false << "";
    // The lock rows switch NumLock or CapsLock on before the press and off again at the end, so
    // the grab must cover lock-key variants.
    QTest::newRow("NumLock on") << false << "Num_Lock";
    QTest::newRow("CapsLock on") << false << "Caps_Lock";
}

void tst_Hotkeys::pressActivatesOnce()
{
    QFETCH(bool, registeredFirst);
    QFETCH(QString, lockKey);
    Listener listener;
    Service service;
    if (registeredFirst)
        listener.add({ &service });
    listener.activate();
    if (!registeredFirst)
        listener.add({ &service });

    if (!lockKey.isEmpty())
        QVERIFY(press(lockKey));
    QVERIFY(press("super+shift+d"));
    // QTRY_COMPARE keeps processing events until the X key event reaches the listener or the
    // timeout ends.
    QTRY_COMPARE(service.activations, 1);
    QVERIFY(press("shift+d")); // without Meta: not the hot key
    // Lets events arrive for 200 ms so that an unwanted activation by shift+d would show.
    QTest::qWait(200);
    if (!lockKey.isEmpty())
        QVERIFY(press(lockKey));
    QCOMPARE(service.activations, 1);
}

void tst_Hotkeys::pressBecomesUserTime()
{
    PressTimes presses;
    QAbstractEventDispatcher::instance()->installNativeEventFilter(&presses);
    Listener listener;
    listener.activate();
    TimedService service;
    listener.add({ &service });
    // Zeroed so that a nonzero value after the press must come from the press itself.
    QX11Info::setAppUserTime(0);

    QVERIFY(press("super+shift+d"));
    QTRY_COMPARE(service.activations, 1);
    QAbstractEventDispatcher::instance()->removeNativeEventFilter(&presses);
    QVERIFY(presses.last != 0);
    QCOMPARE(service.userTime, presses.last);
    QCOMPARE(service.appTime, presses.last);
}

void tst_Hotkeys::sameSequenceTwice()
{
    Listener listener;
    listener.activate();
    Service first;
    SameSequence second;
    listener.add({ &first, &second });
    // The duplicate is logged once and not grabbed, so the press reaches first only.
    QCOMPARE(m_log.find("Hotkey", "ERROR", "Hotkey Meta+Shift+D already registered").size(), 1);

    QVERIFY(press("super+shift+d"));
    QTRY_COMPARE(first.activations, 1);
    QCOMPARE(second.activations, 0);
}

void tst_Hotkeys::idsDoNotCollide()
{
    Listener listener;
    listener.activate();
    ShiftA shiftA;
    PlainE plainE;
    TwoCombinations two;
    listener.add({ &shiftA, &plainE, &two });
    QVERIFY(m_log.find("Hotkey", "ERROR", "Hotkey E already registered").isEmpty());

    QVERIFY(press("e"));
    QTRY_COMPARE(plainE.activations, 1);
    QVERIFY(press("shift+a"));
    QTRY_COMPARE(shiftA.activations, 1);
    // Only Ctrl+F7, the first combination, is grabbed; ctrl+x then leaves the count at 1.
    QVERIFY(press("ctrl+F7"));
    QTRY_COMPARE(two.activations, 1);
    QVERIFY(press("ctrl+x"));
    QTest::qWait(200);
    QCOMPARE(two.activations, 1);
    QCOMPARE(plainE.activations, 1);
}

void tst_Hotkeys::badSequences()
{
    Listener listener;
    listener.activate();
    NoSequence none;
    UnknownKey unknown;
    NotAHotkey notAHotkey;
    listener.add({ &none, &unknown, &notAHotkey });
    QCOMPARE(m_log.find("Hotkey", "ERROR", "Invalid hotkey.sequence on service NoSequence").size(), 1);
    QCOMPARE(m_log.find("Hotkey", "ERROR", "Hotkey Meta+Ä names no key of this keyboard").size(), 1);
    // An unknown key grabs nothing, least of all every key.
    QVERIFY(press("super+a"));
    QTest::qWait(200);
    QCOMPARE(unknown.activations, 0);
}

void tst_Hotkeys::combinationOfAnotherClient()
{
    // The other client grabs first, so the listener's grab is refused.
    Display* other = grabElsewhere();
    QVERIFY(other);

    Listener listener;
    listener.activate();
    Service service;
    listener.add({ &service });
    // Closing the other client frees the key, yet the listener keeps no grab and the later press
    // activates nothing.
    XCloseDisplay(other);
    QCOMPARE(
        m_log.find("Hotkey", "ERROR", "Hotkey Meta+Shift+D already registered by another program").size(), 1);

    // Not ours: the other client had it, and we did not keep half of the lock variants.
    QVERIFY(press("super+shift+d"));
    QTest::qWait(200);
    QCOMPARE(service.activations, 0);
}

void tst_Hotkeys::deactivateGivesKeysBack()
{
    Listener listener;
    listener.activate();
    Service service;
    listener.add({ &service });
    bool refused = false;
    Display* before = grabElsewhere(&refused);
    QVERIFY(before);
    XCloseDisplay(before);
    QVERIFY(refused); // ours while active

    // After deactivate, the other client's grab succeeds, and that client then receives the press.
    listener.plugin.deactivate();
    Display* after = grabElsewhere(&refused);
    QVERIFY(after);
    QVERIFY(!refused); // given back
    QVERIFY(press("super+shift+d"));
    QTest::qWait(200);
    XCloseDisplay(after);
    QCOMPARE(service.activations, 0);
}

void tst_Hotkeys::withoutX11()
{
    Listener listener;
    listener.activate();
    Service first;
    Service second;
    listener.add({ &first, &second });
    // Only lines with the Hotkey category tag; two services still yield exactly one warning.
    const QStringList lines = m_log.lines().filter("[Hotkey - ");
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().contains("[Hotkey - WARN] - Global hot keys need an X11 session"));
}

// Picks the platform before the application exists: a private Xvfb for the X11 run.
int main(int argc, char** argv)
{
    // Declared outside the application's scope so Xvfb outlives QApplication and is stopped only
    // after it.
    QProcess xvfb;
    bool x11 = false;
    // Setting VAJ_HOTKEYS_NO_X11 forces the run without X11.
    const bool wanted = !qEnvironmentVariableIsSet("VAJ_HOTKEYS_NO_X11");
    if (wanted && !QStandardPaths::findExecutable("Xvfb").isEmpty()
        && !QStandardPaths::findExecutable("xdotool").isEmpty()) {
        // The server picks a free display number and tells it on the descriptor given.
        xvfb.start("Xvfb", { "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x480x24" });
        if (xvfb.waitForStarted(10000)) {
            QByteArray number;
            // Reads until the display-number line is complete, giving up when a 10 s wait brings
            // nothing.
            while (!number.contains('\n') && xvfb.waitForReadyRead(10000))
                number += xvfb.readAllStandardOutput();
            if (!number.trimmed().isEmpty()) {
                // Set before QApplication exists because the platform plugin and display are
                // chosen at its construction.
                qputenv("DISPLAY", ":" + number.trimmed());
                qputenv("QT_QPA_PLATFORM", "xcb");
                x11 = true;
            }
        }
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        tst_Hotkeys test(x11);
        result = QTest::qExec(&test, argc, argv);
    }
    if (xvfb.state() != QProcess::NotRunning) {
        xvfb.terminate();
        xvfb.waitForFinished(5000);
    }
    return result;
}

#include "tst_hotkeys.moc"
