#pragma once

#include "keymapping/model/keymapobj.h"
#include "panels/propertybrowser/qttreepropertybrowser.h"
#include "panels/propertybrowser/qtvariantproperty.h"
#include "support/testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace PanelTest {

// The key map as the next load sees it: saved to a file and read back by a
// fresh document.
inline std::unique_ptr<KeyMapObj> reloaded(KeyMapObj &map)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("user.json");
    auto fresh = std::make_unique<KeyMapObj>();
    if (!map.save(path))
        return fresh;
    fresh->loadFromJson(QString::fromUtf8(QuibTest::readFile(path)));
    return fresh;
}

// The document's bytes, to compare before and after.
inline QByteArray savedBytes(KeyMapObj &map)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("user.json");
    return map.save(path) ? QuibTest::readFile(path) : QByteArray();
}

// The top-level row of a property tree with the given label.
template <typename Browser>
QtVariantProperty *row(Browser *browser, const QString &label)
{
    const QList<QtBrowserItem *> items = browser->topLevelItems();
    for (QtBrowserItem *i : items) {
        if (i->property()->propertyName() == label)
            return static_cast<QtVariantProperty *>(i->property());
    }
    return nullptr;
}

template <typename Browser>
QStringList rowLabels(Browser *browser)
{
    QStringList labels;
    const QList<QtBrowserItem *> items = browser->topLevelItems();
    for (QtBrowserItem *i : items)
        labels << i->property()->propertyName();
    return labels;
}

} // namespace PanelTest
