// Shows the helper app's install dialog in each of its states and writes a PNG
// of each into the folder given as the first argument, to be checked by eye.

#include "device/session/helperapkinstalldialog.h"
#include "foundation/widgets/imagemessagedialog.h"

#include <QApplication>
#include <QDir>

namespace {

void save(QWidget *widget, const QString &folder, const QString &name)
{
    widget->show();
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    widget->grab().save(folder + "/" + name + ".png");
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(folder);

    HelperApkInstallDialog *dialog = HelperApkInstallDialog::instance();
    save(dialog, folder, "helper-installing");
    dialog->install_result_received(true, QString());
    save(dialog, folder, "helper-installed");
    delete dialog;

    dialog = HelperApkInstallDialog::instance();
    dialog->install_result_received(false, "Failure [INSTALL_FAILED_VERSION_DOWNGRADE: Downgrade detected]");
    save(dialog, folder, "helper-failed");
    delete dialog;

    // The question before an install, with the picture path the session gives.
    ImageMessageDialog question("Install App to transmit sound?",
                                "This app is used to transmit sound. If canceled, sound will not be transmitted. Some "
                                "app will no sound because of it limitations.",
                                "://assets/images/sound_transfer.png", true);
    question.resize(360, 480);
    save(&question, folder, "helper-question-audio");
    return 0;
}
