#include "support/testmain.h"

#include <QImageReader>

// Windows, forms and style sheets name these pictures by path; a missing or
// unreadable one shows as an empty button or label without any error.
class TestImages : public QObject
{
    Q_OBJECT
private slots:
    void namedPicturesLoad_data()
    {
        QTest::addColumn<QString>("name");
        const char *const names[] = {
            // message dialogs, guides and the helper app
            "logo-trim-s-bg-white.png", "mouse-cursor.gif", "miui-guide-en.png", "sound_transfer.png",
            "alert_window_en.jpg", "helper_qrcode.png", "guide-keybroad.png",
            // launcher, settings, help
            "logo-f-bg-black.png", "full-logo.png", "android.png", "setting-icon.png", "question-icon.png",
            "keyboard.png", "bg/color_bg_black.png",
            // device window title bar and tool box
            "wifi_white.png", "btn_setting_normal.png", "icon_question_normal.png", "toolsbox.png",
            "icon_minimaze_normal.png", "icon_maxmaze_normal.png", "icon_close_normal.png", "icon_close_hover.png",
            "btn_keybroad_normal.png", "toggle-on.png", "toggle-off.png", "cursor_enable.png", "cursor_disable.png",
            "audio_enable.png", "audio_disable.png", "screenoff.png", "full-screen.png", "icon_unhide_24.png",
            "icon_hide_24.png", "vol_up.png", "vol_down.png", "notification.png", "power.png", "more.png", "less.png",
            "left_hide.png", "btn_task_normal.png", "btn_task_hover.png", "btn_home_normal.png", "btn_home_hover.png",
            "btn_back_normal.png", "btn_back_hover.png",
            // key-mapping editor and panels
            "add.png", "clear.png", "copy.png", "code.png", "rule.png", "eye.png", "save.png", "redo.png",
            "refresh.png", "quick_config.png", "setting.png", "nocolor.png", "ico_dpad_small.png", "mouse-show.png",
            "key-icons/lmb.png", "key-icons/rmb.png", "key-icons/mmb.png", "key-icons/up.png", "key-icons/down.png",
            "key-icons/left.png", "key-icons/right.png", "key-icons/wheelup.png", "key-icons/wheeldown.png",
            "key-icons/quoteleft.png", "key-icons/lalt.png",
            // games of the built-in help page
            "games/pubgm-cn.png", "games/pubgm-gb.png", "games/ff.png", "games/codm-cn.png", "games/codm-gb.png",
            "games/cf.png", "games/ko.png", "games/so2.png"};
        for (const char *name : names)
            QTest::newRow(name) << QString(name);
    }
    void namedPicturesLoad()
    {
        QFETCH(QString, name);
        const QString path = ":/assets/images/" + name;
        // The content is in the format the name promises.
        QCOMPARE(QString(QImageReader::imageFormat(path)), name.section('.', -1).replace("jpg", "jpeg"));
        QImageReader reader(path);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QVERIFY(image.width() >= 8 && image.height() >= 8);
        if (name.endsWith(".gif"))
            QVERIFY(reader.imageCount() > 1);
    }
};

QUIB_TEST_MAIN(TestImages)
#include "tst_images.moc"
