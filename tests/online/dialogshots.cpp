// Draws the update progress window, the upgrade tips dialog and the lines a
// start or a refused update shows with real content into PNG files, for a look
// at them: dialogshots <folder> [language]. The notes also as their plain form,
// shown when their build is late, and a hostile shape. Not a test; run it under
// an X server.
#include "foundation/util/lingeringthreads.h"
#include "foundation/widgets/toast.h"
#include "online/help/helpbuild.h"
#include "online/help/helpcontentview.h"
#include "online/update/selfupdate.h"
#include "online/update/updateprocessdialog.h"
#include "shell/translation.h"
#include "shell/upgradetipsdialog.h"

#include "hostilehelp.h"

#include <QApplication>
#include <QDir>
#include <QSemaphore>
#include <QTest>
#include <QTimer>

namespace {

void shoot(QWidget *w, const QString &path)
{
    w->show();
    // Notes are built off the GUI thread and shown when ready.
    for (HelpContentView *view : w->findChildren<HelpContentView *>()) {
        if (!QTest::qWaitFor([view] { return view->isReady(); }, 20000))
            qWarning("dialogshots: the notes were not shown");
    }
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    w->grab().save(path);
}

const char kNotes[] = "<h3>QUIB+ 0.4.3.0</h3>"
                      "<ul><li>Smoother picture on 120 Hz phones</li>"
                      "<li>Smart keys pick their point faster</li>"
                      "<li>The key-map editor keeps your last scene open</li>"
                      "<li>Fixes for Wi-Fi connections that dropped after sleep</li></ul>"
                      "<p>Read the <a href=\"https://quib.example/notes/0.4.3\">full release notes</a>.</p>";

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? argv[1] : QDir::currentPath();
    if (argc > 2)
        installTranslation(QString::fromLocal8Bit(argv[2]));

    UpdateProcessDialog progress;
    progress.onUpgradePercentChange(23 * 1024 * 1024, 58 * 1024 * 1024);
    shoot(&progress, dir + "/updateprocess-downloading.png");
    progress.onUpgradeFinished(false);
    shoot(&progress, dir + "/updateprocess-failed.png");

    UpgradeTipsDialog rich;
    rich.setUpgradeInfo(false, "0.4.3.0", kNotes, 1);
    shoot(&rich, dir + "/upgradetips-notes.png");

    {
        // The build as asked held past the deadline: the plain form.
        QSemaphore gate;
        HelpBuild::setBuildHook([&gate](HelpBuild::Form form) {
            if (form == HelpBuild::Form::AsRequested)
                gate.acquire();
        });
        UpgradeTipsDialog late;
        late.setUpgradeInfo(false, "0.4.3.0", kNotes, 1);
        shoot(&late, dir + "/upgradetips-notes-plain.png");
        gate.release(100);
        HelpBuild::setBuildHook(nullptr);
    }

    UpgradeTipsDialog marks;
    marks.setUpgradeInfo(false, "0.4.3.0", HostileHelp::combiningMarks(1), 3);
    shoot(&marks, dir + "/upgradetips-combining-marks.png");

    UpgradeTipsDialog forced;
    forced.setUpgradeInfo(true, "0.4.3.0", QString(), 1);
    shoot(&forced, dir + "/upgradetips-forced.png");

    // What a start after an update, or a refused one, says; as a start shows
    // it, a warning or an information toast.
    const QString home = QDir::homePath() + "/Games/QUIB+";
    const struct
    {
        const char *name;
        SelfUpdate::Settling settling;
        bool warning;
    } lines[] = {
        {"interrupted", {SelfUpdate::Settled::Interrupted, QString(), SelfUpdate::Refusal::None}, false},
        {"didnotstart", {SelfUpdate::Settled::WentBack, QString(), SelfUpdate::Refusal::None}, true},
        {"failed", {SelfUpdate::Settled::Failed, QString(), SelfUpdate::Refusal::None}, false},
        {"leftalone", {SelfUpdate::Settled::Ignored, QDir::homePath() + "/Games/.QUIB+.swap", {}}, true},
        {"openfolder", {SelfUpdate::Settled::Refused, "/srv/shared", SelfUpdate::Refusal::OpenFolder}, true},
        {"foreign", {SelfUpdate::Settled::Refused, home + "/.update-lock", SelfUpdate::Refusal::ForeignFile}, true},
        // What "Upgrade" says where the program cannot replace itself.
        {"parentnotwritable",
         {SelfUpdate::Settled::Refused, "/opt/QUIB+", SelfUpdate::Refusal::ParentNotWritable},
         true},
        {"notwritable", {SelfUpdate::Settled::Refused, home, SelfUpdate::Refusal::NotWritable}, true},
        {"systemfolder", {SelfUpdate::Settled::Refused, "/usr/lib/quib", SelfUpdate::Refusal::SystemInstall}, true},
        {"sharedfolder",
         {SelfUpdate::Settled::Refused, QDir::homePath() + "/.local/lib", SelfUpdate::Refusal::SharedFolder},
         true},
    };
    for (const auto &line : lines) {
        const QString text = SelfUpdate::settledText(line.settling, "0.4.2.3");
        if (line.warning)
            Toast::instance()->showWarning(text, 60000);
        else
            Toast::instance()->showInfo(text, 60000);
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        Toast::instance()->window()->grab().save(dir + "/toast-" + line.name + ".png");
    }
    // A copy without its update script.
    Toast::instance()->showWarning(SelfUpdate::missingPartText(home + "/bin/quib-update.sh"), 60000);
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    Toast::instance()->window()->grab().save(dir + "/toast-missingscript.png");
    LingeringThreads::waitForAll(60000);
    return 0;
}
