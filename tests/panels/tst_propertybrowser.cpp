/*
 * Tests the property browser in three layers: a manager that creates properties and holds their
 * values, a tree that shows them as rows, and a factory that supplies an editor for the current
 * row. Values flow from setValue or an editor into the manager, which signals the change and
 * updates both the row and an open editor. Compound values such as points and colours have one
 * sub-property per channel, and parent and channels are kept in step. The tests also destroy the
 * objects in various orders, because each of them has to cope with another one going first.
 */
#include "panels/propertybrowser/qtcoloreditor.h"
#include "panels/propertybrowser/qttreepropertybrowser.h"
#include "panels/propertybrowser/qtvariantproperty.h"

#include "support/testmain.h"

#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <climits>
#include <memory>

namespace {

using Change = QPair<QString, QVariant>;

// Records valueChanged as (property name, value), in order.
struct Recorder
{
    // The connection has no context object and captures this, so it isn't cut when the Recorder
    // ends. The manager must not change a value after that.
    explicit Recorder(QtVariantPropertyManager *m)
    {
        QObject::connect(m, &QtVariantPropertyManager::valueChanged, [this](QtProperty *p, const QVariant &v) {
            changes.append({p->propertyName(), v});
        });
    }
    QList<Change> changes;
};

// Finds a direct sub-property by name, such as "x" of a point or "Alpha" of a colour, and gives
// null if there is none.
QtVariantProperty *channel(QtProperty *parent, const QString &name)
{
    const QList<QtProperty *> subs = parent->subProperties();
    for (QtProperty *p : subs) {
        if (p->propertyName() == name)
            return static_cast<QtVariantProperty *>(p);
    }
    return nullptr;
}

// Answers the next modal dialog from the event loop: hands it to fn.
void whenModal(std::function<void(QWidget *)> fn)
{
    // Polling works because the timer also fires inside the dialog's own event loop, while the
    // call that opened it is still waiting. Call this before opening the dialog.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, fn]() {
        if (QWidget *w = QApplication::activeModalWidget()) {
            // Stopped before fn runs, since fn may let events through and a second timeout would
            // call it again. The timer is deleted later because this code runs inside its own
            // signal, and deleting it here would destroy the lambda in use.
            timer->stop();
            timer->deleteLater();
            fn(w);
        }
    });
    timer->start();
}

} // namespace

// Each test builds its own manager and, where rows are needed, its own factory and browser, so no
// property or open editor is shared between tests.
class TestPropertyBrowser : public QObject
{
    Q_OBJECT
private slots:
    void values_data();
    void values();
    void enumNames();
    void subPropertiesSignalChildThenParent();
    void noSignalForUnchangedValue();
    void rowsFollowTheModel();
    void subPropertyLoopsAreRefused();
    void clearRemovesRows();
    void destructionInAnyOrder_data();
    void destructionInAnyOrder();
    void editorsHaveNoRangeAndWriteThrough();
    void colourDialogGivesOpaqueColours();
};

void TestPropertyBrowser::values_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QVariant>("expected");
    // What QVariant::toString makes of the stored value, which also shows the type it was stored
    // as.
    QTest::addColumn<QString>("asText");

    QTest::newRow("int negative") << int(QVariant::Int) << QVariant(-5) << QVariant(-5) << "-5";
    QTest::newRow("int beyond 99") << int(QVariant::Int) << QVariant(299) << QVariant(299) << "299";
    // Input is converted to the type of the property: the text "2000" is stored as an int.
    QTest::newRow("int from text") << int(QVariant::Int) << QVariant("2000") << QVariant(2000) << "2000";
    QTest::newRow("double keeps precision")
        << int(QVariant::Double) << QVariant(12.345678) << QVariant(12.345678) << "12.345678";
    QTest::newRow("double beyond 100") << int(QVariant::Double) << QVariant(100.5) << QVariant(100.5) << "100.5";
    QTest::newRow("string") << int(QVariant::String) << QVariant("<b>Door</b>") << QVariant("<b>Door</b>")
                            << "<b>Door</b>";
    QTest::newRow("bool") << int(QVariant::Bool) << QVariant(true) << QVariant(true) << "true";
    // QVariant has no text form for a QPointF, hence the empty string.
    QTest::newRow("point") << int(QVariant::PointF) << QVariant(QPointF(-100, 25.5)) << QVariant(QPointF(-100, 25.5))
                           << "";
    // A colour with transparency is written as #AARRGGBB, an opaque one as #RRGGBB, so the alpha
    // of 0 comes first here.
    QTest::newRow("colour transparent") << int(QVariant::Color) << QVariant(QColor(255, 255, 255, 0))
                                        << QVariant(QColor(255, 255, 255, 0)) << "#00ffffff";
    QTest::newRow("colour from name") << int(QVariant::Color) << QVariant("#101010") << QVariant(QColor(16, 16, 16))
                                      << "#101010";
    // Text that isn't a colour ends up as opaque black rather than as an invalid colour.
    QTest::newRow("colour not a name") << int(QVariant::Color) << QVariant("nonsense") << QVariant(QColor(0, 0, 0))
                                       << "#000000";
}

void TestPropertyBrowser::values()
{
    QFETCH(int, type);
    QFETCH(QVariant, input);
    QFETCH(QVariant, expected);
    QFETCH(QString, asText);

    QtVariantPropertyManager manager;
    QtVariantProperty *p = manager.addProperty(type, "row");
    QVERIFY(p);
    p->setValue(input);
    QCOMPARE(p->value(), expected);
    QCOMPARE(p->valueType(), type);
    QCOMPARE(p->value().toString(), asText);
}

void TestPropertyBrowser::enumNames()
{
    QtVariantPropertyManager manager;
    QtVariantProperty *p = manager.addProperty(QtVariantPropertyManager::enumTypeId(), "Type");
    // An enum property has its own type id when created, but its value is a plain int: the index
    // into enumNames.
    QCOMPARE(p->valueType(), int(QVariant::Int));
    // Without names there is nothing to point at, so the index is -1. Setting the names moves it
    // to 0, the first entry.
    QCOMPARE(p->value().toInt(), -1);
    p->setAttribute("enumNames", QStringList{"Hold Down & Up", "Just Tap"});
    QCOMPARE(p->attributeValue("enumNames").toStringList(), (QStringList{"Hold Down & Up", "Just Tap"}));
    QCOMPARE(p->value().toInt(), 0);
    p->setValue(1);
    QCOMPARE(p->value().toInt(), 1);
    QCOMPARE(manager.valueText(p), QString("Just Tap"));
    // Indexes outside the names are refused, the value stays.
    p->setValue(2);
    // -1 was the value before there were names, but it can't be set again once there are some.
    p->setValue(-1);
    QCOMPARE(p->value().toInt(), 1);
    // Groups hold no value.
    QtVariantProperty *g = manager.addProperty(QtVariantPropertyManager::groupTypeId(), "Group");
    g->setValue(3);
    // A group ignores setValue and keeps returning an invalid QVariant.
    QVERIFY(!g->value().isValid());
    // An unsupported type gives null instead of a property, so callers that pass a variable type
    // have to check the result.
    QVERIFY(!manager.addProperty(QVariant::Rect, "unsupported"));
}

void TestPropertyBrowser::subPropertiesSignalChildThenParent()
{
    QtVariantPropertyManager manager;
    QtVariantProperty *pos = manager.addProperty(QVariant::PointF, "Position %");
    QtVariantProperty *colour = manager.addProperty(QVariant::Color, "Color 1");
    QCOMPARE(pos->subProperties().size(), 2);
    QCOMPARE(colour->subProperties().size(), 4);
    // Created after the properties, so changes made while setting them up are not recorded.
    Recorder rec(&manager);

    channel(pos, "y")->setValue(75.0);
    // The channel is reported first and the parent second, already rebuilt from its channels: y
    // becomes 75 and x is still 0, which gives (0, 75).
    QCOMPARE(rec.changes, (QList<Change>{{"y", 75.0}, {"Position %", QPointF(0, 75)}}));
    QCOMPARE(pos->value().toPointF(), QPointF(0, 75));

    rec.changes.clear();
    channel(colour, "Alpha")->setValue(0);
    // A new colour is opaque black, so setting Alpha to 0 leaves the other channels at 0 and gives
    // #00000000.
    QCOMPARE(rec.changes, (QList<Change>{{"Alpha", 0}, {"Color 1", QColor(0, 0, 0, 0)}}));
    QCOMPARE(colour->value().toString(), QString("#00000000"));
    // Channels are bytes.
    channel(colour, "Red")->setValue(300);
    // 300 is beyond a byte and is clamped to 255 rather than wrapped, which would have given 44.
    QCOMPARE(colour->value().value<QColor>().red(), 255);

    // A parent set from outside brings its channels along, channels first.
    rec.changes.clear();
    // Only x differs from the current (0, 75), so just x and the parent are reported and the
    // unchanged y stays silent. With y signalled as well, the list would have three entries.
    pos->setValue(QPointF(30, 75));
    QCOMPARE(rec.changes, (QList<Change>{{"x", 30.0}, {"Position %", QPointF(30, 75)}}));
    QCOMPARE(channel(pos, "x")->value().toDouble(), 30.0);
}

void TestPropertyBrowser::noSignalForUnchangedValue()
{
    QtVariantPropertyManager manager;
    QtVariantProperty *d = manager.addProperty(QVariant::Double, "Range %");
    QtVariantProperty *c = manager.addProperty(QVariant::Color, "Offset 1");
    QtVariantProperty *s = manager.addProperty(QVariant::String, "Description");
    d->setValue(12.5);
    c->setValue("#101010");
    s->setValue("memo");
    Recorder rec(&manager);
    d->setValue(12.5);
    // The comparison is made on the converted value: the text "#101010" set above and QColor(16,
    // 16, 16) are the same colour, since hex 10 is 16. The Green channel set to 16 below is
    // likewise no change.
    c->setValue(QColor(16, 16, 16));
    s->setValue("memo");
    channel(c, "Green")->setValue(16);
    QVERIFY(rec.changes.isEmpty());
}

void TestPropertyBrowser::rowsFollowTheModel()
{
    QtVariantPropertyManager manager;
    QtVariantEditorFactory factory;
    QtTreePropertyBrowser browser;
    // Ties the editors to the manager's properties for this browser; the manager itself knows
    // nothing of the factory.
    browser.setFactoryForManager(&manager, &factory);
    QtVariantProperty *group = manager.addProperty(QtVariantPropertyManager::groupTypeId(), "Sampling point 1");
    QtVariantProperty *point = manager.addProperty(QVariant::PointF, "Point %");
    group->addSubProperty(point);
    QtBrowserItem *item = browser.addProperty(group);
    // Adding a property that is already at the top level returns its existing item and makes no
    // second row.
    QCOMPARE(browser.addProperty(group), item);
    QCOMPARE(browser.topLevelItems().size(), 1);
    QCOMPARE(item->children().size(), 1);
    QCOMPARE(item->children().at(0)->children().size(), 2); // x, y
    // Going down to y and back up through parent() leads to the point, so items are linked in both
    // directions.
    QCOMPARE(item->children().at(0)->children().at(1)->parent()->property(), point);

    // Added after showing: the row appears under every occurrence.
    QtVariantProperty *colour = manager.addProperty(QVariant::Color, "Color 1");
    group->addSubProperty(colour);
    QCOMPARE(item->children().size(), 2);
    QCOMPARE(item->children().at(1)->property(), colour);

    // The tree widget mirrors the items by position: top-level row 0 is the group, and its child 1
    // is the colour added last.
    QTreeWidgetItem *row = browser.treeWidget()->topLevelItem(0)->child(1);
    colour->setValue("#ff0000");
    // Column 1 holds the value as text, for a colour as [red, green, blue] (alpha). It has to
    // follow the model although no editor is open.
    QCOMPARE(row->text(1), QString("[255, 0, 0] (255)"));
    browser.setExpanded(item->children().at(0), false);
    QVERIFY(!browser.isExpanded(item->children().at(0)));
    browser.setCurrentItem(item->children().at(1));
    QVERIFY(browser.currentItem());
    QCOMPARE(browser.currentItem()->property(), colour);

    colour->setEnabled(false);
    QVERIFY(!(row->flags() & Qt::ItemIsEnabled));
    // Disabling the colour also disables the rows of its channels; otherwise it could still be
    // edited through them.
    QVERIFY(!(row->child(0)->flags() & Qt::ItemIsEnabled));

    // This takes the colour's tree row away, so the row pointer must not be used from here on.
    group->removeSubProperty(colour);
    QCOMPARE(item->children().size(), 1);
    QCOMPARE(browser.treeWidget()->topLevelItem(0)->childCount(), 1);
}

void TestPropertyBrowser::subPropertyLoopsAreRefused()
{
    QtVariantPropertyManager manager;
    QtVariantProperty *a = manager.addProperty(QtVariantPropertyManager::groupTypeId(), "a");
    QtVariantProperty *b = manager.addProperty(QtVariantPropertyManager::groupTypeId(), "b");
    a->addSubProperty(b);
    // With b already under a, this would close the loop a, b, a, and building the rows would not
    // end. The next calls try a property under itself and the same child twice. Each is ignored,
    // so a keeps exactly one b.
    b->addSubProperty(a);
    a->addSubProperty(a);
    a->addSubProperty(b);
    QCOMPARE(a->subProperties(), QList<QtProperty *>{b});
    QVERIFY(b->subProperties().isEmpty());
}

void TestPropertyBrowser::clearRemovesRows()
{
    QtVariantPropertyManager manager;
    QtVariantEditorFactory factory;
    QtTreePropertyBrowser browser;
    browser.setFactoryForManager(&manager, &factory);
    QtVariantProperty *a = manager.addProperty(QVariant::PointF, "a");
    QtVariantProperty *b = manager.addProperty(QVariant::Int, "b");
    browser.addProperty(a);
    browser.addProperty(b);

    // Clears the view only. The manager still has both properties, which is why they can be added
    // again below.
    browser.clear();
    QVERIFY(browser.topLevelItems().isEmpty());
    QCOMPARE(browser.treeWidget()->topLevelItemCount(), 0);
    QVERIFY(manager.hasProperty(a)); // the properties stay

    browser.addProperty(a);
    browser.addProperty(b);
    // This removes the properties themselves, and the browser drops their rows with them. The
    // pointers a and b must not be used afterwards.
    manager.clear();
    QVERIFY(manager.properties().isEmpty());
    QVERIFY(browser.topLevelItems().isEmpty());
    QCOMPARE(browser.treeWidget()->topLevelItemCount(), 0);
}

void TestPropertyBrowser::destructionInAnyOrder_data()
{
    QTest::addColumn<QString>("order"); // b browser, f factory, m manager, p a property
    // Each letter is one step, so "fpbm" destroys the factory, then the text property, the browser
    // and the manager. Where p occurs it comes before m, as the property has to be there to be
    // deleted.
    for (const char *order : {"bfm", "mfb", "fmb", "mbf", "pbfm", "fpbm"})
        QTest::newRow(order) << QString(order);
}

void TestPropertyBrowser::destructionInAnyOrder()
{
    QFETCH(QString, order);
    // The browser has both a parent widget and a unique_ptr. host is declared first and so
    // destroyed last; by then the unique_ptr has deleted the browser, which removes it from its
    // parent.
    QWidget host;
    auto manager = std::make_unique<QtVariantPropertyManager>();
    auto factory = std::make_unique<QtVariantEditorFactory>();
    auto browser = std::make_unique<QtTreePropertyBrowser>(&host);
    browser->setFactoryForManager(manager.get(), factory.get());
    QtVariantProperty *group = manager->addProperty(QtVariantPropertyManager::groupTypeId(), "group");
    QtVariantProperty *colour = manager->addProperty(QVariant::Color, "colour");
    QtVariantProperty *text = manager->addProperty(QVariant::String, "text");
    group->addSubProperty(colour);
    group->addSubProperty(text);
    browser->addProperty(group);
    browser->addProperty(text); // shown twice
    host.show();
    // An open editor takes part too.
    browser->setCurrentItem(browser->topLevelItems().at(0)->children().at(1));
    // Making a row current is enough to open its editor. The line edit belongs to the text
    // property, so it is open when that property, its manager or the factory goes.
    QVERIFY(browser->treeWidget()->findChild<QLineEdit *>());

    for (const QChar c : order) {
        if (c == 'b')
            browser.reset();
        else if (c == 'f')
            factory.reset();
        else if (c == 'm')
            manager.reset();
        else if (c == 'p')
            delete text;
        // No event loop runs here, so objects passed to deleteLater would otherwise pile up until
        // the end. Flushing after each step makes them go in the order under test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // text was shown twice, inside the group and at the top level. Its deletion has to remove
        // the top-level row, which leaves just the group.
        if (browser && c == 'p')
            QCOMPARE(browser->topLevelItems().size(), 1);
    }
}

void TestPropertyBrowser::editorsHaveNoRangeAndWriteThrough()
{
    QtVariantPropertyManager manager;
    QtVariantEditorFactory factory;
    QtTreePropertyBrowser browser;
    browser.setFactoryForManager(&manager, &factory);
    QtVariantProperty *delay = manager.addProperty(QVariant::Int, "Release delay");
    QtVariantProperty *pos = manager.addProperty(QVariant::PointF, "Position %");
    browser.addProperty(delay);
    QtBrowserItem *posItem = browser.addProperty(pos);
    browser.show();

    browser.setCurrentItem(browser.topLevelItems().at(0));
    auto *spin = browser.treeWidget()->findChild<QSpinBox *>();
    QVERIFY(spin);
    // A plain QSpinBox accepts 0 to 99 and would clamp both the -5 and the 299 used below.
    QCOMPARE(spin->minimum(), INT_MIN);
    QCOMPARE(spin->maximum(), INT_MAX);
    spin->setValue(-5);
    // The editor writes to the property on each change, without waiting for Enter or for the focus
    // to move.
    QCOMPARE(delay->value().toInt(), -5);
    // A value set from elsewhere shows in the open editor.
    delay->setValue(299);
    QCOMPARE(spin->value(), 299);

    // Opens the editor of the x channel, not of the point as a whole, so the change has to travel
    // up to the parent: x of 100.5 gives (100.5, 0).
    browser.setCurrentItem(posItem->children().at(0));
    auto *dspin = browser.treeWidget()->findChild<QDoubleSpinBox *>();
    QVERIFY(dspin);
    // A plain QDoubleSpinBox stops at 99.99, which would cut off the 100.5.
    QVERIFY(dspin->minimum() < -1e300 && dspin->maximum() > 1e300);
    dspin->setValue(100.5);
    QCOMPARE(pos->value().toPointF(), QPointF(100.5, 0));
}

void TestPropertyBrowser::colourDialogGivesOpaqueColours()
{
    QtVariantPropertyManager manager;
    QtVariantEditorFactory factory;
    QtTreePropertyBrowser browser;
    browser.setFactoryForManager(&manager, &factory);
    QtVariantProperty *colour = manager.addProperty(QVariant::Color, "Color 1");
    colour->setValue(QColor(255, 255, 255, 0)); // the unset colour of a finger print
    browser.addProperty(colour);
    browser.show();
    browser.setCurrentItem(browser.topLevelItems().at(0));
    auto *editor = browser.treeWidget()->findChild<QtColorEditor *>();
    QVERIFY(editor);

    // Starts as true so that the last check also fails if the dialog never appears and the lambda
    // doesn't run.
    bool alphaOffered = true;
    whenModal([&](QWidget *w) {
        auto *dialog = qobject_cast<QColorDialog *>(w);
        QVERIFY(dialog);
        alphaOffered = dialog->testOption(QColorDialog::ShowAlphaChannel);
        // Hands the dialog a fully transparent colour. As it offers no alpha channel, the result
        // is opaque: 10, 20, 30 in hex is #0a141e, and the six-digit form shows an alpha of 255.
        dialog->setCurrentColor(QColor(10, 20, 30, 0));
        dialog->accept();
    });
    editor->findChild<QToolButton *>()->click();
    // Keeps events running until the colour arrives or the time is up, so the test holds whether
    // the click waits for the dialog or returns at once.
    QTRY_COMPARE(colour->value().toString(), QString("#0a141e"));
    QVERIFY(!alphaOffered);
}

QUIB_TEST_MAIN(TestPropertyBrowser)
#include "tst_propertybrowser.moc"
