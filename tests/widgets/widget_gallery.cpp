// Shows each shared widget with real content and writes a PNG of it into the
// folder given as the first argument, so the look can be checked by eye.

#include "device/window/mappingnodelabel.h"
#include "device/window/scenesguidewidget.h"
#include "foundation/widgets/flowlayout.h"
#include "foundation/widgets/imagemessagedialog.h"
#include "foundation/widgets/keepratiowidget.h"
#include "foundation/widgets/progressindicator.h"
#include "foundation/widgets/toast.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// Shows the widget and writes what it paints to name.png in the folder, which must exist by then.
// The widget stays open afterwards.
void save(QWidget *widget, const QString &folder, const QString &name)
{
    widget->show();
    QApplication::processEvents();
    // Handling one event can post others, such as layout and paint requests, so several passes let
    // the widget settle before it is grabbed.
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    widget->grab().save(folder + "/" + name + ".png");
}

} // namespace

int main(int argc, char *argv[])
{
    // Comes before any widget because widgets need a QApplication, and as the first local object
    // it is also destroyed last.
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    // Creates missing parent folders as well and accepts one that exists. Saving a pixmap does not
    // create folders.
    QDir().mkpath(folder);

    ImageMessageDialog install("Install App to transmit sound?",
                               "This app is used to transmit sound. If canceled, sound will not be transmitted.",
                               ":/assets/images/sound_transfer.png", true);
    install.resize(360, 480);
    save(&install, folder, "imagemessagedialog");

    CountDownImageMessageDialog guide("Display cursor on your phone",
                                      "You can look at the screen of the phone and play without any lag",
                                      ":/assets/images/mouse-cursor.gif", 5);
    guide.resize(360, 480);
    save(&guide, folder, "countdowndialog");

    // The same dialog as before, but with a still picture in place of the animation.
    CountDownImageMessageDialog miui("USB debugging (Security settings)",
                                     "If not, Xiaomi devices cannot simulate key clicks",
                                     ":/assets/images/miui-guide-en.png", 5);
    miui.resize(360, 480);
    save(&miui, folder, "miuiguide");

    QWidget flowHost;
    flowHost.resize(320, 160);
    auto *flow = new FlowLayout(&flowHost, 8, -1, -1);
    flow->setSpacing(8);
    // Eleven buttons of different widths do not fit in one row of 320 pixels, so the picture shows
    // how the layout wraps.
    for (const char *text : {"W", "A", "S", "D", "Space", "Shift", "LMB", "RMB", "Ctrl + Q", "Tab", "F"})
        flow->addWidget(new QPushButton(text));
    save(&flowHost, folder, "flowlayout");

    KeepRatioWidget keep;
    // The type selector keeps the background on the outer widget; the label inside is not matched.
    keep.setStyleSheet("KeepRatioWidget { background-image:url(:/assets/images/bg/color_bg_black.png); }");
    auto *video = new QLabel("phone picture");
    video->setAlignment(Qt::AlignCenter);
    video->setStyleSheet("background: #3a6ea5; color: white;");
    keep.setWidget(video);
    // At 400 pixels high, a 9:16 picture is 225 wide, so the rest of the 600 is where the
    // background should show.
    keep.setWidthHeightRatio(9.0f / 16.0f);
    keep.resize(600, 400);
    save(&keep, folder, "keepratiowidget");

    QWidget spinners;
    spinners.resize(200, 80);
    auto *row = new QHBoxLayout(&spinners);
    for (int size : {20, 40, 64}) {
        auto *spinner = new ProgressIndicator;
        spinner->setFixedSize(size, size);
        spinner->setColor(QColor(47, 124, 246));
        spinner->setAnimationDelay(100);
        spinner->startAnimation();
        // The spinners are created without a parent; adding them to the row hands them to the host
        // widget, which deletes them.
        row->addWidget(spinner);
    }
    save(&spinners, folder, "progressindicator");

    QWidget overlay;
    overlay.resize(640, 360);
    // A rule without a selector reaches child widgets too, but a marker's own style sheet wins
    // over its parent's.
    overlay.setStyleSheet("background: #2b4d3a;");
    const QStringList keys{"W", "A", "S", "D", "Space", "F", "Ctrl + Q"};
    for (int i = 0; i < keys.size(); ++i) {
        auto *marker = new MappingNodeLabel(&overlay);
        marker->setKeyText(keys.at(i));
        // Steps of 80 put the seventh marker at x = 520, still inside the 640 pixels.
        marker->move(40 + i * 80, 150);
    }
    auto *dot = new MappingNodeLabel(&overlay);
    dot->setRedDot();
    // Placed after setRedDot(), so the final position does not depend on whether turning into a
    // dot moves the marker.
    dot->move(320, 250);
    save(&overlay, folder, "mappingnodelabels");

    QWidget dim;
    dim.resize(800, 450);
    dim.setStyleSheet("background: rgba(0, 0, 0, 200);");
    auto *scenes = new ScenesGuideWidget(&dim);
    scenes->setGeometry(100, 40, 600, 360);
    scenes->setScenes("Walking around", "Key_F1", "Drive", "Ctrl+Key_Q");
    save(&dim, folder, "scenesguide");

    QWidget dimTall;
    // Taller than wide, which puts the tip below the scenes.
    dimTall.resize(405, 900);
    dimTall.setStyleSheet("background: rgba(0, 0, 0, 200);");
    auto *tall = new ScenesGuideWidget(&dimTall);
    tall->setGeometry(0, 0, 405, 900);
    // Awkward input on purpose: the name and the "<" key should appear as typed, and the empty
    // shortcut should show nothing.
    tall->setScenes("<b>&", "<", "Plane", QString());
    save(&dimTall, folder, "scenesguide-portrait");

    // The toast opens its own window, so save() is not used. Its 3000 ms outlast the few event
    // passes, and it is still up when grabbed.
    Toast::instance()->showError("Failed to create sound transport service Code: 3", 3000);
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    QScreen *screen = QGuiApplication::primaryScreen();
    // Window 0 stands for the whole screen, which shows where the toast sits; the next picture
    // holds the toast alone.
    screen->grabWindow(0).save(folder + "/toast-desktop.png");
    Toast::instance()->window()->grab().save(folder + "/toast.png");

    // Wider than the screen: the toast wraps.
    Toast::instance()->showWarning(
        QString("The phone 0123456789 waits for your permission: unlock it and tap \"Allow\" on its \"Allow USB "
                "debugging?\" prompt. QUIB+ connects by itself as soon as it can. ")
            .repeated(2),
        3000);
    // There is no need to wait for the first toast to end, as a new one replaces it at once.
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    screen->grabWindow(0).save(folder + "/toast-wrapped-desktop.png");
    // No exec() is needed: the explicit passes have handled the events, and the program ends after
    // the last picture.
    return 0;
}
