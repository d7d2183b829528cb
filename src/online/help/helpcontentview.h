#pragma once

#include "online/help/helpdocument.h"

#include <QPointer>
#include <QString>
#include <QTextBrowser>

// Shows text from the web service through a HelpDocument: selectable, links
// reported by linkActivated and never followed by the view itself, scrolling
// on its own. Each setContent builds a fresh document, so the limits are
// always checked before anything is laid out.
class HelpContentView : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HelpContentView(QWidget *parent = nullptr);

    HelpDocument::Rendering setContent(const QString &text, Qt::TextFormat format);
    // Space around the page inside the view (16 px unless set), for the next setContent.
    void setPageMargin(int margin) { m_margin = margin; }

    // The text and format last given, as given.
    QString text() const { return m_text; }
    Qt::TextFormat textFormat() const { return m_format; }
    // How it came out: as asked, or as plain text because it passed a limit.
    HelpDocument::Rendering rendering() const { return m_rendering; }

signals:
    // An activated link, by mouse or keyboard, as its text.
    void linkActivated(const QString &link);

private:
    QString m_text;
    Qt::TextFormat m_format = Qt::PlainText;
    HelpDocument::Rendering m_rendering = HelpDocument::Rendering::AsRequested;
    int m_margin = 16;
    QPointer<HelpDocument> m_document;
};
