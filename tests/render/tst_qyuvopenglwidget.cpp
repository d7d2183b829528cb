/*
 * Feeds the widget frames made of four known colour quadrants and checks what it draws, samples
 * and refuses. A frame goes from rgbToYuv through render or renderFrame into the widget and is
 * read back with grabFramebuffer or the colour results; the drawn picture is set against both
 * yuvToRgbReference and the source colours. Sampling is limited by time, so FakeClock is installed
 * before the first frame where timing matters and is moved by hand. The widget has to be exposed
 * before a frame can be sampled, and the sampling signals arrive only when the event loop runs.
 */
#include "phonelink/render/qyuvopenglwidget.h"

#include "support/testmain.h"
#include "widgetframes.h"

#include <QMutex>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSignalSpy>

#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr int kTimeoutMs = 5000;

// Returns the widget only once its window is exposed, since before that it has no textures to
// fill. Null on a timeout, which callers check before use; the caller owns the widget.
std::unique_ptr<QYUVOpenGLWidget> shownWidget(const QSize &size)
{
    auto widget = std::make_unique<QYUVOpenGLWidget>();
    widget->resize(size);
    widget->show();
    if (!QTest::qWaitForWindowExposed(widget.get(), kTimeoutMs))
        return nullptr;
    return widget;
}

// The index order, top left, top right, bottom left, bottom right, has to match kCentres. The
// index is not checked and must be 0 to 3.
QColor quadrantColor(const Quadrants &q, int index)
{
    const QColor colors[4] = {q.topLeft, q.topRight, q.bottomLeft, q.bottomRight};
    return colors[index];
}

// Truncates, so 0.25 of a width of 63 is 15.75 and gives column 15. Coordinates must stay below 1:
// exactly 1 would be one past the last pixel.
QPoint at(const QImage &image, const QPointF &relative)
{
    return QPoint(int(relative.x() * image.width()), int(relative.y() * image.height()));
}

// Empty when every quadrant centre of the read-back is within the tolerances of
// the swscale reference and of the source colour.
QString checkQuadrants(const QImage &grab, const QImage &reference, const Quadrants &colors)
{
    for (int i = 0; i < 4; ++i) {
        // Each image is indexed by its own size, so a read-back of 160 x 120 can be set against a
        // reference of 64 x 48.
        const QRgb got = grab.pixel(at(grab, kCentres[i]));
        const QRgb ref = reference.pixel(at(reference, kCentres[i]));
        const QRgb source = quadrantColor(colors, i).rgb();
        // The reference converts the same YUV data, so 3 is enough there. The source colour has
        // also been through the conversion to YUV, which costs more, hence 8.
        if (colorDistance(got, ref) > 3 || colorDistance(got, source) > 8) {
            return QStringLiteral("quadrant %1: got %2 reference %3 source %4")
                .arg(i)
                .arg(got, 6, 16)
                .arg(ref & 0xffffff, 6, 16)
                .arg(source & 0xffffff, 6, 16);
        }
    }
    return {};
}

// The function from clock() keeps a pointer to this object: a change of now is seen at the next
// call, and the function must not be called once the object is gone.
struct FakeClock
{
    qint64 now = 1000;
    QYUVOpenGLWidget::Clock clock()
    {
        return [this] { return now; };
    }
};

} // namespace

// Qt Test runs a slot once for each row of its _data slot. A test that needs a widget makes its
// own, so texture counts, points and sampling times start afresh.
class TestQYUVOpenGLWidget : public QObject
{
    Q_OBJECT

private slots:
    void drawsFrameWhereItBelongs_data()
    {
        QTest::addColumn<QSize>("frameSize");
        QTest::addColumn<int>("padding");
        QTest::addColumn<QSize>("widgetSize");
        QTest::addColumn<bool>("rowByRow");
        QTest::newRow("padded rows") << QSize(64, 48) << 32 << QSize(64, 48) << false;
        // Neither side can be halved evenly for the chroma planes, so this row covers the rounding
        // of their size.
        QTest::newRow("odd size, unaligned rows") << QSize(63, 47) << 13 << QSize(63, 47) << false;
        // Both scaled rows keep the shape of the frame, 2.5 times here and 1.25 times for the
        // portrait one, so a quadrant centre stays at the same relative place.
        QTest::newRow("scaled up") << QSize(64, 48) << 16 << QSize(160, 120) << false;
        QTest::newRow("portrait phone") << QSize(72, 160) << 56 << QSize(90, 200) << false;
        QTest::newRow("row by row upload") << QSize(64, 48) << 24 << QSize(64, 48) << true;
    }
    void drawsFrameWhereItBelongs()
    {
        QFETCH(QSize, frameSize);
        QFETCH(int, padding);
        QFETCH(QSize, widgetSize);
        QFETCH(bool, rowByRow);

        auto widget = shownWidget(widgetSize);
        QVERIFY(widget);
        // Chosen before the first frame, so the whole upload takes this path; the picture expected
        // is the same either way.
        widget->setRowByRowUploadForTesting(rowByRow);
        const YuvFrame frame =
            rgbToYuv(quadrantImage(frameSize.width(), frameSize.height(), defaultQuadrants()), padding);
        QVERIFY(frame.width > 0);
        render(*widget, frame);

        const QImage grab = widget->grabFramebuffer();
        // The read-back is in device pixels: at a ratio of 2 a widget of 64 x 48 gives 128 x 96.
        QCOMPARE(grab.size(), widgetSize * widget->devicePixelRatioF());
        const QString error = checkQuadrants(grab, yuvToRgbReference(frame), defaultQuadrants());
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void texturesRecreatedOnlyOnSizeChange()
    {
        auto widget = shownWidget(QSize(80, 60));
        QVERIFY(widget);
        const YuvFrame first = rgbToYuv(quadrantImage(64, 48, defaultQuadrants()), 8);
        const YuvFrame second = rgbToYuv(quadrantImage(64, 48, otherQuadrants()), 8);
        const YuvFrame smaller = rgbToYuv(quadrantImage(32, 40, otherQuadrants()), 4);

        render(*widget, first);
        // The count goes up by one for a new frame size, not by one for each of the three planes.
        QCOMPARE(widget->textureCreateCount(), 1);
        // Same size but other colours: the textures are kept, yet their content must be replaced,
        // which the quadrant check below shows.
        render(*widget, second);
        render(*widget, second);
        QCOMPARE(widget->textureCreateCount(), 1);
        QString error = checkQuadrants(widget->grabFramebuffer(), yuvToRgbReference(second), otherQuadrants());
        QVERIFY2(error.isEmpty(), qPrintable(error));

        render(*widget, smaller);
        QCOMPARE(widget->textureCreateCount(), 2);
        QCOMPARE(widget->frameSize(), QSize(32, 40));
        error = checkQuadrants(widget->grabFramebuffer(), yuvToRgbReference(smaller), otherQuadrants());
        QVERIFY2(error.isEmpty(), qPrintable(error));
        render(*widget, smaller);
        QCOMPARE(widget->textureCreateCount(), 2);
    }

    void uploadRestoresUnpackState()
    {
        auto widget = shownWidget(QSize(64, 48));
        QVERIFY(widget);
        const YuvFrame frame = rgbToYuv(quadrantImage(64, 48, defaultQuadrants()), 20);
        render(*widget, frame);

        // Pixel store state belongs to the GL context, so the context has to be current for it to
        // be set or read. It is released before the next render.
        widget->makeCurrent();
        QOpenGLFunctions *gl = widget->context()->functions();
        // 2 differs from GL's default of 4, so the check below tells a restored value from one
        // merely reset to the default.
        gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
        widget->doneCurrent();

        render(*widget, frame);

        widget->makeCurrent();
        // Not a value GL would report, so a query that writes nothing fails the comparison.
        GLint rowLength = -1;
        GLint alignment = -1;
        gl->glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
        gl->glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        // Back to GL's default before the context is used again.
        gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        widget->doneCurrent();
        // 0 is GL's default and means rows as long as the uploaded width. A length left over from
        // the padded frame would skew the next upload made in this context.
        QCOMPARE(rowLength, 0);
        QCOMPARE(alignment, 2);
    }

    void yuvToRgb_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("u");
        QTest::addColumn<int>("v");
        QTest::addColumn<SampledColor>("expected");
        QTest::addColumn<bool>("fullRange");
        // Limited range: luma counts from 16 and chroma from 128, so all three terms are zero.
        QTest::newRow("black") << 16 << 128 << 128 << makeSampledColor(0, 0, 0) << false;
        // 1.164 x 219 = 254.9, truncated.
        QTest::newRow("white") << 235 << 128 << 128 << makeSampledColor(254, 254, 254) << false;
        // With the BT.601 factors luma gives 1.164 x 65 = 75.7. Red adds 1.596 x 112 and reaches
        // 254.4, cut to 254; green and blue come out just below zero and clamp to 0.
        QTest::newRow("red") << 81 << 90 << 240 << makeSampledColor(254, 0, 0) << false;
        // Only red and blue pass 255. Green is 278.2 - 0.813 x 127 - 0.391 x 127 = 125.3, so each
        // channel has to be clamped on its own, after the sum.
        QTest::newRow("all high clamps") << 255 << 255 << 255 << makeSampledColor(255, 125, 255) << false;
        // Luma is -18.6 here, but the negative chroma lifts green to 135.5. Clamping luma to zero
        // first would give 154.
        QTest::newRow("all low clamps") << 0 << 0 << 0 << makeSampledColor(0, 135, 0) << false;
        // Full range (JFIF): luma is the grey level itself.
        QTest::newRow("full range black") << 0 << 128 << 128 << makeSampledColor(0, 0, 0) << true;
        QTest::newRow("full range white") << 255 << 128 << 128 << makeSampledColor(255, 255, 255) << true;
        QTest::newRow("full range 16 is grey") << 16 << 128 << 128 << makeSampledColor(16, 16, 16) << true;
        // 76 + 1.402 x 127 = 254.05; 76 - 0.714136 x 127 - 0.344136 x -43 = 0.1; 76 + 1.772 x -43 = -0.2.
        QTest::newRow("full range red") << 76 << 85 << 255 << makeSampledColor(254, 0, 0) << true;
    }
    void yuvToRgb()
    {
        QFETCH(int, y);
        QFETCH(int, u);
        QFETCH(int, v);
        QFETCH(SampledColor, expected);
        QFETCH(bool, fullRange);
        QCOMPARE(QYUVOpenGLWidget::yuvToRgb(y, u, v, fullRange), expected);
    }

    // A full-range frame is drawn and sampled as full range: against libswscale's
    // full-range conversion and the source colours; read as limited range the
    // light quadrant would be off by about 20.
    void fullRangeFrames()
    {
        auto widget = shownWidget(QSize(64, 48));
        QVERIFY(widget);
        FakeClock clock;
        widget->setClockForTesting(clock.clock());
        widget->setColorSampleEnabled(true);
        for (int i = 0; i < 4; ++i)
            widget->addColorPoint(i, kCentres[i]);
        const YuvFrame frame = rgbToYuv(quadrantImage(64, 48, defaultQuadrants()), 7, true);
        const QImage reference = yuvToRgbReference(frame, true);
        // Guards the test itself: at (48, 36), the centre of the light quadrant, the two
        // conversions must differ by more than 10, or the tolerances below could not tell the
        // ranges apart.
        QVERIFY(colorDistance(reference.pixel(48, 36), yuvToRgbReference(frame, false).pixel(48, 36)) > 10);

        // The range is not among the arguments of renderFrame, so it has to be set before the
        // frame it applies to.
        widget->setFullRange(true);
        render(*widget, frame);
        const QString error = checkQuadrants(widget->grabFramebuffer(), reference, defaultQuadrants());
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (int i = 0; i < 4; ++i) {
            SampledColor color = 0;
            QVERIFY(widget->colorResult(i, color));
            const QRgb got = sampleRgb(color);
            const QRgb ref = reference.pixel(at(reference, kCentres[i]));
            QVERIFY2(colorDistance(got, ref) <= 3,
                     qPrintable(QString::number(got, 16) + " vs " + QString::number(ref, 16)));
        }

        // Back to limited range for a limited frame.
        widget->setFullRange(false);
        // Only the drawing is checked for this frame: the clock has not moved, so it falls in the
        // sampling period of the first one.
        const YuvFrame limited = rgbToYuv(quadrantImage(64, 48, otherQuadrants()), 7);
        render(*widget, limited);
        const QString back = checkQuadrants(widget->grabFramebuffer(), yuvToRgbReference(limited), otherQuadrants());
        QVERIFY2(back.isEmpty(), qPrintable(back));
    }

    void samplesRegisteredPoints_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QPoint>("texel");
        QTest::addColumn<int>("quadrant");
        // Comparisons with a NaN are false, so a plain range check can let it through; the last
        // row expects it to end at the first texel.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("origin is the first texel") << QPointF(0, 0) << QPoint(0, 0) << 0;
        QTest::newRow("one is the last texel") << QPointF(1, 1) << QPoint(63, 47) << 3;
        // 0 to 1 spans the first to the last texel, rounded: 0.9 x 63 = 56.7 gives 57 and 0.1 x 47
        // = 4.7 gives 5.
        QTest::newRow("top right") << QPointF(0.9, 0.1) << QPoint(57, 5) << 1;
        QTest::newRow("bottom left") << QPointF(0.2, 0.8) << QPoint(13, 38) << 2;
        // Each axis is clamped separately: -0.5 becomes 0 and 3.0 becomes 1, which is the bottom
        // left texel.
        QTest::newRow("outside clamps to edges") << QPointF(-0.5, 3.0) << QPoint(0, 47) << 2;
        QTest::newRow("outside clamps right") << QPointF(7.0, -2.0) << QPoint(63, 0) << 1;
        QTest::newRow("not a number is the edge") << QPointF(nan, nan) << QPoint(0, 0) << 0;
    }
    void samplesRegisteredPoints()
    {
        QFETCH(QPointF, point);
        QFETCH(QPoint, texel);
        QFETCH(int, quadrant);

        auto widget = shownWidget(QSize(64, 48));
        QVERIFY(widget);
        FakeClock clock;
        widget->setClockForTesting(clock.clock());
        widget->setColorSampleEnabled(true);
        widget->addColorPoint(7, point);
        widget->addColorPoint(8, QPointF(0.5, 0.5));
        const YuvFrame frame = rgbToYuv(quadrantImage(64, 48, defaultQuadrants()), 9);
        QSignalSpy spy(widget.get(), &QYUVOpenGLWidget::colorSimpleFinished);
        render(*widget, frame);

        SampledColor color = 0;
        // Id 9 was never registered, so there is no result for it even though a frame has been
        // sampled.
        QVERIFY(!widget->colorResult(9, color));
        QVERIFY(widget->colorResult(7, color));
        const QRgb got = sampleRgb(color);
        const QRgb ref = yuvToRgbReference(frame).pixel(texel);
        QVERIFY2(colorDistance(got, ref) <= 3,
                 qPrintable(QString::number(got, 16) + " vs " + QString::number(ref, 16)));
        QVERIFY2(colorDistance(got, quadrantColor(defaultQuadrants(), quadrant).rgb()) <= 8,
                 qPrintable(QString::number(got, 16)));
        QCOMPARE(widget->colorResults().size(), 2);
        // Two points but one signal, sent for the sampled frame as a whole. The spy's wait only
        // counts emissions made after it begins, so the signal has to come from the event loop and
        // not from inside render.
        QVERIFY(spy.wait(kTimeoutMs));
        QCOMPARE(spy.count(), 1);
    }

    void nothingSampledBeforeTexturesExist()
    {
        // Not from shownWidget: the widget has to stay hidden for the first frame, with points and
        // sampling already set up, so the missing textures are the only thing that prevents a
        // sample.
        QYUVOpenGLWidget widget;
        widget.resize(64, 48);
        widget.setColorSampleEnabled(true);
        widget.addColorPoint(1, QPointF(0.5, 0.5));
        QSignalSpy spy(&widget, &QYUVOpenGLWidget::colorSimpleFinished);
        const YuvFrame frame = rgbToYuv(quadrantImage(64, 48, defaultQuadrants()), 8);
        render(widget, frame);
        QCoreApplication::processEvents();
        QVERIFY(widget.colorResults().isEmpty());
        QCOMPARE(spy.count(), 0);

        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget, kTimeoutMs));
        render(widget, frame);
        QVERIFY(spy.wait(kTimeoutMs));
        QCOMPARE(widget.colorResults().size(), 1);
    }

    void throttlesWithInjectedClock()
    {
        auto widget = shownWidget(QSize(64, 48));
        QVERIFY(widget);
        FakeClock clock;
        widget->setClockForTesting(clock.clock());
        widget->setColorSampleEnabled(true);
        widget->addColorPoint(1, QPointF(0.1, 0.1));
        const YuvFrame a = rgbToYuv(quadrantImage(64, 48, defaultQuadrants()), 8);
        const YuvFrame b = rgbToYuv(quadrantImage(64, 48, otherQuadrants()), 8);
        const QRgb colorA = defaultQuadrants().topLeft.rgb();
        const QRgb colorB = otherQuadrants().topLeft.rgb();
        QSignalSpy spy(widget.get(), &QYUVOpenGLWidget::colorSimpleFinished);

        // now is an absolute time, expected the colour held after the step, and emitted the
        // running total of signals, not the number for this step.
        struct Step
        {
            qint64 now;
            const YuvFrame *frame;
            QRgb expected;
            int emitted;
        };
        // A sample needs 66 ms since the last sampled frame; skipped frames do not restart the
        // period. At 1100 only 34 ms have passed since 1066. The frames alternate in colour, so a
        // result that stays the same shows the frame was skipped.
        const Step steps[] = {
            {1000, &a, colorA, 1},
            {1050, &b, colorA, 1}, // 50 ms: too soon
            {1065, &b, colorA, 1}, // 65 ms: still too soon
            {1066, &b, colorB, 2}, // a full period after the first
            {1100, &a, colorB, 2},
            {1066 - 3600000, &a, colorA, 3}, // clock stepped back an hour: no stall
            {1066 - 3600000 + 30, &b, colorA, 3},
            {1066 - 3600000 + 66, &b, colorB, 4},
        };
        for (const Step &step : steps) {
            clock.now = step.now;
            render(*widget, *step.frame);
            // The signal is delivered by the event loop, so it has to run before the count is
            // compared.
            QCoreApplication::processEvents();
            SampledColor color = 0;
            // A skipped frame leaves the previous result readable, so this holds at each step.
            QVERIFY(widget->colorResult(1, color));
            QVERIFY2(colorDistance(sampleRgb(color), step.expected) <= 8, qPrintable(QString::number(step.now)));
            QCOMPARE(spy.count(), step.emitted);
        }

        widget->setColorSampleEnabled(false);
        // Far beyond the period, so only the disabled sampling can keep the count at 4.
        clock.now += 1000;
        render(*widget, a);
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 4);
    }

    void samplesPointsOfCurrentScene()
    {
        auto widget = shownWidget(QSize(64, 48));
        QVERIFY(widget);
        FakeClock clock;
        widget->setClockForTesting(clock.clock());
        widget->setColorSampleEnabled(true);
        widget->addScenePoint(1, 10, QPointF(0.1, 0.1));
        widget->addScenePoint(1, 11, QPointF(0.9, 0.9));
        widget->addScenePoint(2, 20, QPointF(0.9, 0.1));
        const YuvFrame frame = rgbToYuv(quadrantImage(64, 48, defaultQuadrants()), 8);
        const Quadrants q = defaultQuadrants();
        // The two signals are counted apart: the plain one is sent for a sampled frame even with
        // no plain point registered, the scene one only when the current scene has points.
        QSignalSpy sceneSpy(widget.get(), &QYUVOpenGLWidget::scenseColorSimpleFinished);
        QSignalSpy colorSpy(widget.get(), &QYUVOpenGLWidget::colorSimpleFinished);

        // No table for scene -1: nothing sampled, but a period starts.
        render(*widget, frame);
        QCoreApplication::processEvents();
        QCOMPARE(sceneSpy.count(), 0);
        QVERIFY(widget->sceneResults().isEmpty());
        QCOMPARE(colorSpy.count(), 1);

        widget->setCurrentScene(1);
        // Still inside the period begun by the first frame: changing the scene does not force a
        // sample.
        clock.now += 30;
        render(*widget, frame);
        QCoreApplication::processEvents();
        QCOMPARE(sceneSpy.count(), 0);

        // 30 + 40 = 70 ms after the first frame, so this one is sampled.
        clock.now += 40;
        render(*widget, frame);
        QCoreApplication::processEvents();
        QCOMPARE(sceneSpy.count(), 1);
        SampledColorHash results = widget->sceneResults();
        QCOMPARE(results.keys().size(), 2);
        QVERIFY(colorDistance(sampleRgb(results.value(10)), q.topLeft.rgb()) <= 8);
        QVERIFY(colorDistance(sampleRgb(results.value(11)), q.bottomRight.rgb()) <= 8);

        widget->setCurrentScene(2);
        clock.now += 66;
        render(*widget, frame);
        QCoreApplication::processEvents();
        QCOMPARE(sceneSpy.count(), 2);
        results = widget->sceneResults();
        // The results of scene 1 are gone: a sample replaces the whole table and does not add to
        // it.
        QCOMPARE(results.keys(), QList<int>{20});
        QVERIFY(colorDistance(sampleRgb(results.value(20)), q.topRight.rgb()) <= 8);

        // Clearing drops the results at once, without a new frame. Scene 2 then has no points, so
        // the next frame, though due, sends no scene signal.
        widget->clearScenePoints();
        QVERIFY(widget->sceneResults().isEmpty());
        clock.now += 66;
        render(*widget, frame);
        QCoreApplication::processEvents();
        QCOMPARE(sceneSpy.count(), 2);
    }

    // The decoder calls the widget under its frame lock; a receiver of the
    // sampling signals that takes that lock (a screenshot) or feeds the widget
    // again must find it free.
    void receiversMayCallBack()
    {
        auto widget = shownWidget(QSize(64, 48));
        QVERIFY(widget);
        FakeClock clock;
        widget->setClockForTesting(clock.clock());
        widget->setColorSampleEnabled(true);
        widget->addColorPoint(1, QPointF(0.1, 0.1));
        widget->addScenePoint(5, 2, QPointF(0.9, 0.9));
        widget->setCurrentScene(5);
        const YuvFrame a = rgbToYuv(quadrantImage(64, 48, defaultQuadrants()), 8);
        const YuvFrame b = rgbToYuv(quadrantImage(64, 48, otherQuadrants()), 8);
        QMutex decoderMutex;
        // Stands for a decoder that holds its lock during the whole render. The mutex is not
        // recursive, so a signal sent from inside render would find it taken, even on this same
        // thread.
        auto decode = [&](const YuvFrame &frame) {
            QMutexLocker locker(&decoderMutex);
            render(*widget, frame);
        };

        int colorCalls = 0;
        int sceneCalls = 0;
        bool lockFree = true;
        QList<QRgb> seen;
        connect(widget.get(), &QYUVOpenGLWidget::colorSimpleFinished, this, [&] {
            ++colorCalls;
            // Once false, lockFree stays false and tryLock is not called again, so unlock only
            // ever follows a lock that was taken.
            lockFree = lockFree && decoderMutex.tryLock();
            if (lockFree)
                decoderMutex.unlock();
            SampledColor color = 0;
            if (widget->colorResult(1, color))
                seen.append(sampleRgb(color));
            // Only the first call feeds a frame, or the signals would go on for ever. The 100 ms
            // make that frame due for sampling. The old result is read before this, so seen gets
            // the colour of frame a first.
            if (colorCalls == 1) {
                clock.now += 100;
                widget->addColorPoint(3, QPointF(0.5, 0.5));
                decode(b);
            }
        });
        connect(widget.get(), &QYUVOpenGLWidget::scenseColorSimpleFinished, this, [&] {
            ++sceneCalls;
            lockFree = lockFree && decoderMutex.tryLock();
            if (lockFree)
                decoderMutex.unlock();
            // Clears and refills the scene table while its own signal is being delivered, then
            // feeds the widget again.
            if (sceneCalls == 1) {
                clock.now += 100;
                widget->clearScenePoints();
                widget->addScenePoint(5, 2, QPointF(0.1, 0.1));
                decode(b);
            }
        });

        decode(a);
        // Nothing may be delivered before decode has returned and released the lock.
        QCOMPARE(colorCalls, 0);
        // Three frames are sampled, a and then b from each receiver, yet each signal is expected
        // twice: what is sampled while a delivery is still pending shares that delivery.
        QTRY_COMPARE_WITH_TIMEOUT(colorCalls, 2, kTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(sceneCalls, 2, kTimeoutMs);
        // Gives a surplus third signal the chance to arrive before the counts are checked again.
        QCoreApplication::processEvents();
        QCOMPARE(colorCalls, 2);
        QCOMPARE(sceneCalls, 2);
        QVERIFY(lockFree);
        QCOMPARE(seen.size(), 2);
        QVERIFY(colorDistance(seen.at(0), defaultQuadrants().topLeft.rgb()) <= 8);
        QVERIFY(colorDistance(seen.at(1), otherQuadrants().topLeft.rgb()) <= 8);
        // Point 1 and point 3, the one added from inside the receiver.
        QCOMPARE(widget->colorResults().size(), 2);
        SampledColor color = 0;
        QVERIFY(widget->sceneResults().contains(2));
        // Id 2 was moved from the bottom right to the top left by the scene receiver, so the
        // colour shows that the new point was sampled.
        color = widget->sceneResults().value(2);
        QVERIFY(colorDistance(sampleRgb(color), otherQuadrants().topLeft.rgb()) <= 8);
    }

    void refusesUnusableFrames_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QVector<int>>("linesizes");
        QTest::addColumn<int>("nullPlane");
        // False for rows without a usable size, after which the picture must be black; true where
        // the size is good and only the planes cannot be read.
        QTest::addColumn<bool>("keepsTextures");
        QTest::newRow("zero width") << QSize(0, 48) << QVector<int>{72, 40, 40} << -1 << false;
        QTest::newRow("zero height") << QSize(64, 0) << QVector<int>{72, 40, 40} << -1 << false;
        QTest::newRow("negative size") << QSize(-64, -48) << QVector<int>{72, 40, 40} << -1 << false;
        QTest::newRow("bottom-up rows") << QSize(64, 48) << QVector<int>{-72, 40, 40} << -1 << true;
        // 64 pixels need 64 bytes of luma in a row, so 63 is one short. The next row does the same
        // for chroma, where half the width, 32, is needed and V has 31.
        QTest::newRow("luma rows too short") << QSize(64, 48) << QVector<int>{63, 40, 40} << -1 << true;
        QTest::newRow("chroma rows too short") << QSize(64, 48) << QVector<int>{72, 40, 31} << -1 << true;
        QTest::newRow("missing chroma plane") << QSize(64, 48) << QVector<int>{72, 40, 40} << 1 << true;
    }
    void refusesUnusableFrames()
    {
        QFETCH(QSize, size);
        QFETCH(QVector<int>, linesizes);
        QFETCH(int, nullPlane);
        QFETCH(bool, keepsTextures);

        auto widget = shownWidget(QSize(64, 48));
        QVERIFY(widget);
        FakeClock clock;
        widget->setClockForTesting(clock.clock());
        widget->setColorSampleEnabled(true);
        widget->addColorPoint(1, QPointF(0.1, 0.1));
        const YuvFrame good = rgbToYuv(quadrantImage(64, 48, defaultQuadrants()), 8);
        const YuvFrame other = rgbToYuv(quadrantImage(64, 48, otherQuadrants()), 8);
        render(*widget, good);
        QSignalSpy spy(widget.get(), &QYUVOpenGLWidget::colorSimpleFinished);
        // Delivers the signal of the good frame and then forgets it, so a count of 0 below speaks
        // of the refused frame alone.
        QCoreApplication::processEvents();
        spy.clear();

        // Past the sampling period, so throttling cannot be the reason that nothing is sampled.
        clock.now += 100;
        // The planes come from the frame with other colours: had the frame been accepted, the
        // sampled colour would change.
        const quint8 *planes[3] = {other.data(0), other.data(1), other.data(2)};
        if (nullPlane >= 0)
            planes[nullPlane] = nullptr;
        widget->renderFrame(size.width(), size.height(), planes[0], planes[1], planes[2], linesizes[0], linesizes[1],
                            linesizes[2]);
        // Reading back draws the widget, so the refused frame has had its chance to take effect
        // before the signals are counted.
        const QImage grab = widget->grabFramebuffer();
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 0);
        SampledColor color = 0;
        // The result of the last good frame is kept.
        QVERIFY(widget->colorResult(1, color));
        QVERIFY(colorDistance(sampleRgb(color), defaultQuadrants().topLeft.rgb()) <= 8);
        QCOMPARE(widget->textureCreateCount(), 1);
        // The mask drops alpha, so only the colour has to be black.
        if (!keepsTextures)
            QCOMPARE(grab.pixel(at(grab, kCentres[0])) & 0xffffff, 0u);

        // A usable frame afterwards is drawn and sampled again.
        clock.now += 100;
        render(*widget, other);
        // Refusing a frame must not leave the widget stuck, whether or not the picture had been
        // dropped.
        const QString error = checkQuadrants(widget->grabFramebuffer(), yuvToRgbReference(other), otherQuadrants());
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(spy.wait(kTimeoutMs));
        QVERIFY(widget->colorResult(1, color));
        QVERIFY(colorDistance(sampleRgb(color), otherQuadrants().topLeft.rgb()) <= 8);
    }
};

QUIB_TEST_MAIN(TestQYUVOpenGLWidget)
#include "tst_qyuvopenglwidget.moc"
