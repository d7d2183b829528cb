#pragma once

#include "support/testfiles.h"
#include "support/testpaths.h"

#include "foundation/tracking/ganalytics.h"
#include "keymapping/model/keymapstore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QMessageBox>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>

namespace EditorTest {

// Answers every modal message box that opens while it lives with the chosen
// button (OK when the box has no such button) and keeps the texts, in order.
class BoxAnswerer : public QObject
{
public:
    explicit BoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Yes)
        : m_answer(answer)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() { poll(); });
        m_timer.start();
    }
    void setAnswer(QMessageBox::StandardButton answer) { m_answer = answer; }
    // A hook that runs inside the box's own loop before it is answered.
    void setBeforeAnswer(std::function<void()> fn) { m_before = std::move(fn); }
    QStringList texts;

private:
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box->property("answered").toBool())
            return;
        box->setProperty("answered", true);
        texts << box->text();
        if (m_before) {
            auto fn = std::move(m_before);
            m_before = nullptr;
            fn();
        }
        QAbstractButton *button = box->button(m_answer);
        if (!button)
            button = box->button(QMessageBox::Ok);
        if (button)
            button->click();
    }
    QMessageBox::StandardButton m_answer;
    std::function<void()> m_before;
    QTimer m_timer;
};

// Names of the usage events queued since the last call (action, with "_value"
// for counted events).
inline QStringList takeEventNames()
{
    static int seen = 0;
    const auto queue = GAnalytics::instance()->worker()->queue();
    QStringList names;
    for (int i = seen; i < queue.size(); ++i)
        names << queue.at(i).payload.value("events").toArray().first().toObject().value("name").toString();
    seen = queue.size();
    return names;
}

inline QString fixtureText(const QString &name)
{
    return QString::fromUtf8(QuibTest::readFile(QuibTest::fixturePath(name)));
}

// Places a key-map file of the store: "user", "cloud" or "default".
inline void placeKeyMap(const QString &model, const QString &package, const QString &kind, const QByteArray &json)
{
    QString path;
    if (kind == "default")
        path = getAppKeyMappingBasePath(package) + "/default.json";
    else
        path = getAppKeyMappingPath(model, package) + "/" + kind + ".json";
    QuibTest::writeFile(path, json);
}

inline void removeKeyMaps(const QString &package)
{
    QDir(getAppKeyMappingBasePath(package)).removeRecursively();
}

// A frame of ffmpeg's test picture, as a phone screenshot file.
inline QString makeScreenshot(const QString &path, int w, int h)
{
    QProcess p;
    p.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", QString("testsrc2=size=%1x%2").arg(w).arg(h),
                       "-frames:v", "1", path});
    p.waitForFinished(20000);
    return path;
}

} // namespace EditorTest
