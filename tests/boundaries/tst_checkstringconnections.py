#!/usr/bin/env python3
"""Runs scripts/check-string-connections over a small planted tree: as it is it must pass; each
planted connection or call by name outside the allowed list, and each stale entry of the list, must
fail it, naming the place.

Usage: tst_checkstringconnections.py <path of check-string-connections>
"""

import os
import subprocess
import sys
import tempfile

BASE = {
    "plugins/a/widget.cpp": """#include "widget.h"
Widget::Widget()
{
    connect(&m_timer, &QTimer::timeout, this, &Widget::tick);
    // A name in a comment counts for nothing: SIGNAL(timeout()) SLOT(tick())
    const char* text = "SIGNAL(timeout())";
    connect(m_peer, SIGNAL(shared()), this, SLOT(onShared()));
}
""",
    "plugins/a/widget.h": "class Widget : public QObject { void tick(); void onShared(); };\n",
    "tests/tst_widget.cpp": "void t() { connect(a, SIGNAL(x()), b, SLOT(y())); }\n",
}
ALLOWED = """# file | kind | name | reason
plugins/a/widget.cpp | SIGNAL | shared | the peer plug-in only names it
plugins/a/widget.cpp | SLOT | onShared | receives the named signal
"""

WIDGET = "plugins/a/widget.cpp"
CASES = [
    # (name, file, text appended or replaced, expected failure text or None)
    ("as it is", None, None, None),
    ("a new connection by name", WIDGET,
     lambda old: old + "void Widget::later() { connect(&m_timer, SIGNAL(timeout()), this, SLOT(tick())); }\n",
     ["plugins/a/widget.cpp:9: SIGNAL(timeout) by name", "plugins/a/widget.cpp:9: SLOT(tick) by name"]),
    ("a listed signal connected to an unlisted slot", WIDGET,
     lambda old: old + "void Widget::more() {\n    connect(m_peer, SIGNAL(shared()), this,\n        SLOT(tick()));\n}\n",
     ["plugins/a/widget.cpp:11: SLOT(tick) by name"]),
    ("a call by name", "plugins/b/worker.cpp",
     lambda old: "void f(QObject* o) { QMetaObject::invokeMethod(o, \"start\", Qt::QueuedConnection); }\n",
     ["plugins/b/worker.cpp:1: invokeMethod(start) by name"]),
    ("a call by name on a member's result", "vaj/host/host.cpp",
     lambda old: "void f() { QMetaObject::invokeMethod(m_window.data(), \"show\"); }\n",
     ["vaj/host/host.cpp:1: invokeMethod(show) by name"]),
    ("a typed call", "plugins/b/worker.cpp",
     lambda old: "void f(W* o) { QMetaObject::invokeMethod(o, &W::start, Qt::QueuedConnection); }\n", None),
    ("a stale entry", WIDGET,
     lambda old: old.replace("    connect(m_peer, SIGNAL(shared()), this, SLOT(onShared()));\n", ""),
     ["plugins/a/widget.cpp | SIGNAL | shared is listed but no longer used",
      "plugins/a/widget.cpp | SLOT | onShared is listed but no longer used"]),
]


def plant(root, change):
    for path, text in BASE.items():
        write(root, path, text)
    write(root, "scripts/string-connections.allowed", ALLOWED)
    if change[1]:
        full = os.path.join(root, change[1])
        old = open(full).read() if os.path.exists(full) else ""
        write(root, change[1], change[2](old))


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as handle:
        handle.write(text)


def main():
    check = sys.argv[1]
    failures = []
    for case in CASES:
        with tempfile.TemporaryDirectory() as root:
            plant(root, case)
            run = subprocess.run([sys.executable, check, "--source", root,
                                  "--allowed", os.path.join(root, "scripts/string-connections.allowed")],
                                 capture_output=True, text=True)
        expected = case[3]
        if expected is None:
            if run.returncode != 0:
                failures.append(f"{case[0]}: failed, but should pass:\n{run.stderr}")
        elif run.returncode == 0:
            failures.append(f"{case[0]}: passed, but should fail")
        else:
            missing = [line for line in expected if line not in run.stderr]
            if missing:
                failures.append(f"{case[0]}: does not say {missing}:\n{run.stderr}")
    for failure in failures:
        print("FAIL", failure)
    print(f"{len(CASES) - len(failures)} of {len(CASES)} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
