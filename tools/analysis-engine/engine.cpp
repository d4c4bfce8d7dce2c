#include "engine.h"

#include "gazetteer.h"
#include "provisionedcompanies.h"
#include "textsources.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <cstdlib>
#include <malloc.h>

namespace vaj::dizez {

namespace {
constexpr int successStatus = 1;
constexpr int failureStatus = 2;
// Texts sent one after another reuse the memory of the one before; an idle engine keeps none.
constexpr int idleTrimMs = 2000;
} // namespace

Engine::Engine()
{
    m_dispatcher.setTarget(this);
    connect(&m_socket, &QLocalSocket::readyRead, this, &Engine::readSocket);
    m_idleTrim.setSingleShot(true);
    m_idleTrim.setInterval(idleTrimMs);
    connect(&m_idleTrim, &QTimer::timeout, this, [] { ::malloc_trim(0); });
    connect(&m_socket, &QLocalSocket::disconnected, qApp, &QCoreApplication::quit);
    // The driver closing the socket is the normal end; anything else is a failure.
    connect(&m_socket, &QLocalSocket::errorOccurred, qApp, [](QLocalSocket::LocalSocketError error) {
        QCoreApplication::exit(error == QLocalSocket::PeerClosedError ? 0 : 1);
    });
}

bool Engine::start(const QString& socketPath, const QString& provisionedDatabase)
{
    QElapsedTimer timer;
    timer.start();
    m_companies = loadKnownCompanies(provisionedDatabase);
    // Built once, before the first document waits for it.
    Gazetteer::installed();
    m_socket.connectToServer(socketPath);
    if (!m_socket.waitForConnected(10000))
        return false;
    if (!m_languages.isValid())
        log(3, QStringLiteral("language models not found; every language is \"und\""));
    QJsonObject ready;
    ready.insert(QStringLiteral("issuer"), engineIssuer());
    ready.insert(QStringLiteral("initTime"), timer.elapsed() / 1000.0);
    send(QStringLiteral("ready"), ready);
    return true;
}

void Engine::readSocket()
{
    m_dispatcher.readMessages(&m_socket);
    if (m_dispatcher.isBroken())
        QCoreApplication::exit(2);
    m_idleTrim.start();
}

bool Engine::testModeMatches(const char* variable, const QString& path)
{
    const QString part = qEnvironmentVariable(variable);
    return !part.isEmpty() && QFileInfo(path).fileName().contains(part);
}

void Engine::onProcessMessage(const QJsonObject& request)
{
    const QJsonValue id = request.value(QStringLiteral("id"));
    const QString path = request.value(QStringLiteral("path")).toString();
    if (testModeMatches("VAJ_DIZEZ_CRASH_ON", path))
        std::abort();
    if (testModeMatches("VAJ_DIZEZ_HANG_ON", path)) {
        for (;;)
            QThread::sleep(3600);
    }

    if (qEnvironmentVariableIsSet("VAJ_DIZEZ_SCRIPT")) {
        sendScript(id);
        return;
    }

    Extraction extraction;
    const QJsonValue known = request.value(QStringLiteral("content"));
    if (known.isString()) {
        // Text kept from an earlier run: no need to read the file again.
        extraction.ok = true;
        extraction.text = known.toString();
    } else {
        extraction = extractText(path);
    }
    if (!extraction.ok) {
        log(3, QStringLiteral("cannot analyse %1: %2").arg(path, extraction.error));
        send(QStringLiteral("processed"), { { "id", id }, { "status", failureStatus } });
        return;
    }
    if (extraction.cut)
        log(2, QStringLiteral("%1: text cut after %2 bytes").arg(path).arg(encodedSize(extraction.text)));

    QJsonObject properties = QJsonObject::fromVariantMap(extraction.properties);
    const QString type = documentType(extraction.text);
    properties.insert(QStringLiteral("type"), type);
    const QString language = m_languages.guess(extraction.text);
    properties.insert(QStringLiteral("language"), language);
    QJsonArray tags;
    for (const FoundTag& tag : findTags(extraction.text, m_companies, language, type)) {
        tags.append(
            QJsonObject { { "name", tag.name }, { "type", tag.type }, { "aggregateId", tag.aggregateId } });
    }
    QJsonObject update { { "id", id }, { "properties", properties }, { "tags", tags } };
    if (!known.isString())
        update.insert(QStringLiteral("content"), extraction.text);
    const bool sent = send(QStringLiteral("update"), update);
    send(QStringLiteral("processed"), { { "id", id }, { "status", sent ? successStatus : failureStatus } });
}

// Test mode: answers with the messages of a JSON file (an array of envelopes), each payload
// given the request's id unless it names one.
void Engine::sendScript(const QJsonValue& id)
{
    QFile file(qEnvironmentVariable("VAJ_DIZEZ_SCRIPT"));
    const QJsonArray script
        = file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).array() : QJsonArray();
    for (const QJsonValue& message : script) {
        const QString type = message.toObject().value(QStringLiteral("type")).toString();
        QJsonObject payload = message.toObject().value(type).toObject();
        if (!payload.contains(QStringLiteral("id")))
            payload.insert(QStringLiteral("id"), id);
        send(type, payload);
    }
}

bool Engine::send(const QString& type, const QJsonObject& payload)
{
    const QByteArray frame = vaj::kelo::MessageDispatcher::encodeMessage(type, payload);
    // The driver drops the connection on a frame beyond its limit; the text cap keeps every
    // message far below it, and this holds should that ever change.
    if (frame.size() > vaj::kelo::MessageDispatcher::maxFrameSize)
        return false;
    m_socket.write(frame);
    m_socket.flush();
    return true;
}

void Engine::log(int level, const QString& message)
{
    send(QStringLiteral("log"),
        { { "logger", QStringLiteral("dizez") }, { "level", level }, { "message", message } });
}

} // namespace vaj::dizez
