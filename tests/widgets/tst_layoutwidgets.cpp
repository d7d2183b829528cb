/*
 * Checks the geometry, ownership and painting of three widget helpers: a container that keeps its
 * child at a width-to-height ratio, a layout that wraps items into rows, and a spinning progress
 * indicator. Each test builds its own widgets, drives them through resize, setGeometry or render,
 * and compares the result with pixel values worked out by hand. Deferred deletions are delivered
 * explicitly where a test needs to see that a widget is gone.
 */
#include "foundation/widgets/flowlayout.h"
#include "foundation/widgets/keepratiowidget.h"
#include "foundation/widgets/progressindicator.h"
#include "support/testmain.h"

#include <QAbstractEventDispatcher>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSpacerItem>

#include <limits>

namespace {

// A fixed size makes the size hint independent of style and font, so the positions expected from
// the layouts can be exact. The box belongs to the parent passed in.
QWidget *fixedBox(QWidget *parent, int w, int h)
{
    auto *box = new QWidget(parent);
    box->setFixedSize(w, h);
    return box;
}

} // namespace

class TestLayoutWidgets : public QObject
{
    Q_OBJECT
private slots:
    // The child gets the largest centred rectangle of the wanted ratio. At 0.5 in 1000x500 the
    // height limits: 500 * 0.5 = 250 wide, with (1000 - 250) / 2 = 375 on the left. At 4.0 the
    // width limits: 1000 / 4 = 250 high and 125 above. Zero, negative and non-finite ratios leave
    // the child filling the container.
    void keepRatio_data()
    {
        QTest::addColumn<QSize>("container");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QRect>("expected");
        const QRect fill(0, 0, 1000, 500);
        QTest::newRow("0.5: too wide") << QSize(1000, 500) << 0.5 << QRect(375, 0, 250, 500);
        QTest::newRow("4.0: too tall") << QSize(1000, 500) << 4.0 << QRect(0, 125, 1000, 250);
        QTest::newRow("same ratio") << QSize(1000, 500) << 2.0 << fill;
        QTest::newRow("-1 fills") << QSize(1000, 500) << -1.0 << fill;
        QTest::newRow("0 fills") << QSize(1000, 500) << 0.0 << fill;
        QTest::newRow("NaN ignored") << QSize(1000, 500) << std::numeric_limits<double>::quiet_NaN() << fill;
        QTest::newRow("inf ignored") << QSize(1000, 500) << std::numeric_limits<double>::infinity() << fill;
        QTest::newRow("zero height") << QSize(1000, 0) << 0.5 << QRect(0, 0, 1000, 0);
        QTest::newRow("zero width") << QSize(0, 500) << 0.5 << QRect(0, 0, 0, 500);
        // The width comes out as 0 but the child is still centred, hence x = 500.
        QTest::newRow("tiny ratio") << QSize(1000, 500) << 1e-30 << QRect(500, 0, 0, 500);
    }
    void keepRatio()
    {
        QFETCH(QSize, container);
        QFETCH(double, ratio);
        QFETCH(QRect, expected);
        KeepRatioWidget keep;
        auto *child = new QWidget;
        keep.setWidget(child);
        QCOMPARE(child->parentWidget(), &keep);
        keep.setWidthHeightRatio(float(ratio));
        keep.resize(container);
        keep.show();
        QCOMPARE(child->geometry(), expected);
    }

    void keepRatioPlacesOnRatioChangeAndAnnouncesAfterPlacing()
    {
        KeepRatioWidget keep;
        keep.setWidget(nullptr);
        QWidget *child = new QWidget;
        keep.setWidget(child);
        keep.resize(1000, 500);
        keep.show();

        QRect seenInSignal;
        QSize announced;
        // The child's geometry is recorded inside the signal handler, which shows that placing is
        // finished by the time resized is emitted. Listeners may therefore rely on the child's new
        // position.
        const auto connection = connect(&keep, &KeepRatioWidget::resized, this, [&](QSize size) {
            announced = size;
            seenInSignal = child->geometry();
        });
        keep.setWidthHeightRatio(0.5f);
        QCOMPARE(child->geometry(), QRect(375, 0, 250, 500));
        QCOMPARE(keep.widthHeightRatio(), 0.5f);

        keep.resize(600, 1000);
        QCOMPARE(announced, QSize(600, 1000));
        QCOMPARE(seenInSignal, QRect(50, 0, 500, 1000));

        // Within 1e-6 of the stored ratio nothing is placed again, even when
        // the child was moved meanwhile.
        child->setGeometry(1, 2, 3, 4);
        // The sum is a different float from 0.5, so this really tests the tolerance and not plain
        // equality. The NaN that follows must leave the stored ratio alone.
        keep.setWidthHeightRatio(0.5f + 1e-7f);
        QCOMPARE(child->geometry(), QRect(1, 2, 3, 4));
        keep.setWidthHeightRatio(std::numeric_limits<float>::quiet_NaN());
        QCOMPARE(keep.widthHeightRatio(), 0.5f);
        keep.setWidthHeightRatio(1.0f);
        QCOMPARE(child->geometry(), QRect(0, 200, 600, 600));

        // A child deleted elsewhere is forgotten.
        disconnect(connection);
        // The handler reads the child's geometry on each resize, so it has to be disconnected
        // before the child is deleted. The resize afterwards passes if the container no longer
        // touches the old pointer.
        delete child;
        keep.resize(600, 600);
    }

    // An item moves to the next row when its right edge would cross the margin. At width 250 the
    // third would span 223 to 323, beyond 247, so it starts again at x = 3 and y = 3 + 20 + 5 =
    // 28; the height is 28 + 20 + 3 = 51. An item wider than the row is still placed, alone in its
    // row.
    void flowLayoutWraps_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<QPoint>>("positions");
        QTest::addColumn<int>("height");
        // Three 100x20 items, margin 3, spacing 10 across and 5 down.
        QTest::newRow("all on one row") << 400 << QList<QPoint>{{3, 3}, {113, 3}, {223, 3}} << 26;
        QTest::newRow("two rows") << 250 << QList<QPoint>{{3, 3}, {113, 3}, {3, 28}} << 51;
        QTest::newRow("narrower than one item") << 50 << QList<QPoint>{{3, 3}, {3, 28}, {3, 53}} << 76;
    }
    void flowLayoutWraps()
    {
        QFETCH(int, width);
        QFETCH(QList<QPoint>, positions);
        QFETCH(int, height);
        QWidget container;
        auto *flow = new FlowLayout(&container, 3, 10, 5);
        QList<QWidget *> boxes;
        for (int i = 0; i < 3; ++i) {
            boxes << fixedBox(&container, 100, 20);
            flow->addWidget(boxes.last());
        }
        QVERIFY(flow->hasHeightForWidth());
        QCOMPARE(flow->heightForWidth(width), height);
        flow->setGeometry(QRect(0, 0, width, height));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(boxes.at(i)->geometry(), QRect(positions.at(i), QSize(100, 20)));
        // The minimum is one item plus the margins on both sides, 100 + 6 by 20 + 6, whatever the
        // number of items, since they can all be stacked.
        QCOMPARE(flow->minimumSize(), QSize(106, 26));
    }

    void flowLayoutSpacingAndItems()
    {
        FlowLayout empty(7, 2, 2);
        // Without items the margins alone remain, 7 + 7. Indexes out of range give null, which Qt
        // relies on to end its loops over a layout.
        QCOMPARE(empty.heightForWidth(300), 14);
        QCOMPARE(empty.count(), 0);
        QVERIFY(!empty.itemAt(0));
        QVERIFY(!empty.takeAt(-1));

        // setSpacing is honoured in both directions when no spacing was given.
        QWidget container;
        auto *flow = new FlowLayout(&container, 0, -1, -1);
        flow->setSpacing(8);
        QCOMPARE(flow->horizontalSpacing(), 8);
        QCOMPARE(flow->verticalSpacing(), 8);
        QWidget *a = fixedBox(&container, 50, 10);
        QWidget *b = fixedBox(&container, 50, 10);
        flow->addWidget(a);
        flow->addWidget(b);
        flow->setGeometry(QRect(0, 0, 200, 100));
        // The second box starts at 50 + 8 = 58. In a width of 80 it would reach 108, so it wraps
        // to y = 10 + 8 = 18.
        QCOMPARE(b->pos(), QPoint(58, 0));
        flow->setGeometry(QRect(0, 0, 80, 100));
        QCOMPARE(b->pos(), QPoint(0, 18));

        // Spacers and nested layouts have no widget to ask for a spacing.
        FlowLayout loose(0, -1, -1);
        loose.addItem(new QSpacerItem(10, 10));
        auto *inner = new QHBoxLayout;
        loose.addItem(inner);
        // With no parent and no widget to ask, the spacing stays at -1, and placing must count
        // that as none: the nested layout starts at x = 10, directly after the spacer, not at 9.
        QCOMPARE(loose.horizontalSpacing(), -1);
        QCOMPARE(loose.heightForWidth(15), 10);
        loose.setGeometry(QRect(0, 0, 100, 50));
        QCOMPARE(inner->geometry().topLeft(), QPoint(10, 0));
    }

    void clearLayout_data()
    {
        QTest::addColumn<bool>("deleteWidgets");
        QTest::newRow("keep widgets") << false;
        QTest::newRow("delete widgets") << true;
    }
    void clearLayout()
    {
        QFETCH(bool, deleteWidgets);
        QWidget container;
        auto *flow = new FlowLayout(&container, -1, -1, -1);
        QPointer<QWidget> outer = fixedBox(&container, 10, 10);
        QPointer<QWidget> nested = fixedBox(&container, 10, 10);
        QPointer<QHBoxLayout> inner = new QHBoxLayout;
        inner->addWidget(nested);
        flow->addWidget(outer);
        flow->addItem(inner);
        QCOMPARE(flow->count(), 2);

        // A null layout means the flow layout itself. The nested layout goes at once in both rows,
        // while the flag decides about the widgets, including those inside the nested layout; kept
        // ones stay children of the container.
        flow->clearLayout(nullptr, deleteWidgets);
        QCOMPARE(flow->count(), 0);
        QVERIFY(inner.isNull());
        // deleteLater takes effect only when its event is delivered, and no event loop runs here,
        // so the QPointers could not show the deletion without this call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(outer.isNull(), deleteWidgets);
        QCOMPARE(nested.isNull(), deleteWidgets);
        if (!deleteWidgets) {
            QCOMPARE(outer->parentWidget(), &container);
            QCOMPARE(nested->parentWidget(), &container);
        }

        // Another layout can be cleared through it as well.
        QHBoxLayout other;
        QPointer<QWidget> third = fixedBox(&container, 10, 10);
        other.addWidget(third);
        flow->clearLayout(&other, deleteWidgets);
        QCOMPARE(other.count(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(third.isNull(), deleteWidgets);
    }

    void progressIndicatorAnimation()
    {
        ProgressIndicator spinner;
        QCOMPARE(spinner.sizeHint(), QSize(20, 20));
        QCOMPARE(spinner.heightForWidth(33), 33);
        QCOMPARE(spinner.focusPolicy(), Qt::NoFocus);
        QCOMPARE(spinner.property("delay").toInt(), 40);
        // Asks the event dispatcher which timers belong to the spinner, so a timer that was leaked
        // by a second start or a change of delay would show up in the count.
        auto timers = [&] { return QAbstractEventDispatcher::instance()->registeredTimers(&spinner); };
        QVERIFY(timers().isEmpty());

        spinner.startAnimation();
        QCOMPARE(timers().size(), 1);
        QCOMPARE(timers().first().interval, 40);
        spinner.startAnimation();
        QCOMPARE(timers().size(), 1);

        // Changing the delay while running replaces the timer; while stopped it is only stored and
        // must not start the animation.
        spinner.setAnimationDelay(100);
        QCOMPARE(timers().size(), 1);
        QCOMPARE(timers().first().interval, 100);
        spinner.stopAnimation();
        QVERIFY(timers().isEmpty());
        spinner.setAnimationDelay(70);
        QVERIFY(timers().isEmpty());
        QCOMPARE(spinner.animationDelay(), 70);
    }

    // 20 x 20: outer radius 9, inner 3, capsules 2 wide and 6 long; the
    // darkest one points straight up from the centre (9, 9) at angle 0.
    void progressIndicatorPaints()
    {
        ProgressIndicator spinner;
        spinner.resize(20, 20);
        spinner.setColor(Qt::blue);
        // Together with rendering without the window background this leaves the white fill visible
        // wherever the spinner paints nothing, so white can stand for unpainted.
        spinner.setAttribute(Qt::WA_NoSystemBackground);
        auto paint = [&] {
            QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            spinner.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            return image;
        };
        const QColor white(Qt::white);
        QImage stopped = paint();
        QCOMPARE(stopped.pixelColor(9, 3), white);

        spinner.setDisplayedWhenStopped(true);
        const QImage image = paint();
        // The upper capsule covers x from 8 to 10 and y from 0 to 6, so pixel columns 8 and 9 are
        // inside while 7 and 10 are not. The colour limits leave room for smoothing at the edges.
        for (const QPoint &inside : {QPoint(8, 2), QPoint(9, 3), QPoint(9, 4)}) {
            const QColor c = image.pixelColor(inside);
            QVERIFY2(c.blue() > 200 && c.red() < 60, qPrintable(c.name()));
        }
        // Not beside the capsule, not inside the inner radius, not in the corners.
        for (const QPoint &outside :
             {QPoint(10, 2), QPoint(7, 2), QPoint(9, 7), QPoint(9, 9), QPoint(0, 0), QPoint(19, 19)})
            QCOMPARE(image.pixelColor(outside), white);
    }
};

QUIB_TEST_MAIN(TestLayoutWidgets)
#include "tst_layoutwidgets.moc"
