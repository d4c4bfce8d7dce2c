#pragma once

// A navigator that records where it was sent and reports each navigation at once.

#include "vaj/ui/navigator.h"

#include <QList>
#include <QObject>
#include <QUrl>

namespace test {

class FakeNavigator : public QObject, public vaj::ui::Navigator
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::Navigator)
public:
    void navigateTo(const QUrl& url) override
    {
        urls.append(url);
        emit navigated(url);
    }
    void navigateBack() override { ++backSteps; }

    QList<QUrl> urls;
    int backSteps = 0;

Q_SIGNALS:
    void navigated(const QUrl& url) override;
};

} // namespace test
