#pragma once

#include "online/help/helpdocument.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QTextBrowser>

class QThread;

// Shows text from the web service through a HelpDocument: selectable, links
// reported by linkActivated and never followed by the view itself, scrolling
// on its own. Each setContent builds a fresh document, so the limits are
// always checked before anything is laid out. A text that takes little work
// is built at once; a larger one on a thread of its own, while the view shows
// an empty page and the program goes on, and it is shown when ready.
class HelpContentView : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HelpContentView(QWidget *parent = nullptr);
    // Waits for a text still being built: its work is bounded.
    ~HelpContentView() override;

    HelpDocument::Rendering setContent(const QString &text, Qt::TextFormat format);
    // Space around the page inside the view (16 px unless set), for the next setContent.
    void setPageMargin(int margin) { m_margin = margin; }

    // The text and format last given, as given.
    QString text() const { return m_text; }
    Qt::TextFormat textFormat() const { return m_format; }
    // The last text given is shown (not still being built).
    bool isReady() const { return m_ready; }
    // How it came out, once ready: as asked, or as plain text because it
    // passed a limit.
    HelpDocument::Rendering rendering() const { return m_rendering; }

signals:
    // An activated link, by mouse or keyboard, as its text.
    void linkActivated(const QString &link);
    // The last text given is shown.
    void contentReady();

private:
    void showDocument(HelpDocument *document);

    QString m_text;
    Qt::TextFormat m_format = Qt::PlainText;
    HelpDocument::Rendering m_rendering = HelpDocument::Rendering::AsRequested;
    int m_margin = 16;
    bool m_ready = true;
    quint64 m_generation = 0;
    QPointer<HelpDocument> m_document;
    QList<QPointer<QThread>> m_builders;
};
