#include "connectionmanagerwidget.h"
#include "foundation/config/config.h"
#include "foundation/config/quibconstants.h"
#include "foundation/config/testseams.h"
#include "foundation/log/runlog.h"
#include "foundation/mousetap/mousetap.h"
#include "foundation/tracking/analyticsnames.h"
#include "foundation/tracking/ganalytics.h"
#include "foundation/tracking/logservice.h"
#include "foundation/util/browseropener.h"
#include "foundation/util/lingeringthreads.h"
#include "foundation/util/quitrequests.h"
#include "foundation/webapi/quibapiclient.h"
#include "mainprocess.h"
#include "online/crash/crashhandler.h"
#include "online/webpage/webpagerenderer.h"
#include "phonelink/render/yuvsurfacewindow.h"
#include "startup.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLocale>

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime has it; GCC ships no header for it.
extern "C" void __lsan_do_leak_check();
#endif

namespace {

// How long the end of the program waits for threads that outlive their
// owners (help text being built, a phone's Wi-Fi address being asked, a video
// or picture thread a driver holds), before it ends without tearing Qt down
// (see below). A phone that answers at all answers within it, and a picture's
// drawing thread not held in its GL ends within it.
constexpr int kLingeringGraceMs = 1000;

// Ends the process without destroying the application object or any static:
// a help text or release note may still be inside Qt's text layout on a thread
// of its own, which nothing can interrupt, and Qt's fonts would be freed under
// it; a thread that asks a phone would log into a torn-down log. What must
// reach the disk has been written by then.
[[noreturn]] void endWithoutTeardown(int exitCode)
{
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    std::_Exit(exitCode);
}

} // namespace

int main(int argc, char *argv[])
{
    // QtWebEngine and the picture's OpenGL widget live in one process: their
    // contexts must share, and that is decided before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    int exitCode = 0;
    {
        QApplication app(argc, argv);
        // Before anything of a new version could fail: one that never said it
        // runs gives way to the old one here.
        const SelfUpdate::Settling settled = settleInterruptedUpdate();
        // Only a test build trusts a test's local web service, or asks a
        // test's phone for its Wi-Fi address longer than a player's build does.
        TestSeams::trustTestCertificates();
        ConnectionManagerWidget::setTimingsForTesting(0, 0, TestSeams::lookupBoundMs());
        logStartupInfo();

        CrashHandler::instance()->init(Config::getRunLogPath());
        if (WebPageRenderer::choose())
            qInfo("main: a separate X screen: web pages drawn in software, as they would stay black there");
        // A logout or `kill` ends the program as closing it does: the pointer's
        // speed and a held pointer are the desktop's, to be put back.
        QuitRequests::install();

        QCoreApplication::setApplicationName("QUIB+");
        QCoreApplication::setApplicationVersion(QUIBApi::kPackageVersion);

        GAnalytics *analytics = GAnalytics::instance();
        analytics->setClientId(GAnalytics::defaultClientId());
        analytics->setMeasurementId(QuibConstants::kAnalyticsMeasurementId);
        analytics->setApiSecret(QuibConstants::kAnalyticsApiSecret);
        analytics->setEnabled(true);
        analytics->setSendInterval(3000);
        analytics->setLogLevel(2);

        if (Config::instance()->getDebugLog())
            qInstallMessageHandler(runLogMessageHandler);

        LogService::instance()->sendEvent(AnalyticsNames::page_system, AnalyticsNames::category_system,
                                          AnalyticsNames::wp_init, QUIBApi::kPackageVersion, -1);

        installStartupTranslation(QLocale::system().uiLanguages());
        // Not shipped: the family falls back through fontconfig when it is missing.
        QFontDatabase::addApplicationFont("://assets/font/Franklin Gothic Demi Cond Regular.ttf");

        registerDeviceOpeners();
        installUrlOpener();

        {
            MainProcess mainProcess;
            mainProcess.start();
            // After the first window: an update that waits for this start takes it
            // as the sign that its new version runs.
            confirmUpdateAndTell(settled);
            exitCode = app.exec();
        }

        Config::instance()->setSessionTimestamp(true);
        // The pointer speed is the X server's: put it back before we go.
        MouseTap::getInstance()->shutdown();
        // Closing a window never waits for its text to be built; quitting,
        // its windows gone, waits a moment for threads still running and
        // leaves those that run on to the end of the process. The device
        // windows go only with Qt below, their drawing threads before it.
        YuvSurfaceWindow::endAllThreads();
        if (!LingeringThreads::waitForAll(kLingeringGraceMs)) {
            for (const QString &line : LingeringThreads::stillRunning())
                qInfo("main: %s; ending without tearing Qt down", qUtf8Printable(line));
            endWithoutTeardown(exitCode);
        }
    }
    return exitCode;
}
