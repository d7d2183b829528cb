// Draws the update progress window and the upgrade tips dialog with real
// content into PNG files, for a look at them: dialogshots <folder>. Not a test;
// run it under an X server.
#include "online/update/updateprocessdialog.h"
#include "shell/upgradetipsdialog.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

namespace {

void shoot(QWidget *w, const QString &path)
{
    w->show();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    w->grab().save(path);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? argv[1] : QDir::currentPath();

    UpdateProcessDialog progress;
    progress.onUpgradePercentChange(23 * 1024 * 1024, 58 * 1024 * 1024);
    shoot(&progress, dir + "/updateprocess-downloading.png");
    progress.onUpgradeFinished(false);
    shoot(&progress, dir + "/updateprocess-failed.png");

    UpgradeTipsDialog rich;
    rich.setUpgradeInfo(false, "0.4.3.0",
                        "<h3>QUIB+ 0.4.3.0</h3>"
                        "<ul><li>Smoother picture on 120 Hz phones</li>"
                        "<li>Smart keys pick their point faster</li>"
                        "<li>The key-map editor keeps your last scene open</li>"
                        "<li>Fixes for Wi-Fi connections that dropped after sleep</li></ul>"
                        "<p>Read the <a href=\"https://quib.example/notes/0.4.3\">full release notes</a>.</p>",
                        1);
    shoot(&rich, dir + "/upgradetips-notes.png");

    UpgradeTipsDialog forced;
    forced.setUpgradeInfo(true, "0.4.3.0", QString(), 1);
    shoot(&forced, dir + "/upgradetips-forced.png");
    return 0;
}
