#pragma once

// Doubles of what the welcome wizard meets: storage locations and the watched-folder factory on
// the user-interface thread, and the sync plug-in's form service with its two forms.

#include "tests/support/ui/fakeplugincontext.h"
#include "vaj/core/services.h"
#include "vaj/core/storagelocation.h"
#include "vaj/core/storagelocationfactory.h"
#include "vaj/network/sync/ui/createaccountform.h"
#include "vaj/network/sync/ui/loginform.h"
#include "vaj/network/sync/ui/syncforms.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <vector>

namespace test {

class FakeLocation : public QObject, public vaj::core::StorageLocation
{
    Q_OBJECT
    Q_INTERFACES(vaj::core::StorageLocation)
public:
    FakeLocation(const QString& name, int status = Available, QObject* parent = nullptr)
        : QObject(parent)
        , m_status(status)
    {
        setProperty("name", name);
        setProperty("description", QStringLiteral("/home/user/") + name);
        QImage icon(64, 48, QImage::Format_ARGB32);
        icon.fill(Qt::darkYellow);
        setProperty("icon", QVariant::fromValue(QPixmap::fromImage(icon)));
    }

    QObject* asQObject() override { return this; }
    int status() override { return m_status; }
    void activate() override { ++activations; }
    bool repair(const vaj::core::RepairPrompts&) override { return false; }
    void disconnect() override { ++disconnects; }
    QAction* configureAction() override { return nullptr; }

    int activations = 0;
    int disconnects = 0;

Q_SIGNALS:
    void statusChanged();

private:
    int m_status;
};

// A factory whose create runs the test's choice: register a new location, hand back a known one,
// or cancel (null).
class FakeFactory : public QObject, public vaj::core::StorageLocationFactory
{
    Q_OBJECT
    Q_INTERFACES(vaj::core::StorageLocationFactory)
public:
    explicit FakeFactory(const QString& id = QStringLiteral("WatchedFolder"), QObject* parent = nullptr)
        : QObject(parent)
    {
        setProperty("id", id);
    }

    vaj::core::StorageLocation* create(QWidget* parent) override
    {
        ++creates;
        createParent = parent;
        return choose ? choose() : nullptr;
    }
    bool openDocument(const vaj::model::Document&) override { return false; }
    bool canCreate(QString& reason) override
    {
        if (refusal.isEmpty())
            return true;
        reason = refusal;
        return false;
    }

    std::function<vaj::core::StorageLocation*()> choose;
    QString refusal;
    int creates = 0;
    QWidget* createParent = nullptr;
};

class FakeCreateAccountForm : public QWidget, public vaj::network::sync::ui::CreateAccountForm
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::ui::CreateAccountForm)
public:
    using QWidget::QWidget;
    void createAccount() override { ++submits; }
    QWidget* asWidget() override { return this; }
    void focus() override { }
    int submits = 0;
Q_SIGNALS:
    void processing(bool running);
    void finished(const QString& email);
};

class FakeLoginForm : public QWidget, public vaj::network::sync::ui::LoginForm
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::ui::LoginForm)
public:
    using QWidget::QWidget;
    void login() override { ++submits; }
    void focus() override { }
    QWidget* asWidget() override { return this; }
    int submits = 0;
Q_SIGNALS:
    void processing(bool running);
    void finished();
};

class FakeSyncForms : public QObject, public vaj::network::sync::ui::SyncForms
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::ui::SyncForms)
public:
    QWidget* createForm(int formType, QWidget* parent) override
    {
        if (formType == CreateAccountFormType)
            return createAccountForms.emplace_back(new FakeCreateAccountForm(parent));
        if (formType == LoginFormType)
            return loginForms.emplace_back(new FakeLoginForm(parent));
        return nullptr;
    }
    std::vector<FakeCreateAccountForm*> createAccountForms;
    std::vector<FakeLoginForm*> loginForms;
};

} // namespace test
