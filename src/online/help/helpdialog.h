#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class HelpDialog;
}

// "FAQ & Contact us": the help text kept in the configuration, as rich text,
// Markdown or plain text as the web service marked it, in a HelpContentView
// that scrolls it. One non-modal instance per process; it reads the
// configuration when it is built. Its size is fixed: a window manager draws no
// resize handle under it.
class HelpDialog : public QDialog
{
    Q_OBJECT
public:
    explicit HelpDialog(QWidget *parent = nullptr);
    ~HelpDialog() override;

    static HelpDialog *instance();
    // Shows and raises the instance; a hidden one first goes to the screen of
    // `anchor` (the window whose button asked for help; may be null).
    static void showFor(QWidget *anchor);

    // The text format for a stored content type: 1 rich text, 2 Markdown,
    // anything else plain text.
    static Qt::TextFormat formatForType(int type);
    // Only web and mail links leave the dialog: the text comes from the network,
    // and any other scheme would reach whatever handler the desktop has for it.
    static bool isOpenableLink(const QUrl &url);

private slots:
    void on_content_linkActivated(const QString &link);

private:
    Ui::HelpDialog *ui;
};
