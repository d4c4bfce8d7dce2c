#pragma once

#include <QObject>

class QSocketNotifier;

namespace vaj::platform {

// Catches SIGTERM, SIGINT and SIGHUP and reports them on the event loop (self-pipe), where the
// receiver can take the normal quit path. One instance per process; the previous handlers are
// restored when it is destroyed.
class QuitSignals : public QObject
{
    Q_OBJECT
public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

    // False when the pipe or a handler could not be installed; the signals then keep their
    // default action.
    bool isActive() const;

Q_SIGNALS:
    void received(int signalNumber);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace vaj::platform
