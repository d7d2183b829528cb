#include "mousetap.h"

#include <QDebug>
#include <QWindow>

namespace {

class UnavailableMouseTap : public MouseTap
{
public:
    explicit UnavailableMouseTap(const QString &platform)
    {
        qWarning().noquote() << "cursor capture is not available on the" << platform
                             << "platform: the pointer is not held in the picture and its speed is not changed";
    }
    void initialize() override {}
    void shutdown() override {}
    void grabCursor(QRect, bool) override {}
    QRect screenRect(QWindow *window, const QRect &area) override
    {
        // This still answers without capture: 10,20 in a window at 100,100 gives 110,120, size
        // unchanged.
        if (!window || !window->isVisible())
            return QRect();
        return QRect(window->mapToGlobal(area.topLeft()), area.size());
    }
};

} // namespace

MouseTap::~MouseTap() = default;

MouseTap *MouseTap::getInstance()
{
    static MouseTap *instance = nullptr;
    if (!instance)
        instance = createPlatformMouseTap();
    return instance;
}

MouseTap *MouseTap::createUnavailable(const QString &platform)
{
    return new UnavailableMouseTap(platform);
}
