// Threads left to end by themselves: the registry keeps a thread object, with
// what hangs on it, while its thread runs (however long a wait for it is),
// deletes them once it has ended, and tells the program's end what still runs.

#include "foundation/util/lingeringthreads.h"

#include "support/testmain.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSemaphore>
#include <QThread>

#include <memory>

namespace {

constexpr int kBoundMs = 20000;

} // namespace

class TestLingeringThreads : public QObject
{
    Q_OBJECT

private slots:
    void heldThenLetGo()
    {
        // Shared with the thread, which may outlive this function when it fails.
        auto gate = std::make_shared<QSemaphore>();
        QPointer<QThread> thread = QThread::create([gate] { gate->tryAcquire(1, 60000); });
        // What the thread uses, kept with it.
        QPointer<QObject> uses = new QObject(thread);
        QObject owner;
        thread->setParent(&owner);
        thread->start();
        LingeringThreads::adopt(thread, "a test thread still runs");
        QCOMPARE(thread->parent(), nullptr);
        QCOMPARE(LingeringThreads::running(), 1);
        QCOMPARE(LingeringThreads::stillRunning(), QStringList{"a test thread still runs"});

        QElapsedTimer clock;
        clock.start();
        QVERIFY(!LingeringThreads::waitForAll(100));
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(thread && uses);

        gate->release();
        // The event loop deletes them: nobody asks the registry.
        QVERIFY(QTest::qWaitFor([&] { return thread.isNull() && uses.isNull(); }, kBoundMs));
        QCOMPARE(LingeringThreads::running(), 0);
        QVERIFY(LingeringThreads::waitForAll(0));
    }

    void endedBeforeAdopted()
    {
        QPointer<QThread> thread = QThread::create([] {});
        thread->start();
        QVERIFY(thread->wait(kBoundMs));
        LingeringThreads::adopt(thread, "a test thread still runs");
        QVERIFY(thread.isNull());
        QCOMPARE(LingeringThreads::running(), 0);
    }
};

QUIB_TEST_MAIN(TestLingeringThreads)
#include "tst_lingeringthreads.moc"
