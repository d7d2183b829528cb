/*
 * Shows a message with a picture in two kinds of dialog built on one form. setUpMessage() must run
 * first in either constructor, because it creates the widgets that the later steps change. The
 * plain dialog can hide its buttons; the count-down dialog replaces them with one button that its
 * timer enables at the end. Each dialog keeps the movie that showPicture() may return and deletes
 * it itself.
 */
#include "imagemessagedialog.h"

#include "commonstyle.h"
#include "screenplacement.h"
#include "ui_imagemessagedialog.h"

#include <QIcon>
#include <QMovie>
#include <QPixmap>
#include <QPushButton>
#include <QTimerEvent>

namespace {

// Steps shared by both dialogs before their own: form, style, icon, title and texts.
void setUpMessage(QDialog *dialog, Ui::ImageMessageDialog *ui, const QString &title, const QString &desc)
{
    ui->setupUi(dialog);
    dialog->setStyleSheet(QuibStyle::commonStyleSheet());
    dialog->setWindowIcon(QIcon(":/assets/images/logo-trim-s-bg-white.png"));
    dialog->setWindowTitle(QString());
    // Changing the flags of a visible window hides it, so this belongs before the first show.
    dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ScreenPlacement::placeOnFirstShow(dialog);

    // A hidden label takes no room in the form's layout, whereas an empty one could leave a gap.
    if (title.isEmpty())
        ui->titleLabel->hide();
    else
        ui->titleLabel->setText(title);
    if (desc.isEmpty())
        ui->descLabel->hide();
    else
        ui->descLabel->setText(desc);
}

// Returns the running movie, which the caller must delete because the label does not own it, or
// null for a still picture. The ending is compared in lower case, so "A.GIF" moves too.
QMovie *showPicture(Ui::ImageMessageDialog *ui, const QString &imagePath)
{
    if (imagePath.toLower().endsWith("gif")) {
        auto *movie = new QMovie(imagePath);
        ui->imageLabel->setMovie(movie);
        movie->start();
        return movie;
    }
    ui->imageLabel->setPixmap(QPixmap(imagePath));
    return nullptr;
}

} // namespace

ImageMessageDialog::ImageMessageDialog(const QString &title, const QString &desc, const QString &imagePath,
                                       bool showButtons, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ImageMessageDialog)
{
    setUpMessage(this, ui, title, desc);
    setProperty("class", "bg-box-lv0");
    if (!showButtons)
        ui->buttonBox->hide();
    m_movie = showPicture(ui, imagePath);
}

ImageMessageDialog::~ImageMessageDialog()
{
    // This frees only the struct of pointers; the widgets are the dialog's children and go with
    // it.
    delete ui;
    delete m_movie;
}

// The customised window flags ask for a title bar without a close button, so the frame offers no
// way round the count.
CountDownImageMessageDialog::CountDownImageMessageDialog(const QString &title, const QString &desc,
                                                         const QString &imagePath, int seconds, QWidget *parent)
    : QDialog(parent, Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ui(new Ui::ImageMessageDialog)
{
    setUpMessage(this, ui, title, desc);
    setObjectName("CountDownImageMessageDialog");

    // Zero or a negative count falls back to 3 seconds.
    m_secondsLeft = seconds < 1 ? 3 : seconds;
    // Removes the form's own buttons, so that the disabled one added next is the only one.
    ui->buttonBox->clear();
    m_countDownButton = ui->buttonBox->addButton(QString("%1").arg(m_secondsLeft), QDialogButtonBox::AcceptRole);
    m_countDownButton->setEnabled(false);
    ui->buttonBox->setCenterButtons(true);
    m_timerId = startTimer(1000, Qt::CoarseTimer);

    m_movie = showPicture(ui, imagePath);
}

CountDownImageMessageDialog::~CountDownImageMessageDialog()
{
    delete ui;
    delete m_movie;
}

void CountDownImageMessageDialog::timerEvent(QTimerEvent *event)
{
    // Timers of the style or of a base class must not shorten the count.
    if (m_timerId == 0 || event->timerId() != m_timerId) {
        QDialog::timerEvent(event);
        return;
    }
    // Starting from 3, the button shows 3, 2 and 1, and the third tick turns it into an enabled
    // OK.
    --m_secondsLeft;
    if (m_secondsLeft < 1) {
        //: Button that closes the notice once its count-down has run out.
        m_countDownButton->setText(tr("OK"));
        m_countDownButton->setEnabled(true);
        killTimer(m_timerId);
        // Zero means no timer of ours is running, so any later timer event goes to the base class.
        m_timerId = 0;
    } else {
        m_countDownButton->setText(QString("%1").arg(m_secondsLeft));
    }
}
