#pragma once

#include "analysis.h"
#include "util/kelo/messagedispatcher.h"

#include <QJsonObject>
#include <QLocalSocket>
#include <QObject>
#include <QTimer>

namespace vaj::dizez {

// The engine's side of the conversation: connects to the driver's socket, says "ready", answers
// every "process" with "update" and then "processed" (Success or Failure), and quits when the
// socket closes.
class Engine : public QObject
{
    Q_OBJECT
public:
    Engine();
    // False when the socket cannot be reached.
    bool start(const QString& socketPath, const QString& provisionedDatabase);

public Q_SLOTS:
    void onProcessMessage(const QJsonObject& request);

private Q_SLOTS:
    void readSocket();

private:
    void sendScript(const QJsonValue& id);
    // False when the message is too large to send.
    bool send(const QString& type, const QJsonObject& payload);
    void log(int level, const QString& message);
    // Test modes: the named environment variable holds a part of the file name.
    static bool testModeMatches(const char* variable, const QString& path);

    QLocalSocket m_socket;
    // Gives the memory kept between texts back to the system once no text has come for a while.
    QTimer m_idleTrim;
    vaj::kelo::MessageDispatcher m_dispatcher;
    LanguageGuesser m_languages;
    QList<KnownCompany> m_companies;
};

} // namespace vaj::dizez
