#include "helpcontentview.h"

#include <QUrl>

HelpContentView::HelpContentView(QWidget *parent)
    : QTextBrowser(parent)
{
    // Links go to whoever listens; the view never loads another page.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) { emit linkActivated(url.toString()); });
}

HelpDocument::Rendering HelpContentView::setContent(const QString &text, Qt::TextFormat format)
{
    m_text = text;
    m_format = format;
    auto *document = new HelpDocument(this);
    // The style sheet's font, also before the view was first shown.
    ensurePolished();
    document->setDefaultFont(font());
    document->setDocumentMargin(m_margin);
    m_rendering = document->setContent(text, format);
    // Laid out from here on, with the limits already checked.
    setDocument(document);
    delete m_document;
    m_document = document;
    return m_rendering;
}
